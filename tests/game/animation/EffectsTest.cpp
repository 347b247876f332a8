/*
 * Plays the short-lived things of a fight on a layer and moves the clock by hand with advance:
 * effects, bullets, mounts, afterimages, shaking and the numbers of hits. A test starts something,
 * steps time to just before or after a moment that matters, and looks at what is left in the tree.
 * Most of these nodes remove themselves when done, so they are held by Handle, which turns false
 * once its node is gone, where a plain reference would dangle.
 */
#include "game/animation/Effects.h"

#include "engine/SpriteFrameCache.h"
#include "engine/TexturePage.h"
#include "game/animation/AnimationTest.h"
#include "game/animation/CombatText.h"
#include "game/animation/Figures.h"
#include "runtime/state/DataGlobal.h"
#include "tables/itemVO.h"

namespace effectsTest {

using namespace AnimationManager;

namespace {

class Effects : public AnimationTest {
protected:
    // Lists a number's parts in child order, a sprite by its picture and anything else by its
    // text, so that one list can describe both.
    static Texts piecesOf(Node& number) {
        Texts pieces;
        for (Node* piece : number.getChildren()) {
            const auto* sprite = dynamic_cast<Sprite*>(piece);
            pieces.push_back(sprite ? sprite->getPicture() : piece->getText());
        }
        return pieces;
    }
    /// How far a hit's number has flown when it begins to fade.
    static Vec2 flightOf(const HurtText& hit) {
        Node& number = showHurtEffect(layer(), hit);
        const Vec2 start = number.getPosition();
        advance(0.325);
        const Vec2 way = number.getPosition() - start;
        // Rounded to whole units, so that the flights can be compared exactly in spite of
        // floating-point steps.
        return {std::round(way.x), std::round(way.y)};
    }
};

TEST_F(Effects, LoopOrPlayTheirTimesAndGo) {
    Texts calls;
    const Handle looping = showEffect("1074", layer());
    // One round of 1074 takes 64 ticks, about 1.07 s, so two rounds after the delay of 1 s end at
    // about 3.13 s. The checks stand at 0.9 s, before the start, at 2.9 s, during the second
    // round, and at 3.4 s, after the end. The timeout callback has to come before the end
    // callback.
    const Handle twice = showEffect("1074", layer(),
                                    {.loop = false,
                                     .times = 2,
                                     .delay = 1,
                                     .timeoutCallBack = [&] { calls.push_back("timeout"); },
                                     .endCallBack = [&] { calls.push_back("end"); }});
    advance(0.9);
    EXPECT_FALSE(twice->currentFrame());
    advance(2);
    EXPECT_TRUE(twice && calls.empty());
    advance(0.5);
    EXPECT_FALSE(twice);
    EXPECT_EQ(calls, (Texts{"timeout", "end"}));
    EXPECT_TRUE(looping);
}

TEST_F(Effects, AnEffectsSheetPutsOnItsPageOnlyTheFramesOfTheActionsShownEachAsItIsFirstShown) {
    // A figure's sheet opens the figures' page, which effects join.
    const auto figure = std::make_shared<Texture>("figure.png", 100, 100);
    figure->allowSharing(PagePool::Figures);
    ASSERT_TRUE(figure->getPage());
    showEffect("itemsColor", layer(), {.action = "color7"});
    load();
    const auto& frames = SpriteFrameCache::getInstance();
    // The cache knows the frames of the whole sheet once it is loaded, so both are found here.
    // What differs is whether their pixels have a place on the page, which offsetOf tells.
    const SpriteFrame seven = frames.findFrame("itemsColor/color7_3.png"),
                      three = frames.findFrame("itemsColor/color3_0.png");
    ASSERT_TRUE(seven && three);
    TexturePage* const page = seven.texture->getPage();
    ASSERT_EQ(page, figure->getPage());
    EXPECT_TRUE(page->offsetOf(*seven.texture, seven.rect.origin())) << "a frame of the action shown, not yet drawn";
    EXPECT_FALSE(page->offsetOf(*three.texture, three.rect.origin()));

    showEffect("itemsColor", layer(), {.action = "color3"});
    // Shorter than load, as the sheet is already in and just the new action's frames have to be
    // placed. Those of color7 must keep their place.
    advance(0.05);
    EXPECT_TRUE(page->offsetOf(*three.texture, three.rect.origin()));
    EXPECT_TRUE(page->offsetOf(*seven.texture, seven.rect.origin()));
}

TEST_F(Effects, AnEffectMayTakeItsParentWithIt) {
    const Handle parent = layer().add();
    // Names sheet 0 of skin 1074. With this entry in segCache the effect is shown as skillreplace
    // instead.
    dataGlobal().segCache.insert("effect/10740.pvr.ccz");
    // The callback removes the parent, and with it the very view that is calling. The view must
    // survive its own callback, and the reference to it may not be used after the advance below.
    auto& view = showEffect("1074", *parent, {.loop = false, .timeoutCallBack = [&] { parent->removeFromParent(); }});
    EXPECT_EQ(view.fileName(), "skillreplace");
    advance(2);
    EXPECT_FALSE(parent);
}

TEST_F(Effects, ABulletPointsItsWayAndArrivesOnce) {
    int arrivals = 0;
    const Handle bullet = showBullet2Effect(
        "bullet_fire", layer(), {.from = {300, 0}, .to = {100, 0}, .seconds = 0.5f, .onArrival = [&] { ++arrivals; }});
    // The bullet flies towards smaller x, which is a rotation of 270.
    EXPECT_FLOAT_EQ(bullet->getRotation(), 270);
    // Twice the flight's 0.5 s, so that a second arrival would be counted too.
    advance(1);
    EXPECT_FALSE(bullet);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(Effects, TheMountThatComesIsThatOfTheRidersSex) {
    // Item 5 is a mount with one skin for each sex, in the order of the sexes. Item 9901 exists
    // but has neither the mount flag nor the skins, and item 6 is not in the table, so both are
    // refused.
    config::substitute(gameconfig::itemVO,
                       "typeid,s5picName,isRoleMount,tipsshow2\n5,1240001,1,1240002|1240003\n9901,1240001\n");
    bool seated = false;
    EXPECT_FALSE(mountsOnEffect({.oldmount = 9901}, layer(), {}));
    EXPECT_FALSE(mountsOnEffect({.oldmount = 6}, layer(), {}));
    ASSERT_TRUE(
        mountsOnEffect({.oldmount = 5, .sex = 2, .dir = 3, .position = {100, 500}}, layer(), [&] { seated = true; }));
    // Sex 2 takes the second skin of the list, and the mount carries the skin's name as its node
    // name.
    const Handle mount = layer().findByName("1240003");
    ASSERT_TRUE(mount);
    // No time has passed, so this is where the mount sets out: for direction 3, at an offset of
    // (420, -210) from the rider's position.
    EXPECT_EQ(mount->getPosition(), Vec2(520, 290));
    advance(0.8);
    EXPECT_TRUE(seated && !mount);
}

TEST_F(Effects, ADashLeavesAfterimagesThatFade) {
    auto& figure = layer().addChild(ui::createPlayer(1, 1, {}));
    auto& trail = layer().add();
    load();
    // A dash that ends where it began leaves nothing, while the one from 9 to 5 below leaves four
    // images, one for each step.
    showCanYiEffect(figure, trail, {.from = {3, 3}, .to = {3, 3}});
    EXPECT_EQ(trail.getChildrenCount(), 0);
    showCanYiEffect(figure, trail, {.from = {9, 3}, .to = {5, 3}});
    ASSERT_EQ(trail.getChildrenCount(), 4);
    EXPECT_TRUE(trail.getChildren()[0]->isFlippedX());
    advance(1);
    EXPECT_EQ(trail.getChildrenCount(), 0);
}

TEST_F(Effects, AShakenNodeComesHomeHoweverOftenItIsHit) {
    Node& node = layer().add();
    node.setPosition(10, 20);
    shake(node);
    advance(0.05);
    // Comes while the first shake still has the node displaced. Were that place taken for its
    // home, the node would end beside (10, 20).
    shake(node);
    advance(0.3);
    EXPECT_EQ(node.getPosition(), Vec2(10, 20));
}

// Directions go round in eighths, with 2 to the right and 4 downwards: direction 2 flies (150, 0),
// and 5, down and to the left, (-75, -75). A number told to go straight up ignores its direction.
// The kinds for monsters, the god of war and drifting left have arcs of their own.
TEST_F(Effects, AHitIsPutTogetherByItsKind) {
    const std::string word = "#hwn/baoji.png", minus = "#hwn/monster_jianxuefu.png", plus = "#hwn/jiaxuefu.png";
    const struct {
        HurtText hit;
        // The multiplier puts its pieces between the word and the signed value. In the drifting
        // case, which has no word, the same multiplier adds nothing.
        Texts pieces;
        Vec2 flight;
    } cases[] = {
        {{.prefix = word, .kind = HURT_WORD_ONLY, .value = 7, .dir = 2}, {word}, {150, 0}},
        {{.style = healStyle(), .kind = HURT_MONSTER, .value = 7}, {minus, "7"}, {95, 75}},
        {{.style = healStyle(), .kind = HURT_MONSTER, .value = 7, .straightUp = true, .dir = 4}, {plus, "7"}, {0, 150}},
        {{.kind = HURT_GOD_OF_WAR, .value = 7}, {"7"}, {-95, 75}},
        {{.prefix = word, .style = healStyle(), .value = 7, .dir = 5, .criticalMultiplier = 2},
         {word, "#hwn/di.png", "#hwn/x.png", "2", plus, "7"},
         {-75, -75}},
        {{.style = healStyle(), .kind = HURT_DRIFT_LEFT, .value = 7, .criticalMultiplier = 2}, {plus, "7"}, {-95, 75}},
        {{.picture = word, .value = 7}, {word}, {0, 150}},
    };
    for (const auto& [hit, pieces, flight] : cases) {
        // Each case is shown twice, once for its pieces and once for its flight.
        EXPECT_EQ(piecesOf(showHurtEffect(layer(), hit)), pieces);
        EXPECT_EQ(flightOf(hit), flight) << pieces.front();
    }
    advance(1);
    EXPECT_FALSE(layer().findByName("hurt"));
}

// Successive numbers take successive places in a fan, and the defaulted ones in the loop take
// their turns as well. With one measured, 19 skipped and one more measured, 21 have been shown,
// and the 22nd flies as the first did.
TEST_F(Effects, TheNumbersOfManyHitsFanOutAndComeRound) {
    const HurtText hit{.style = blowStyle(), .value = 1, .hits = 3};
    EXPECT_EQ(flightOf(hit), Vec2(-200, 0));
    for (int skipped = 0; skipped < 19; ++skipped) showHurtEffect(layer(), {});
    EXPECT_EQ(flightOf(hit), Vec2(0, 120));
    EXPECT_EQ(flightOf(hit), Vec2(-200, 0));
}

}  // namespace

}  // namespace effectsTest
