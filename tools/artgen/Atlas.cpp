#include "artgen/Atlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace artgen {
namespace {

/// Each picture's edge is repeated outwards, so a stretched picture doesn't blend with its neighbour.
constexpr int MARGIN = 1;

void copyWithMargin(const Canvas& picture, Canvas& texture, Point place) {
    const int width = picture.width(), height = picture.height();
    for (int y = -MARGIN; y < height + MARGIN; ++y) {
        const uint32_t* from = picture.row(std::clamp(y, 0, height - 1));
        uint32_t* to = texture.row(static_cast<int>(place.y) + y) + static_cast<int>(place.x);
        std::memcpy(to, from, width * sizeof *from);
        std::fill_n(to - MARGIN, MARGIN, from[0]);
        std::fill_n(to + width, MARGIN, from[width - 1]);
    }
}

}  // namespace

size_t Atlas::add(Canvas picture) {
    pictures_.push_back(std::move(picture));
    return pictures_.size() - 1;
}

void Atlas::name(size_t picture, std::string frameName) {
    names_.emplace_back(std::move(frameName), picture);
}

Canvas Atlas::pack(std::vector<Point>& places) const {
    double area = 0;
    int width = 1;
    for (const Canvas& picture : pictures_) {
        area += (picture.width() + 2 * MARGIN) * (picture.height() + 2 * MARGIN);
        width = std::max(width, picture.width() + 2 * MARGIN);
    }
    width = std::max(width, static_cast<int>(std::sqrt(area) * 1.1));

    std::vector<size_t> order(pictures_.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](size_t index) { return pictures_[index].height(); });
    places.resize(pictures_.size());
    int x = 0, shelf = 0, bottom = 0;
    for (size_t index : order) {
        const int w = pictures_[index].width() + 2 * MARGIN, h = pictures_[index].height() + 2 * MARGIN;
        if (x + w > width) x = 0, shelf = bottom;
        places[index] = {1.0 * x + MARGIN, 1.0 * shelf + MARGIN};
        x += w;
        bottom = std::max(bottom, shelf + h);
    }
    Canvas texture(width, std::max(bottom, 1));
    for (size_t index : order) copyWithMargin(pictures_[index], texture, places[index]);
    return texture;
}

void Atlas::save(const fs::path& plist) const {
    std::vector<Point> places;
    const fs::path texture = fs::path(plist).replace_extension(".png");
    pack(places).save(texture);

    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n";
    for (const auto& [name, index] : names_) {
        const std::string size = fmt::format("{{{},{}}}", pictures_[index].width(), pictures_[index].height());
        text += fmt::format(
            "<key>{0}</key><dict><key>frame</key><string>{{{{{1},{2}}},{3}}}</string><key>offset</key>"
            "<string>{{0,0}}</string><key>rotated</key><false/><key>sourceSize</key><string>{3}</string></dict>\n",
            name, places[index].x, places[index].y, size);
    }
    text += fmt::format(
        "</dict>\n<key>metadata</key><dict><key>textureFileName</key><string>{}</string></dict>\n"
        "</dict></plist>\n",
        texture.filename().string());
    writeFile(plist, text);
}

}  // namespace artgen
