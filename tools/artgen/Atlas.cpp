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
/// An atlas whose texture would take more than this decoded is cut: a quarter of the room that the client gives the
/// pictures it decodes ahead, where no atlas of this size found room beside a screen's other panels.
constexpr double CUT_BYTES = 8 << 20;
/// A picture of at least this many pixels (a backdrop, a banner) goes into a part of its own in an atlas that is cut;
/// the smaller ones stay together.
constexpr int LARGE_PIXELS = 1 << 16;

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

/// A frame's marks, as keys of its entry beside its place; none for a picture that has none.
std::string marksOf(const Marks& marks) {
    std::string keys;
    if (marks.faceFrame > 0) keys += fmt::format("<key>faceFrame</key><real>{}</real>", marks.faceFrame);
    if (const auto& tip = marks.tailTip)
        keys += fmt::format("<key>tailTip</key><string>{{{},{}}}</string>", tip->x, tip->y);
    return keys;
}

int pixelsOf(const Canvas& picture) {
    return picture.width() * picture.height();
}

}  // namespace

size_t Atlas::add(Canvas picture) {
    pictures_.push_back(std::move(picture));
    return pictures_.size() - 1;
}

void Atlas::name(size_t picture, std::string frameName) {
    names_.emplace_back(std::move(frameName), picture);
}

Canvas Atlas::pack(const std::vector<size_t>& pictures, std::vector<Point>& places) const {
    double area = 0;
    int width = 1;
    for (const size_t index : pictures) {
        const Canvas& picture = pictures_[index];
        area += (picture.width() + 2 * MARGIN) * (picture.height() + 2 * MARGIN);
        width = std::max(width, picture.width() + 2 * MARGIN);
    }
    width = std::max(width, static_cast<int>(std::sqrt(area) * 1.1));

    std::vector<size_t> order = pictures;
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

std::vector<bool> Atlas::largeOnes(const Canvas& packed) const {
    std::vector<bool> large(pictures_.size());
    if (!mayBeCut_ || 4.0 * packed.width() * packed.height() <= CUT_BYTES) return large;
    double all = 0, ofLarge = 0;
    for (size_t index = 0; index < pictures_.size(); ++index) {
        const int pixels = pixelsOf(pictures_[index]);
        large[index] = pixels >= LARGE_PIXELS;
        all += pixels;
        ofLarge += large[index] ? pixels : 0;
    }
    // Cutting pays where the large pictures are most of the atlas (the shared one's few stay with its buttons), and
    // only where small ones are left to share a part: an atlas of large pictures alone stays whole.
    const bool cut = ofLarge > all / 2 && std::ranges::count(large, false) > 0;
    if (!cut) large.assign(large.size(), false);
    return large;
}

void Atlas::saveTexture(const fs::path& plist, const std::vector<size_t>& pictures, const Canvas& packed,
                        const std::vector<Point>& places, const std::vector<std::string>& parts) const {
    const fs::path texture = fs::path(plist).replace_extension(".png");
    packed.save(texture);

    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n";
    for (const auto& [name, index] : names_) {
        if (std::ranges::find(pictures, index) == pictures.end()) continue;
        const std::string size = fmt::format("{{{},{}}}", pictures_[index].width(), pictures_[index].height());
        text += fmt::format(
            "<key>{0}</key><dict><key>frame</key><string>{{{{{1},{2}}},{3}}}</string><key>offset</key>"
            "<string>{{0,0}}</string><key>rotated</key><false/><key>sourceSize</key><string>{3}</string>{4}</dict>\n",
            name, places[index].x, places[index].y, size, marksOf(pictures_[index].marks));
    }
    text += fmt::format("</dict>\n<key>metadata</key><dict><key>textureFileName</key><string>{}</string>",
                        texture.filename().string());
    // Each part is an atlas of its own beside this one, named with its texture; a reader that knows no parts finds
    // the small pictures where they were.
    if (!parts.empty()) {
        text += "<key>parts</key><dict>";
        for (const std::string& part : parts) {
            text += fmt::format("<key>{}</key><string>{}</string>", part,
                                fs::path(part).replace_extension(".png").string());
        }
        text += "</dict>";
    }
    text += "</dict>\n</dict></plist>\n";
    writeFile(plist, text);
}

void Atlas::save(const fs::path& plist) const {
    std::vector<size_t> all(pictures_.size());
    std::iota(all.begin(), all.end(), 0);
    std::vector<Point> places;
    Canvas packed = pack(all, places);
    const std::vector<bool> large = largeOnes(packed);
    if (std::ranges::count(large, true) == 0) return saveTexture(plist, all, packed, places, {});

    std::vector<size_t> small;
    std::vector<std::string> parts;
    for (const size_t index : all) {
        if (!large[index]) {
            small.push_back(index);
            continue;
        }
        const fs::path part = plist.parent_path() / fmt::format("{}.{}.plist", plist.stem().string(), parts.size() + 1);
        std::vector<Point> place;
        saveTexture(part, {index}, pack({index}, place), place, {});
        parts.push_back(part.filename().string());
    }
    packed = pack(small, places);
    saveTexture(plist, small, packed, places, parts);
}

}  // namespace artgen
