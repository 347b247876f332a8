/*
 * Writes a canvas to disk as PNG or JPEG, chosen by file extension. Canvas::save opens and closes
 * the stream, and the two writers convert the premultiplied 32-bit rows into what their library
 * accepts.
 */
#include <png.h>

#include <cstdio>
#include <stdexcept>

// Needs FILE and size_t declared first.
#include <jpeglib.h>

#include "artgen/canvas/Canvas.h"

namespace artgen {
namespace {

constexpr int JPEG_QUALITY = 86;

bool writePng(const Canvas& canvas, FILE* file) {
    const int width = canvas.width(), height = canvas.height();
    std::vector<uint8_t> straight(static_cast<size_t>(width) * height * 4);
    uint8_t* out = straight.data();
    for (int y = 0; y < height; ++y) {
        const uint32_t* pixels = canvas.row(y);
        for (int x = 0; x < width; ++x, out += 4) {
            const uint32_t pixel = pixels[x], alpha = pixel >> 24;
            // The buffer starts zeroed, so clear pixels stay zero, and the division below is
            // spared a zero alpha.
            if (alpha == 0) continue;
            // Undoes the premultiplication in 16.16 fixed point. The + 1 offsets the truncated
            // division: with alpha 7 and channel 7 the result is 255, but would be 254 without it.
            const uint32_t factor = (255 << 16) / alpha + 1;
            out[0] = (pixel >> 16 & 255) * factor >> 16;
            out[1] = (pixel >> 8 & 255) * factor >> 16;
            out[2] = (pixel & 255) * factor >> 16;
            out[3] = alpha;
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    return png_image_write_to_stdio(&image, file, 0, straight.data(), 0, nullptr);
}

bool writeJpeg(const Canvas& canvas, FILE* file) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file);
    jpeg.image_width = canvas.width();
    jpeg.image_height = canvas.height();
    jpeg.input_components = 4;
    // On a little-endian machine a pixel lies in memory as B, G, R, A. Alpha is ignored, so
    // translucent pixels look as if laid over black.
    jpeg.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, JPEG_QUALITY, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    for (int y = 0; y < canvas.height(); ++y) {
        auto* row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(canvas.row(y)));
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return true;
}

}  // namespace

void Canvas::save(const std::filesystem::path& file) const {
    // Made absolute first, so that a bare file name has a parent folder too.
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    FILE* stream = std::fopen(file.c_str(), "wb");
    const bool written = stream && (file.extension() == ".jpg" ? writeJpeg(*this, stream) : writePng(*this, stream));
    // Closing comes before the check of the result, so a failed write still releases the stream,
    // and a failed final flush also throws.
    if (!stream || std::fclose(stream) != 0 || !written) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace artgen
