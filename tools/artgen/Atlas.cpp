#include "artgen/Atlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <tuple>

namespace artgen {
namespace {

/// Each picture's edge is repeated outwards, so a stretched picture doesn't blend with its neighbour.
constexpr int MARGIN = 1;
/// An atlas whose pictures take more than this decoded (their margins counted, not the packing's slack) is cut: a
/// sixth of the room that the client gives the pictures it decodes ahead, where no atlas of this size found room
/// beside a screen's other panels.
constexpr double CUT_BYTES = 6 << 20;
/// A picture of at least this many pixels (a backdrop, a banner) goes into a part of its own in an atlas that is cut;
/// the smaller ones stay together.
constexpr int LARGE_PIXELS = 1 << 16;
/// No side of a texture is longer than a renderer may be asked to hold.
constexpr int LARGEST_SIDE = 4096;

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

namespace {

/// Puts the pictures, in `order`, on shelves `width` wide, each shelf as high as its first; fills in their places and
/// returns the height of the shelves.
int shelve(const std::vector<Canvas>& pictures, const std::vector<size_t>& order, int width,
           std::vector<Point>& places) {
    int x = 0, shelf = 0, bottom = 0;
    for (const size_t index : order) {
        const int w = pictures[index].width() + 2 * MARGIN, h = pictures[index].height() + 2 * MARGIN;
        if (x + w > width) x = 0, shelf = bottom;
        places[index] = {1.0 * x + MARGIN, 1.0 * shelf + MARGIN};
        x += w;
        bottom = std::max(bottom, shelf + h);
    }
    return bottom;
}

}  // namespace

Canvas Atlas::pack(const std::vector<size_t>& pictures, std::vector<Point>& places) const {
    double area = 0;
    int widest = 1;
    for (const size_t index : pictures) {
        const Canvas& picture = pictures_[index];
        area += (picture.width() + 2 * MARGIN) * (picture.height() + 2 * MARGIN);
        widest = std::max(widest, picture.width() + 2 * MARGIN);
    }
    std::vector<size_t> order = pictures;
    std::ranges::stable_sort(order, std::greater(), [&](size_t index) { return pictures_[index].height(); });

    // The texture is decoded whole wherever any of its pictures shows, so what it holds besides them is decoding
    // time and memory for nothing: of the widths that end a shelf at a picture's edge, or near the square, the one
    // of the least area, the squarer on a tie, no side past the largest that a texture may have.
    const int square = static_cast<int>(std::sqrt(area));
    std::vector<int> widths{widest, static_cast<int>(square * 1.1)};
    for (int step = 8; step <= 20; ++step) widths.push_back(square * step / 10);
    int shelfEnd = 0;
    for (const size_t index : order) {
        shelfEnd += pictures_[index].width() + 2 * MARGIN;
        if (shelfEnd > 2 * square) break;
        widths.push_back(shelfEnd);
    }
    places.resize(pictures_.size());
    int width = 0;
    std::tuple<bool, long, int> best;
    for (const int candidate : widths) {
        if (candidate < widest) continue;
        const int height = shelve(pictures_, order, candidate, places);
        const int side = std::max(candidate, height);
        const std::tuple<bool, long, int> cost{side > std::max(LARGEST_SIDE, widest),
                                               static_cast<long>(candidate) * height, side};
        if (width == 0 || cost < best) width = candidate, best = cost;
    }
    const int height = shelve(pictures_, order, width, places);
    Canvas texture(width, std::max(height, 1));
    for (size_t index : order) copyWithMargin(pictures_[index], texture, places[index]);
    return texture;
}

std::vector<bool> Atlas::largeOnes() const {
    std::vector<bool> large(pictures_.size());
    double bytes = 0;
    for (const Canvas& picture : pictures_)
        bytes += 4.0 * (picture.width() + 2 * MARGIN) * (picture.height() + 2 * MARGIN);
    if (!mayBeCut_ || bytes <= CUT_BYTES) return large;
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
    const std::vector<bool> large = largeOnes();
    if (std::ranges::count(large, true) == 0) return saveTexture(plist, all, pack(all, places), places, {});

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
    saveTexture(plist, small, pack(small, places), places, parts);
}

}  // namespace artgen
