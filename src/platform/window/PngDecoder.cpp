#include <png.h>

#include <cstdio>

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
/// one is opaque. `passes` is 7 for an interlaced picture, else 1.
bool prepare(Reading& reading, int& passes, size_t& rowBytes) {
    if (setjmp(png_jmpbuf(reading.png))) return false;
    png_structp png = reading.png;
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
/// every row, so that one has its room whole from the start.
bool readRows(Reading& reading, int passes, Image& image) {
    if (setjmp(png_jmpbuf(reading.png))) return false;
    const size_t rowBytes = size_t{4} * image.width;
    if (passes > 1) image.bytes.resize(rowBytes * image.height);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < image.height; ++y) {
            if (passes == 1) image.bytes.resize(image.bytes.size() + rowBytes);
            png_read_row(reading.png, image.bytes.data() + rowBytes * y, nullptr);
        }
    }
    return true;
}

}  // namespace pngReading

Image pictureDecoders::png(std::FILE* file, const std::string& name, const PixelRoom& room) {
    pngReading::Reading reading;
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, &pngReading::onError, &pngReading::onWarning);
    if (reading.png) reading.info = png_create_info_struct(reading.png);
    if (!reading.info) failToRead(name, "no memory for its decoder");
    png_init_io(reading.png, file);
    png_uint_32 width = 0, height = 0;
    if (!pngReading::readHeader(reading, width, height)) failToRead(name, reading.error);
    checkSize(name, width, height);
    int passes = 1;
    size_t rowBytes = 0;
    if (!pngReading::prepare(reading, passes, rowBytes)) failToRead(name, reading.error);
    if (rowBytes != size_t{4} * width) failToRead(name, "its pixels do not become four bytes each");
    Image image = roomFor(static_cast<int>(width), static_cast<int>(height), room);
    if (!pngReading::readRows(reading, passes, image)) failToRead(name, reading.error);
    return image;
}
