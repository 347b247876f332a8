#include "config/MapGrid.h"
#include "engine/Sprite.h"
#include "game/scene/MapPicture.h"
#include "game/scene/SceneFixture.h"
#include "game/scene/elements/MyPlayer.h"
#include "runtime/screen/VisibleRect.h"

namespace {

class SceneViewing : public SceneFixture {
protected:
    /// The part of the map that is on the screen, in map pixels.
    static Rect seen() { return {-SceneView::getInstance().map().getPosition(), VisibleRect::size()}; }

    /// The boxes of the slices of the ground that are loaded, in map pixels.
    static std::vector<Rect> slices() {
        const MapPicture* picture = nullptr;
        for (const Node* child : SceneView::getInstance().map().getChildren()) {
            if (!picture) picture = dynamic_cast<const MapPicture*>(child);
        }
        std::vector<Rect> boxes;
        if (!picture) return boxes;
        for (const Node* child : picture->getChildren()) {
            const auto* slice = dynamic_cast<const Sprite*>(child);
            const Size size = slice ? slice->getContentSize() : Size();
            if (size.width < picture->getWidth() && slice->getSpriteFrame()) boxes.push_back(slice->getBoundingBox());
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

}  // namespace
