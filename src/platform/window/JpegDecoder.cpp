#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

// Needs FILE and size_t declared first.
#include <jpeglib.h>

#include <jerror.h>

#include "platform/window/PictureDecoders.h"

namespace jpegReading {

/// A progressive picture of a few scans is usual; one of hundreds is a file made to keep the decoder busy.
constexpr int MOST_SCANS = 100;

/// The decoder and what it reports to: a failure is a jump back to the `setjmp` of the function that called into the
/// library, which therefore holds no object with a destructor and says false when it failed.
struct Reading {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    jmp_buf failed{};
    char error[JMSG_LENGTH_MAX] = "it is damaged";

    ~Reading() { jpeg_destroy_decompress(&info); }
};

[[noreturn]] void fail(j_common_ptr info, const char* reason) {
    Reading& reading = *static_cast<Reading*>(info->client_data);
    std::snprintf(reading.error, sizeof reading.error, "%s", reason);
    std::longjmp(reading.failed, 1);
}

[[noreturn]] void onError(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    fail(info, text);
}

/// A file that ends before its picture does is damaged (the library would fill the rest with grey); its other warnings
/// are of files that decode whole.
void onMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) onError(info);
}

void onProgress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MOST_SCANS) fail(info, "it has too many scans");
}

bool readHeader(Reading& reading, std::FILE* file) {
    if (setjmp(reading.failed)) return false;
    jpeg_create_decompress(&reading.info);
    reading.info.client_data = &reading;
    reading.info.progress = &reading.progress;
    jpeg_stdio_src(&reading.info, file);
    jpeg_read_header(&reading.info, TRUE);
    return true;
}

/// Four components are the printer's cyan, magenta, yellow and black, which the library gives as they stand; all
/// else it gives as red, green, blue and an opaque alpha, or `intoWords` in the canvas's words' order.
bool start(Reading& reading, bool intoWords) {
    if (setjmp(reading.failed)) return false;
    jpeg_decompress_struct& info = reading.info;
    info.out_color_space = info.num_components == 4 ? JCS_CMYK : intoWords ? JCS_EXT_BGRA : JCS_EXT_RGBA;
    info.quantize_colors = FALSE;
    jpeg_start_decompress(&info);
    return true;
}

/// Ink to light: a picture with the printers' marker holds its inks inverted, as most do.
void cmykToRgba(uint8_t* row, int width, bool inverted) {
    for (int x = 0; x < width; ++x, row += 4) {
        const int black = inverted ? row[3] : 255 - row[3];
        for (int i = 0; i < 3; ++i) {
            const int light = inverted ? row[i] : 255 - row[i];
            row[i] = static_cast<uint8_t>((light * black + 127) / 255);
        }
        row[3] = 255;
    }
}

/// The picture grows by a row at a time as it is decoded, by up to `count` rows before row `end`; or they go into
/// `words` where it is given.
bool readRows(Reading& reading, int count, int end, Image& image, SoftwarePicture* words) {
    if (setjmp(reading.failed)) return false;
    jpeg_decompress_struct& info = reading.info;
    const size_t rowBytes = size_t{4} * image.width;
    const bool cmyk = info.out_color_space == JCS_CMYK;
    for (; static_cast<int>(info.output_scanline) < end && count > 0; --count) {
        JSAMPROW row = nullptr;
        if (!words) {
            image.bytes.resize(image.bytes.size() + rowBytes);
            row = image.bytes.data() + rowBytes * info.output_scanline;
        } else {
            row = reinterpret_cast<JSAMPROW>(words->row(static_cast<int>(info.output_scanline)));
        }
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
        if (cmyk) cmykToRgba(row, image.width, info.saw_Adobe_marker);
    }
    return true;
}

/// Passes over the first `rows` rows: the library still reads their coded data, but makes no pixels of them.
bool skipRows(Reading& reading, int rows) {
    if (setjmp(reading.failed)) return false;
    return jpeg_skip_scanlines(&reading.info, static_cast<JDIMENSION>(rows)) == static_cast<JDIMENSION>(rows);
}

/// The library's structures refer to the reading by its address, which therefore stays where it was made.
class JpegRows final : public pictureDecoders::Rows {
public:
    JpegRows(std::FILE* file, const std::string& name, const PixelRoom& room, bool opaqueIntoWords) : name_(name) {
        readHeader(file);
        // The printers' inks are converted after they are read, in the picture's own bytes.
        const bool intoWords = opaqueIntoWords && reading_.info.num_components != 4;
        const auto [width, height] = start(intoWords);
        if (intoWords) {
            image_.width = width;
            image_.height = height;
            words_ = SoftwarePicture(width, height);
            into_ = &words_;
        } else {
            image_ = pictureDecoders::roomFor(width, height, room);
        }
        end_ = height;
    }

    JpegRows(std::FILE* file, const std::string& name, SoftwarePicture& into, int from) : name_(name) {
        readHeader(file);
        if (reading_.info.num_components == 4) pictureDecoders::failToRead(name, "its inks are not read into words");
        const auto [width, height] = start(true);
        if (width != into.getWidth() || height != into.getHeight() || from < 0 || from > height)
            pictureDecoders::failToRead(name, "it is not the picture whose rows it was to read");
        if (!skipRows(reading_, from)) pictureDecoders::failToRead(name, reading_.error);
        image_.width = width;
        image_.height = height;
        into_ = &into;
        end_ = height;
    }

    bool read(int count) override {
        const auto before = static_cast<int>(reading_.info.output_scanline);
        if (!readRows(reading_, count, end_, image_, into_)) pictureDecoders::failToRead(name_, reading_.error);
        const int read = static_cast<int>(reading_.info.output_scanline) - before;
        if (into_) into_->rowsWritten(before, read);
        rowsRead_ += read;
        return static_cast<int>(reading_.info.output_scanline) >= end_;
    }

    bool canLeaveLaterRows() const override { return into_ == &words_; }
    void endAt(int row) override { end_ = std::min(row, static_cast<int>(reading_.info.output_height)); }

private:
    void readHeader(std::FILE* file) {
        reading_.info.err = jpeg_std_error(&reading_.errors);
        reading_.errors.error_exit = &onError;
        reading_.errors.emit_message = &onMessage;
        reading_.info.client_data = &reading_;
        reading_.progress.progress_monitor = &onProgress;
        if (!jpegReading::readHeader(reading_, file)) pictureDecoders::failToRead(name_, reading_.error);
        pictureDecoders::checkSize(name_, reading_.info.image_width, reading_.info.image_height);
    }

    std::pair<int, int> start(bool intoWords) {
        if (!jpegReading::start(reading_, intoWords)) pictureDecoders::failToRead(name_, reading_.error);
        const jpeg_decompress_struct& info = reading_.info;
        if (info.output_components != 4 || info.output_width != info.image_width ||
            info.output_height != info.image_height) {
            pictureDecoders::failToRead(name_, "its pixels do not become four bytes each");
        }
        return {static_cast<int>(info.output_width), static_cast<int>(info.output_height)};
    }

    Reading reading_;
    std::string name_;
    /// The words that its rows go into, its own or those of the decoding that reads the rows before `from`; none where
    /// they go into the image.
    SoftwarePicture* into_ = nullptr;
    int end_ = 0;
};

}  // namespace jpegReading

std::unique_ptr<pictureDecoders::Rows> pictureDecoders::jpeg(std::FILE* file, const std::string& name,
                                                             const PixelRoom& room, bool opaqueIntoWords) {
    return std::make_unique<jpegReading::JpegRows>(file, name, room, opaqueIntoWords);
}

std::unique_ptr<pictureDecoders::Rows> pictureDecoders::jpegLaterRows(std::FILE* file, const std::string& name,
                                                                      SoftwarePicture& into, int from) {
    return std::make_unique<jpegReading::JpegRows>(file, name, into, from);
}
