#include "features/quests/map/MapSheet.h"

#include "engine/TextureCache.h"
#include "game/scene/Grid.h"
#include "game/scene/MapPicture.h"
#include "platform/MCAstar.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapClientVO.h"

namespace {

constexpr int SNAP_REACH = 5;

std::string pictureOfCurrentMap() {
    const auto map = gameconfig::mapClientVO().find(gameGlobal().map.mapId);
    return map ? MapPicture::smallMapOf(map->mapUrl()) : std::string();
}

}  // namespace

MapSheet::MapSheet() : Sprite(pictureOfCurrentMap()) {}

Vec2 MapSheet::pointOf(Cell cell) {
    return gridToPixel_22(cell) * gameGlobal().map.ssscale;
}

std::optional<Cell> MapSheet::walkableCellAt(Vec2 world) const {
    const float scale = gameGlobal().map.ssscale;
    if (scale <= 0) return std::nullopt;
    const Vec2 point = convertToNodeSpace(world);
    const Vec2 inside{std::clamp(point.x, 0.f, getWidth()), std::clamp(point.y, 0.f, getHeight())};
    return MCAstar::getInstance().getValidNodeByPos(pixelToGrid_22(inside / scale), SNAP_REACH);
}

// Released, not removed: the panel opened again soon after finds the picture decoded, within the cache's bound for
// what it keeps so.
void MapSheet::onExit() {
    TextureCache::getInstance().release(getPicture());
}
