#include "engine/render/Filters.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/window/Canvas.h"

namespace {

/// Divides the sums of windows of up to `most` pixels by their count as integers do, by a multiplication: with the
/// inverse rounded up to 40 bits, the quotient of a sum of at most 255 a pixel is exact for any count within a
/// picture's side (it would take a count over 65,000 to be wrong).
class Means {
public:
    explicit Means(int most) {
        inverses_.push_back(0);
        for (uint64_t count = 1; count <= static_cast<uint64_t>(most); ++count)
            inverses_.push_back(((uint64_t{1} << SHIFT) + count - 1) / count);
    }
    uint8_t of(int sum, int count) const {
        return static_cast<uint8_t>((static_cast<uint64_t>(sum) * inverses_[count]) >> SHIFT);
    }

private:
    static constexpr int SHIFT = 40;
    std::vector<uint64_t> inverses_;
};

/// How many pixels of a line `length` long lie within `reach` of `i`.
int countWithin(int i, int reach, int length) {
    return std::min(i + reach + 1, length) - std::max(i - reach, 0);
}

/// Each pixel the mean of those of its row within `reach` of it that lie in the image, each channel's sum divided by
/// their count and the rest dropped. The window's sums are carried from one pixel to the next, one pixel coming in and
/// one going out, so the cost does not grow with the reach.
Image smearedAcross(const Image& image, int reach) {
    Image result(image.width, image.height);
    const int width = image.width;
    const Means means(std::min(2 * reach + 1, width));
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* const row = image.at(0, y);
        uint8_t* out = result.at(0, y);
        int sums[4] = {};
        for (int x = 0; x < std::min(reach, width); ++x) {
            for (int channel = 0; channel < 4; ++channel) sums[channel] += row[4 * x + channel];
        }
        for (int x = 0; x < width; ++x, out += 4) {
            if (x + reach < width) {
                for (int channel = 0; channel < 4; ++channel) sums[channel] += row[4 * (x + reach) + channel];
            }
            if (x - reach - 1 >= 0) {
                for (int channel = 0; channel < 4; ++channel) sums[channel] -= row[4 * (x - reach - 1) + channel];
            }
            const int count = countWithin(x, reach, width);
            for (int channel = 0; channel < 4; ++channel) out[channel] = means.of(sums[channel], count);
        }
    }
    return result;
}

/// The same down each column, the rows' sums carried from one row to the next.
Image smearedDown(const Image& image, int reach) {
    Image result(image.width, image.height);
    const int height = image.height, values = 4 * image.width;
    const Means means(std::min(2 * reach + 1, height));
    std::vector<int> sums(static_cast<size_t>(values));
    for (int y = 0; y < std::min(reach, height); ++y) {
        const uint8_t* const row = image.at(0, y);
        for (int i = 0; i < values; ++i) sums[i] += row[i];
    }
    for (int y = 0; y < height; ++y) {
        if (y + reach < height) {
            const uint8_t* const row = image.at(0, y + reach);
            for (int i = 0; i < values; ++i) sums[i] += row[i];
        }
        if (y - reach - 1 >= 0) {
            const uint8_t* const row = image.at(0, y - reach - 1);
            for (int i = 0; i < values; ++i) sums[i] -= row[i];
        }
        const int count = countWithin(y, reach, height);
        uint8_t* const out = result.at(0, y);
        for (int i = 0; i < values; ++i) out[i] = means.of(sums[i], count);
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
    return smearedDown(smearedAcross(image, radius), radius);
}
