/*
 * Tests the petal rain through the events that open it, advancing the client's clock and then
 * looking at the view in the panel registry and at the controller's flag. The times come from the
 * view's own rules: petals stop starting ten seconds before the asked length, and the view closes
 * half a second before it. The last test checks the swaying action by itself on a bare node.
 */
#include "features/festival/Swaying.h"
#include "features/festival/petals/FlowerEffectController.h"
#include "features/festival/petals/FlowerEffectView.h"
#include "features/mainScreen/chat/ChatEvents.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "support/ClientTest.h"
#include "tables/showOff.h"
#include "ui/windows/PanelOpener.h"

namespace flowerEffectTest {

namespace {

using namespace testing;

class Petals : public ClientTest {
protected:
    // Looked up anew on each call, because the view goes away when its rain ends; null means that
    // no rain is on screen.
    FlowerEffectView* effect() {
        auto* slot = PanelRegistry::find("FlowerEffectView");
        return slot ? dynamic_cast<FlowerEffectView*>(slot->getNode()) : nullptr;
    }
    bool exists() { return FlowerEffectController::getInstance().isFlowerEffectExist(); }
};

TEST_F(Petals, ABareRequestRainsKind410ForThirtySecondsAndEndsHalfASecondEarly) {
    enterGame();
    openPanel(EventType::OPEN_CLOSE_FLOWER_EFFECT_VIEW);
    ASSERT_TRUE(effect());
    EXPECT_TRUE(exists());
    advance(20);
    // A petal a tick up to the twentieth second.
    EXPECT_NEAR(effect()->started(), 200, 3);
    // Another rain meanwhile is dropped, not queued.
    openPanel<EventType::OPEN_CLOSE_FLOWER_EFFECT_VIEW>({._type = 424, .time = 60});
    // 29.3 seconds in, just short of the close at 29.5; the next step, to 29.6, passes it.
    advance(9.3);
    EXPECT_TRUE(effect());
    advance(0.3);
    EXPECT_FALSE(effect());
    EXPECT_FALSE(exists());
    // Had the 60-second request been queued, its rain would still be playing now.
    advance(40);
    EXPECT_FALSE(effect());
}

TEST_F(Petals, AShortRainStartsNoPetalAndAnotherPlaysOnceItHasEnded) {
    enterGame();
    openPanel<EventType::OPEN_CLOSE_FLOWER_EFFECT_VIEW>({._type = 431, .time = 10});
    advance(9.3);
    ASSERT_TRUE(effect());
    // Ten seconds asked less ten for the fall leaves no time to start petals; the twelve asked
    // below leave two.
    EXPECT_EQ(effect()->started(), 0);
    advance(0.3);
    EXPECT_FALSE(effect());
    openPanel<EventType::OPEN_CLOSE_FLOWER_EFFECT_VIEW>({._type = 431, .time = 12});
    advance(1);
    ASSERT_TRUE(effect());
    EXPECT_GT(effect()->started(), 0);
}

TEST_F(Petals, EachKindDrawsFromItsOwnPictures) {
    EXPECT_THAT(FlowerEffectView::petalKinds(409), ElementsAre(5, 6, 7, 6, 6));
    EXPECT_THAT(FlowerEffectView::petalKinds(431), ElementsAre(8, 9, 10, 11));
    EXPECT_THAT(FlowerEffectView::petalKinds(999), IsEmpty());
}

TEST_F(Petals, EveryFlowerRowOfTheShowOffTableRainsLongEnoughForPetalsToFall) {
    // A gift's broadcast and the marriage's roses ask for the rain of their row for the row's seconds.
    enterGame();
    int rows = 0;
    for (const auto& row : gameconfig::showOff()) {
        if (FlowerEffectView::petalKinds(row.id()).empty()) continue;
        ++rows;
        openPanel<EventType::OPEN_CLOSE_FLOWER_EFFECT_VIEW>({._type = row.id(), .time = row.showTime()});
        advance(1);
        ASSERT_TRUE(effect()) << row.id();
        EXPECT_GT(effect()->started(), 0) << row.id();
        // With the second already advanced this passes the row's full time. The rain must be gone,
        // or the next row's request would be dropped.
        advance(static_cast<double>(row.showTime()));
        ASSERT_FALSE(effect()) << row.id();
    }
    // Keeps the loop from passing by skipping rows; the view's table has ten kinds.
    EXPECT_EQ(rows, 10);
}

TEST_F(Petals, ASwayingPetalTurnsItsTwoAxesApartAndBack) {
    enterGame();
    Node& petal = LayerManager::sceneLayer().addChild(Node::make<Node>());
    petal.runAction(holiday::swaying());
    // The x axis turns by rotation and skew together, the y axis by rotation alone.
    const struct {
        double at;
        // At 1.6 seconds a rotation of -20 with a skew of 15 gives x = -5 and y = -20.
        float x, y;
    } turns[] = {{0.8, 0, 0}, {1.6, -5, -20}, {2.4, 0, 0}, {3.2, 5, 20}, {4.0, 0, 0}, {4.8, -5, -20}};
    double now = 0;
    for (const auto& turn : turns) {
        advance(turn.at - now);
        now = turn.at;
        EXPECT_NEAR(petal.getRotation() + petal.getSkew(), turn.x, 1.5) << turn.at;
        EXPECT_NEAR(petal.getRotation(), turn.y, 1.5) << turn.at;
    }
}

}  // namespace

}  // namespace flowerEffectTest
