#include <png.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/window/PictureDecoders.h"

namespace pngReading {

/// The library's two structures, and the text of its failure, which it reports by a jump back to the `setjmp` of the
/// function that called into it: such a function holds no object with a destructor, and says false when it failed.
struct Reading {
    png_structp png = nullptr;
    png_infop info = nullptr;
    char error[256] = "it is damaged";

    ~Reading() { png_destroy_read_struct(&png, &info, nullptr); }
};

void onError(png_structp png, png_const_charp message) {
    auto* reading = static_cast<Reading*>(png_get_error_ptr(png));
    std::snprintf(reading->error, sizeof reading->error, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

bool readHeader(Reading& reading, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(reading.png))) return false;
    png_read_info(reading.png, reading.info);
    width = png_get_image_width(reading.png, reading.info);
    height = png_get_image_height(reading.png, reading.info);
    return true;
}

/// Every kind of PNG becomes red, green, blue and alpha of 8 bits: 16 bits keep their high byte, a palette or a grey
/// of fewer bits is widened, a transparent colour or palette entry becomes an alpha channel, and a picture without
/// one is opaque. `passes` is 7 for an interlaced picture, else 1. `intoWords` has the colours in the canvas's words'
/// order, blue first.
bool prepare(Reading& reading, bool intoWords, int& passes, size_t& rowBytes) {
    if (setjmp(png_jmpbuf(reading.png))) return false;
    png_structp png = reading.png;
    if (intoWords) png_set_bgr(png);
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);
    if ((png_get_color_type(png, reading.info) & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    passes = png_set_interlace_handling(png);
    png_read_update_info(png, reading.info);
    rowBytes = png_get_rowbytes(png, reading.info);
    return true;
}

/// A picture in one pass grows by a row at a time as it is decoded; an interlaced one's passes each write some of
/// every row, so that one has its room whole from the start. `pass` and `y` say where the reading stands, and move on
/// by up to `count` rows.
/// Where `words` has the picture, its rows go there.
bool readRows(Reading& reading, int passes, int& pass, int& y, int count, Image& image, SoftwarePicture& words) {
    if (setjmp(png_jmpbuf(reading.png))) return false;
    const size_t rowBytes = size_t{4} * image.width;
    for (; pass < passes && count > 0; ++pass, y = 0) {
        for (; y < image.height && count > 0; ++y, --count) {
            if (!words.empty()) {
                png_read_row(reading.png, reinterpret_cast<png_bytep>(words.row(y)), nullptr);
                continue;
            }
            if (passes == 1) image.bytes.resize(image.bytes.size() + rowBytes);
            png_read_row(reading.png, image.bytes.data() + rowBytes * y, nullptr);
        }
        if (y < image.height) break;
    }
    return true;
}

/// The library's structures refer to the reading by its address, which therefore stays where it was made.
class PngRows final : public pictureDecoders::Rows {
public:
    PngRows(std::FILE* file, const std::string& name, const PixelRoom& room, bool opaqueIntoWords) : name_(name) {
        reading_.png =
            png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading_, &pngReading::onError, &pngReading::onWarning);
        if (reading_.png) reading_.info = png_create_info_struct(reading_.png);
        if (!reading_.info) pictureDecoders::failToRead(name, "no memory for its decoder");
        png_init_io(reading_.png, file);
        png_uint_32 width = 0, height = 0;
        if (!readHeader(reading_, width, height)) pictureDecoders::failToRead(name, reading_.error);
        pictureDecoders::checkSize(name, width, height);
        // Opaque: no alpha channel, and no colour or palette entry marked transparent.
        const bool intoWords = opaqueIntoWords &&
                               (png_get_color_type(reading_.png, reading_.info) & PNG_COLOR_MASK_ALPHA) == 0 &&
                               png_get_valid(reading_.png, reading_.info, PNG_INFO_tRNS) == 0;
        size_t rowBytes = 0;
        if (!prepare(reading_, intoWords, passes_, rowBytes)) pictureDecoders::failToRead(name, reading_.error);
        if (rowBytes != size_t{4} * width)
            pictureDecoders::failToRead(name, "its pixels do not become four bytes each");
        if (intoWords) {
            image_.width = static_cast<int>(width);
            image_.height = static_cast<int>(height);
            words_ = SoftwarePicture(image_.width, image_.height);
            return;
        }
        image_ = pictureDecoders::roomFor(static_cast<int>(width), static_cast<int>(height), room);
        if (passes_ > 1) image_.bytes.resize(rowBytes * height);
    }

    bool read(int count) override {
        const int before = pass_ * image_.height + y_;
        if (!readRows(reading_, passes_, pass_, y_, count, image_, words_))
            pictureDecoders::failToRead(name_, reading_.error);
        rowsRead_ += pass_ * image_.height + y_ - before;
        if (!words_.empty() && passes_ == 1) words_.rowsWritten(before, rowsRead_ - before);
        // An interlaced picture's passes write some of every row: its blocks are worked out once it is whole.
        if (!words_.empty() && passes_ > 1 && pass_ == passes_) words_.rowsWritten(0, image_.height);
        return pass_ == passes_;
    }

private:
    Reading reading_;
    std::string name_;
    int passes_ = 1;
    int pass_ = 0;
    int y_ = 0;
};

}  // namespace pngReading

std::unique_ptr<pictureDecoders::Rows> pictureDecoders::png(std::FILE* file, const std::string& name,
                                                            const PixelRoom& room, bool opaqueIntoWords) {
    return std::make_unique<pngReading::PngRows>(file, name, room, opaqueIntoWords);
}
