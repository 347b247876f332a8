#include <map>

#include "config/InstanceMaps.h"
#include "devserver/domains/Instances.h"
#include "engine/Stage.h"
#include "features/instances/runtime/BossController.h"
#include "features/instances/runtime/BossModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/broadcast.pb.h"
#include "proto/world_boss_fb.pb.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/screen/LayerManager.h"
#include "support/FloatingWindowsFixture.h"
#include "ui/controls/UIButton.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/notices/BroadcastMessage.h"

namespace pushStripTest {

using namespace moxproto;
using namespace floatingWindows;

namespace {

TEST_F(FloatingWindows, APushFliesInOnlyOnceItsStripIsSeen) {
    // A part that keeps the whole screen clear: the strip waits unseen, and the war field's push, new in the main city,
    // owes its flight from the icon 称霸天下. Before, it flew across the icons (over 灵戒) to where nothing was seen.
    // (Every push in two rows now finds room beside the gift and the banners, which left a row of them none.)
    showAt(1280);
    const Rect whole = Stage::getInstance().getVisibleRect();
    Node& cover = LayerManager::uiLayer().add();
    cover.setContentSize(whole.size());
    cover.setPosition(whole.origin());
    ScreenRoom::getInstance().hold(cover, {.rank = RoomRank::Side, .keepsItsPlace = true});
    addEveryPush();
    const Node& strip = *screen().findByName("pushStrip");
    const auto flight = [] { return LayerManager::topLayer().getChildByName("pushFlight"); };
    for (int step = 0; step < 60; ++step) {
        advance(0.05);
        ASSERT_FALSE(strip.isShown()) << step;
        EXPECT_FALSE(flight()) << step;
    }
    cover.removeFromParent();
    ScreenRoom::getInstance().moved();
    bool flown = false;
    for (int step = 0; step < 60; ++step) {
        advance(0.05);
        if (!flight()) continue;
        flown = true;
        EXPECT_TRUE(strip.isShown()) << step;
    }
    EXPECT_TRUE(flown);
    EXPECT_TRUE(screen().findByName("push" + std::to_string(PUSH_TYPE_GODWAR_FIELD))->isShown());
    expectNoOverlap(1280);
}

TEST_F(FloatingWindows, EveryPushShowsWhileNoBannerDoesAndMakesWayForOneThatComes) {
    // Every push on the strip: at 960 its one row found no room before, since the banners' rows were kept with no
    // banner shown and left 52 px of the 55 that it is tall.
    addEveryPush();
    Node& strip = *screen().findByName("pushStrip");
    // Of the pushes that are not kept back themselves (the war field's, until its flight in the main city).
    const auto everyPushShows = [&strip] {
        int pushes = 0, shown = 0;
        strip.forEachNode([&](Node& node) {
            if (!dynamic_cast<UIButton*>(&node) || !node.isVisible()) return;
            ++pushes;
            shown += node.isShown();
        });
        return pushes > 5 && shown == pushes;
    };
    for (const int width : WIDTHS) {
        showAt(width);
        EXPECT_TRUE(everyPushShows()) << width;
        expectNoOverlap(width);

        // The banners take their rows back, and the pushes stand aside or wait unseen; once the banners are over,
        // the pushes are back.
        BroadcastMessage::addMsg("全服公告：世界首领已刷新", 3);
        BroadcastMessageVer::addMsg("恭喜玩家获得神装");
        for (int step = 0; step < 10; ++step) {
            advance(0.2);
            const auto seen = expectNoOverlap(width);
            EXPECT_TRUE(seen.contains("broadcastStrip") && seen.contains("broadcastBox")) << width << " " << step;
        }
        advance(3);
        EXPECT_FALSE(BroadcastMessage::shows() || BroadcastMessageVer::shows()) << width;
        EXPECT_TRUE(everyPushShows()) << width << ", after the banners";
        expectNoOverlap(width);
    }
}

TEST_F(FloatingWindows, ThePushStripStandsClearOfTheOwnRoleInTheCity) {
    // The strip's home lies left of the chat box, below the toasts' lane where the screen has room for it; at 1280
    // there is none, and it rises beside the role. Before, it rose from the lane onto the role's figure.
    for (const int width : {1280, 960}) {
        showAt(width);
        const MyPlayer& me = ElementsManager::getMyPlayer();
        const Rect figure = me.getWorldTransform().bounds(me.bodyBox());
        const Node& strip = *screen().findByName("pushStrip");
        ASSERT_TRUE(strip.isShown()) << width;
        EXPECT_FALSE(strip.getWorldBox().intersects(figure)) << width;
        for (const Shown& push : floatingWindows())
            EXPECT_FALSE(push.box.intersects(figure)) << width << ": " << push.name;
    }
}

TEST_F(FloatingWindows, AnyNumberOfPushesStaysAtItsHomeBesideTheJoystickAndClearOfTheRole) {
    // The strip lays its pushes out in the home's room between the joystick and the toasts' lane, below the tracker
    // and the left buttons (at 960 below the lane or beside it, at 1600 up to the lane at x 590): three in a row at
    // full size, four a little smaller, more in two rows. Before, it was one row of full slots, and four or more rose
    // beside the role (256 px against a gap of 220), ten over it; at 1600 the room stayed 220 wide, so ten were as
    // small there as at 1280.
    struct Case {
        const char* what;
        std::function<void()> change;
        size_t pushes;
    };
    const Case cases[] = {
        {"three", [] { MainUIModel::getInstance().removePush(PUSH_TYPE_MAIL); }, 3},
        {"four", [] { MainUIModel::getInstance().addPush({.type = PUSH_TYPE_MAIL, .callback = [] {}}); }, 4},
        {"six",
         [] {
             for (const int type : {PUSH_TYPE_TEAM_SUMMON, PUSH_TYPE_FAMILY_SUMMON})
                 MainUIModel::getInstance().addPush({.type = type, .callback = [] {}});
         },
         6},
        {"all", [] { addEveryPush(); }, 10},
    };
    for (const Case& each : cases) {
        each.change();
        std::map<int, float> slot;
        for (const int width : {1280, 960, 1600}) {
            SCOPED_TRACE(fmt::format("{} pushes at {}", each.what, width));
            showAt(width);
            Node& strip = *screen().findByName("pushStrip");
            ASSERT_TRUE(strip.isShown());
            size_t pushes = 0;
            strip.forEachNode([&](Node& node) { pushes += dynamic_cast<UIButton*>(&node) != nullptr; });
            EXPECT_EQ(pushes, each.pushes);
            // Its home, by its bottom left corner, right of the joystick's box and above the chat box's buttons, and
            // what it shows within the home's room.
            const float scale = std::min(1.f, static_cast<float>(width) / 1280);
            const Rect room(210 * scale, 140 * scale, (width > 1280 ? 380 : 220) * scale, 120 * scale);
            EXPECT_NEAR(strip.getWorldBox().x, room.x, 1);
            EXPECT_NEAR(strip.getWorldBox().y, room.y, 1);
            const MyPlayer& me = ElementsManager::getMyPlayer();
            const Rect figure = me.getWorldTransform().bounds(me.bodyBox());
            for (const Shown& push : floatingWindows()) {
                if (!push.name.starts_with("push")) continue;
                EXPECT_TRUE(room.grown(1).contains(push.box)) << push.name;
                EXPECT_FALSE(push.box.intersects(figure)) << push.name;
                slot[width] = push.box.width;
            }
            expectNoOverlap(width);
        }
        // The wider room lets more than three stand larger than at 1280, and three at full size still.
        if (each.pushes > 3) EXPECT_GT(slot[1600], slot[1280] + 1) << each.what;
        if (each.pushes <= 3) EXPECT_NEAR(slot[1600], slot[1280], 1) << each.what;
    }
}

TEST_F(FloatingWindows, ThePushesKeepClearOfTheSidePanelsOfABossMapAndOfAnInstance) {
    // Before, the pushes stood over the lowest lines of a side panel (the rabbit god's is the tallest of an
    // instance's), and at 960 the panel, drawn at full size, lay over the buttons beside it.
    addEveryPush();
    const auto expectClearOf = [](const char* name, bool inItsMap) {
        for (const int width : {1280, 960}) {
            showAt(width);
            const Node* side = panel(name);
            ASSERT_TRUE(side && side->isShown()) << name << " " << width;
            const auto windows = floatingWindows();
            EXPECT_TRUE(
                std::ranges::any_of(windows, [](const Shown& window) { return window.name.starts_with("push"); }))
                << name << " " << width;
            for (const Shown& window : windows)
                EXPECT_FALSE(window.box.intersects(side->getWorldBox())) << name << " " << width << ": " << window.name;
            // Drawn smaller with the screen's parts at 960, it stays clear of the buttons beside it; in the city,
            // where the test shows the boss map's panel, the tracker stands there as well.
            if (!inItsMap) continue;
            for (const Shown& part : fixedParts())
                EXPECT_FALSE(part.box.intersects(side->getWorldBox())) << name << " " << width << ": " << part.name;
        }
    };
    BossController::getInstance().showBossView(BossStyle::WORLD_BOSS);
    deliver<m_world_boss_fb_info_toc>(
        "monster_statistic { typeid: 83100101 monster_name: '甲' cur_num: 1 max_num: 1 }");
    advance(0.6);
    expectClearOf("BossView", false);
    closePanel(EventType::OPEN_CLOSE_BOSS_VIEW);

    domain<devserver::Instances>().enter(player(), HOLIDAY_RABBIT_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(HOLIDAY_RABBIT_MAP_ID));
    settle();
    expectClearOf("TuYeBossInfoView", true);
}

}  // namespace

}  // namespace pushStripTest
