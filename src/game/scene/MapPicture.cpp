#include "game/scene/MapPicture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "runtime/state/GameGlobal.h"

namespace {

constexpr int SLICE_WIDTH = MapRecord::MAP_SLICE_WIDTH, SLICE_HEIGHT = MapRecord::MAP_SLICE_HEIGHT;
/// Slices are kept further out than they are loaded, so that walking to and fro loads none twice. A slice is loaded
/// once it is within 120 pixels of the screen: at the role's pace (200 a second) that leaves its thread over half a
/// second to decode a few milliseconds' work, and a role standing still holds only the slices that touch the screen
/// and the nearest row beyond it, where 240 held up to a row and a column more (1.3 MiB a slice).
constexpr float LOAD_MARGIN = 120, KEEP_MARGIN = 720;
/// Stretched under the slices while they load.
constexpr char SMALL_MAP[] = "map.jpg";

}  // namespace

MapPicture::MapPicture(std::string folder, Size size) : Node(size), folder_(std::move(folder)) {
    const std::string overview = folder_ + SMALL_MAP;
    if (!TextureCache::exists(overview)) return;
    overview_ = &add<Sprite>(overview);
    smallMapScale_ = overview_->getWidth() / size.width;
    overview_->setAnchorPoint(anchor::BOTTOM_LEFT);
    overview_->setContentSize(size);
}

MapPicture::~MapPicture() {
    letGoOfAhead();
    if (auto* cache = TextureCache::existing()) {
        for (const auto& [slice, sprite] : slices_) cache->removeTextureForKey(pathOf(slice));
    }
}

std::string MapPicture::folderOf(std::string_view mapUrl) {
    return fmt::format("{}{}/", GameGlobal::mapSlicePath, mapUrl);
}

std::string MapPicture::smallMapOf(std::string_view mapUrl) {
    return folderOf(mapUrl) + SMALL_MAP;
}

void MapPicture::decodeAhead(const std::vector<std::string>& folders) {
    letGoOfAhead();
    if (!Stage::getInstance().hasWindow()) return;
    for (const std::string& folder : folders) {
        std::string path = folder + SMALL_MAP;
        if (path == folder_ + SMALL_MAP || !TextureCache::exists(path)) continue;
        TextureCache::getInstance().holdAhead(path);
        ahead_.push_back(std::move(path));
    }
}

void MapPicture::letGoOfAhead() {
    auto* cache = TextureCache::existing();
    for (const std::string& path : std::exchange(ahead_, {})) {
        if (cache) cache->stopHoldingAhead(path);
    }
}

std::string MapPicture::pathOf(Cell slice) const {
    return fmt::format("{}{}_{}.jpg", folder_, slice.y, slice.x);
}

Rect MapPicture::boxOf(Cell slice) const {
    return {slice.x * SLICE_WIDTH, getHeight() - static_cast<float>((slice.y + 1) * SLICE_HEIGHT), SLICE_WIDTH,
            SLICE_HEIGHT};
}

void MapPicture::show(const Rect& seen) {
    std::erase_if(slices_, [&](const auto& entry) {
        if (boxOf(entry.first).intersects(seen.grown(KEEP_MARGIN))) return false;
        entry.second->removeFromParent();
        TextureCache::getInstance().removeTextureForKey(pathOf(entry.first));
        return true;
    });

    // Only the slices around the loading box are looked at, not every slice of the map on every frame.
    const Rect wanted = seen.grown(LOAD_MARGIN);
    const auto first = [](float from, int size) { return std::max(0, static_cast<int>(std::floor(from / size)) - 1); };
    const float right = std::min(getWidth(), wanted.right()), bottom = std::min(getHeight(), getHeight() - wanted.y);
    bool covered = true;
    for (int row = first(getHeight() - wanted.top(), SLICE_HEIGHT); static_cast<float>(row * SLICE_HEIGHT) < bottom;
         ++row) {
        for (int column = first(wanted.x, SLICE_WIDTH); static_cast<float>(column * SLICE_WIDTH) < right; ++column) {
            const Cell slice{column, row};
            if (!boxOf(slice).intersects(wanted)) continue;
            if (!slices_.contains(slice)) load(slice);
            if (boxOf(slice).intersects(seen) && !slices_[slice]->getSpriteFrame()) covered = false;
        }
    }
    if (overview_) overview_->setVisible(!covered);
}

void MapPicture::load(Cell slice) {
    Sprite& sprite = add<Sprite>();
    sprite.setAnchorPoint(anchor::TOP_LEFT);
    sprite.setPosition(boxOf(slice).x, boxOf(slice).top());
    slices_[slice] = &sprite;
    TextureCache::getInstance().addImageAsync(pathOf(slice), sprite, [&sprite](TexturePtr texture) {
        if (texture) sprite.setSpriteFrame(SpriteFrame::whole(std::move(texture)));
    });
}
