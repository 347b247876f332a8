#include "engine/render/Filters.h"

#include <algorithm>

#include "platform/window/Canvas.h"

namespace {

/// The mean of the pixels of `area` that lie in the image; there must be one.
void average(const Image& image, const PixelRect& area, uint8_t* result) {
    const int left = std::max(area.x, 0), right = std::min(area.x + area.width, image.width);
    const int top = std::max(area.y, 0), bottom = std::min(area.y + area.height, image.height);
    int sums[4] = {};
    for (int y = top; y < bottom; ++y) {
        const uint8_t* row = image.at(left, y);
        for (int i = 0; i < (right - left) * 4; ++i) sums[i & 3] += row[i];
    }
    for (int i = 0; i < 4; ++i) result[i] = static_cast<uint8_t>(sums[i] / ((right - left) * (bottom - top)));
}

Image smeared(const Image& image, int reachX, int reachY) {
    Image result(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            average(image, {x - reachX, y - reachY, 2 * reachX + 1, 2 * reachY + 1}, result.at(x, y));
        }
    }
    return result;
}

}  // namespace

Image greyed(Image image) {
    uint8_t* const end = image.bytes.data() + image.bytes.size();
    for (uint8_t* pixel = image.bytes.data(); pixel != end; pixel += 4) {
        pixel[0] = pixel[1] = pixel[2] = brightness({pixel[0], pixel[1], pixel[2]});
    }
    return image;
}

Image greyedPart(const Image& image, const PixelRect& area) {
    Image part(area.width, area.height);
    for (int row = 0; row < area.height; ++row) {
        std::copy_n(image.at(area.x, area.y + row), size_t{4} * area.width, part.at(0, row));
    }
    return greyed(std::move(part));
}

Image blurred(const Image& image, int radius) {
    return smeared(smeared(image, radius, 0), 0, radius);
}
