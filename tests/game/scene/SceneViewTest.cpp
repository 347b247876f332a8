#include <chrono>
#include <filesystem>
#include <thread>

#include "base/Utf8.h"
#include "config/MapGrid.h"
#include "config/derived/Maps.h"
#include "config/derived/Placements.h"
#include "engine/IdleWork.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "engine/text/GlyphAtlas.h"
#include "game/scene/MapPicture.h"
#include "game/scene/SceneFixture.h"
#include "game/scene/elements/MyPlayer.h"
#include "platform/Files.h"
#include "platform/window/Image.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "support/CrowdPicture.h"
#include "support/Waiting.h"
#include "tables/mapClientVO.h"
#include "tables/npcBaseVo.h"

namespace {

class SceneViewing : public SceneFixture {
protected:
    /// The part of the map that is on the screen, in map pixels.
    static Rect seen() { return {-SceneView::getInstance().map().getPosition(), VisibleRect::size()}; }

    static MapPicture* ground() {
        for (Node* child : SceneView::getInstance().map().getChildren()) {
            if (auto* picture = dynamic_cast<MapPicture*>(child)) return picture;
        }
        return nullptr;
    }

    /// The boxes of the slices of the ground that are loaded, in map pixels; with `loading`, those still on their way
    /// too (each at its top left corner).
    static std::vector<Rect> slices(bool loading = false) {
        const MapPicture* picture = ground();
        std::vector<Rect> boxes;
        if (!picture) return boxes;
        for (const Node* child : picture->getChildren()) {
            const auto* slice = dynamic_cast<const Sprite*>(child);
            const Size size = slice ? slice->getContentSize() : Size();
            // The small map under them is as wide as the ground.
            if (!slice || size.width >= picture->getWidth()) continue;
            if (slice->getSpriteFrame()) {
                boxes.push_back(slice->getBoundingBox());
            } else if (loading) {
                constexpr float WIDTH = MapRecord::MAP_SLICE_WIDTH, HEIGHT = MapRecord::MAP_SLICE_HEIGHT;
                boxes.push_back({slice->getPositionX(), slice->getPositionY() - HEIGHT, WIDTH, HEIGHT});
            }
        }
        return boxes;
    }

    void standAt(Cell wanted) {
        const auto cell = SceneView::getInstance().grid()->nearestWalkable(wanted);
        ASSERT_TRUE(cell);
        maps().place(player(), *cell);
        settle();
    }
};

TEST_F(SceneViewing, TheCameraFollowsTheRoleAndKeepsOnlyTheGroundRoundIt) {
    const MapGrid& grid = *SceneView::getInstance().grid();
    const Rect map({}, grid.pixelSize());
    ASSERT_GT(map.width, 3 * VisibleRect::width()) << "a map wide enough to leave slices behind";
    const auto expectGroundRoundTheRole = [&] {
        const Rect screen = seen();
        EXPECT_TRUE(map.contains(screen)) << "the camera stays within the map";
        EXPECT_TRUE(screen.contains(me().getPosition()));
        const std::vector<Rect> loaded = slices();
        for (const Vec2 corner : {screen.origin(), Vec2(screen.right(), screen.top()) - Vec2(1, 1)}) {
            EXPECT_TRUE(std::ranges::any_of(loaded, [&](const Rect& box) { return box.contains(corner); }));
        }
        for (const Rect& box : loaded) EXPECT_TRUE(box.intersects(screen.grown(VisibleRect::width()))) << box.x;
    };

    standAt({1, 1});
    expectGroundRoundTheRole();
    standAt({grid.columns() - 2, grid.rows() - 2});
    expectGroundRoundTheRole();
}

TEST_F(SceneViewing, TheGroundLoadsTheSlicesThatTouchTheScreenAndNoneMoreThanAFewStepsBeyondIt) {
    constexpr float WIDTH = MapRecord::MAP_SLICE_WIDTH, HEIGHT = MapRecord::MAP_SLICE_HEIGHT;
    // How far past the screen a slice is loaded: well under half a second of the role's walk.
    constexpr float REACH = 120;
    MapPicture* picture = ground();
    ASSERT_TRUE(picture);
    // The screen's left and top edges 180 pixels past a slice's: the slices beyond them lie within 240 pixels of the
    // screen, further than the reach, so a still role holds a row and a column of the ground less than at 240.
    const Rect screen{2 * WIDTH + 180, picture->getHeight() - HEIGHT - 180 - VisibleRect::height(),
                      VisibleRect::width(), VisibleRect::height()};
    ASSERT_TRUE(Rect({}, picture->getContentSize()).contains(screen.grown(HEIGHT))) << "ground all round the screen";
    picture->show({-10 * WIDTH, -10 * HEIGHT, 1, 1});
    ASSERT_TRUE(slices(true).empty()) << "those round the role let go, far from there";
    picture->show(screen);
    const std::vector<Rect> loaded = slices(true);
    for (const Rect& box : loaded) EXPECT_TRUE(box.intersects(screen.grown(REACH))) << box.x << ", " << box.y;
    float covered = 0;
    for (const Rect& box : loaded) covered += box.intersection(screen).width * box.intersection(screen).height;
    EXPECT_FLOAT_EQ(covered, screen.width * screen.height) << "every part of the screen has its slice coming";
}

TEST_F(SceneViewing, WhatStandsLowerOnTheScreenIsDrawnInFront) {
    advance(1);
    std::vector<const SceneElement*> standing;
    for (const Node* child : me().getParent()->getChildren()) {
        const auto* element = dynamic_cast<const SceneElement*>(child);
        if (element && element->isInView() && !element->isDead && element->eletype != ElementsManager::TYPE_DROP)
            standing.push_back(element);
    }
    ASSERT_GT(standing.size(), 2);
    std::ranges::sort(standing, {}, [](const SceneElement* element) { return element->getPositionY(); });
    for (size_t i = 1; i < standing.size(); ++i) {
        if (standing[i]->getPositionY() > standing[i - 1]->getPositionY())
            EXPECT_LT(standing[i]->getZOrder(), standing[i - 1]->getZOrder()) << standing[i]->id;
    }
}

/// In a window, as the player's: what a frame draws and is not decoded yet is decoded in that frame, and what the game
/// asks for ahead is decoded on worker threads meanwhile.
class EnteringAMap : public SceneViewing {
protected:
    void SetUp() override {
        startWorld();
        Stage::getInstance().openWindow("test");
        SceneViewing::SetUp();
    }

    static std::string smallMapOf(int64_t map) {
        return MapPicture::smallMapOf(gameconfig::mapClientVO().at(map).mapUrl());
    }
    static TexturePtr textureOf(int64_t map) { return TextureCache::getInstance().getTextureForKey(smallMapOf(map)); }
    static bool isReadyHeldAhead(int64_t map) { return TextureCache::getInstance().isReadyHeldAhead(smallMapOf(map)); }
    /// Lets ticks go by, a few milliseconds apart and with spare time, until `done` holds; false after 500 once nothing
    /// is left to decode.
    static bool waitUntil(const std::function<bool()>& done) {
        return decodedUntil(
            done, 500,
            [] {
                frame();
                IdleWork::getInstance().finish();
            },
            std::chrono::seconds(30));
    }
    /// Sends the role there, and ticks up to the frame that enters the map, which is not drawn yet.
    void tickInto(int64_t map) {
        maps().moveTo(player(), map);
        for (int tick = 0; tick < 10 && mapId() != map; ++tick) frame();
        ASSERT_EQ(mapId(), map);
    }
    /// Enters a map whose small map was held ready: the frame that enters it decodes none of it, and shows it.
    void enterWhole(int64_t map) {
        tickInto(map);
        const TexturePtr small = textureOf(map);
        ASSERT_TRUE(small);
        EXPECT_TRUE(small->isReady()) << "the frame that enters the map decodes none of it";
        Stage::getInstance().draw();
        EXPECT_FALSE(small->hasPixelsToUpload()) << "the first frame shows the small map under the slices to come";
    }
    /// Enters a map whose small map was not decoded ahead: as before, its first frame leaves it out, and a thread
    /// decodes it.
    void enterAsBefore(int64_t map) {
        tickInto(map);
        const TexturePtr small = textureOf(map);
        ASSERT_TRUE(small);
        Stage& stage = Stage::getInstance();
        stage.draw();
        EXPECT_TRUE(small->isDecodingInBackground()) << "left out until its thread has decoded it";
        EXPECT_TRUE(waitUntil([&] {
            stage.draw();
            return small->isReady() && !small->isDecodingInBackground();
        }));
    }
};

TEST_F(EnteringAMap, AMapThatAPortalLeadsToIsShownWholeInItsFirstFrameAndAnyOtherAsBefore) {
    constexpr int64_t ABYSS = 100012;  // no portal of the city or the meadow leads there
    // As the window's loop does: a picture drawn by itself waits for its thread.
    Stage::getInstance().setDecodingInBackground(true);
    ASSERT_TRUE(waitUntil([] { return isReadyHeldAhead(MEADOW); }));
    EXPECT_FALSE(textureOf(ABYSS));
    EXPECT_FALSE(isReadyHeldAhead(ABYSS));

    enterWhole(MEADOW);
    enterAsBefore(ABYSS);
}

TEST_F(EnteringAMap, TheNamesOfAMapThatAPortalLeadsToAreRasterisedWhileTheMapBeforeIsShown) {
    const GlyphAtlas& glyphs = Stage::getInstance().getGlyphs();
    const auto prepared = [&](const std::string& name, const GlyphStyle& style) {
        return std::ranges::all_of(utf8::decode(name), [&](char32_t c) { return glyphs.isPrepared(c, style); });
    };
    std::vector<std::string> portals, npcs;
    for (const auto& exit : gameconfig::mapTransferByMap()[MEADOW])
        portals.push_back(gameconfig::mapClientVO().at(exit.childMapId()).mapName());
    for (const auto& placement : gameconfig::elementmapallnpc()[MEADOW])
        npcs.push_back(gameconfig::npcBaseVo().at(placement.id()).name());
    ASSERT_FALSE(portals.empty());
    ASSERT_FALSE(npcs.empty());

    Stage::getInstance().setDecodingInBackground(true);
    ASSERT_TRUE(waitUntil([] { return isReadyHeldAhead(MEADOW); }));
    for (const std::string& name : portals) {
        EXPECT_TRUE(prepared(name, {.fontSize = 20, .outline = 2})) << name << ", its outline";
        EXPECT_TRUE(prepared(name, {.fontSize = 20})) << name;
    }
    for (const std::string& name : npcs) EXPECT_TRUE(prepared(name, {.fontSize = 17, .outline = 1})) << name;
}

TEST_F(EnteringAMap, ASmallMapLetGoForACrowdsPicturesIsShownAsBeforeAndHeldAgainOnceTheRoomComesBack) {
    TextureCache& textures = TextureCache::getInstance();
    Stage::getInstance().setDecodingInBackground(true);
    ASSERT_TRUE(waitUntil([] { return isReadyHeldAhead(MEADOW); }));
    std::filesystem::create_directories(scratchFolder() / "own");
    saveCrowdPicture(scratchFolder() / "own" / "crowd.png");
    Files::getInstance().addSearchFolder(scratchFolder() / "own");

    TexturePtr crowd = textures.addImage("crowd.png");
    EXPECT_FALSE(isReadyHeldAhead(MEADOW)) << "it gives its room to the crowd's pictures";
    enterAsBefore(MEADOW);
    EXPECT_FALSE(isReadyHeldAhead(MINE)) << "no room for the next one while the crowd stays";

    crowd.reset();
    textures.removeTextureForKey("crowd.png");
    textures.startWanting();
    EXPECT_TRUE(waitUntil([] { return isReadyHeldAhead(MINE); })) << "asked for again at the round after the crowd";
    enterWhole(MINE);
}

TEST_F(EnteringAMap, ASmallMapThatFailsToDecodeAheadIsNamedOnceAndTheMapIsStillEntered) {
    // The meadow's portal leads to the mine, whose small map is damaged.
    Image(8, 8).savePng(scratchFolder() / "whole.png");
    const std::string cut = files::read(scratchFolder() / "whole.png").value().substr(0, 50);
    files::write(scratchFolder() / "own" / smallMapOf(MINE), cut);
    Files::getInstance().addSearchFolder(scratchFolder() / "own");
    ExpectedFailures failures;
    Stage::getInstance().setDecodingInBackground(true);

    tickInto(MEADOW);
    EXPECT_TRUE(waitUntil([&] { return !failures.collected.empty(); }));
    tickInto(MINE);
    Stage::getInstance().draw();
    ASSERT_TRUE(waitUntil([] { return !slices().empty(); })) << "the ground's slices still come";
    Stage::getInstance().draw();
    EXPECT_EQ(failures.collected.size(), 1u);
    EXPECT_TRUE(failures.mention(smallMapOf(MINE)));
}

}  // namespace
