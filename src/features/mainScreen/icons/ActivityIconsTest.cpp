/*
 * Runs the real main screen through the Icons fixture and checks what a player would see: which
 * icons stand where, their dots, glows and count-downs, and which panels a tap opens. The tests
 * steer it with server switches, the role's level, added rules and dispatched events, then let
 * time pass with frame or advance before they look. Opened panels are counted through the lists
 * that openings returns, taken before the tap. Several tests measure boxes on screen at different
 * window sizes, so they depend on the layouts and pictures as well as on the code.
 */
#include "features/mainScreen/icons/ActivityIcons.h"

#include <algorithm>
#include <cmath>

#include "base/Containers.h"
#include "config/WorldConstants.h"
#include "config/derived/Icons.h"
#include "devserver/domains/GameMaster.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/IconButton.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "features/mainScreen/icons/MainUIActivityView.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/IconsFixture.h"
#include "tables/activityIcons2.h"
#include "ui/basics/RedPoint.h"
#include "ui/notices/BroadcastMessage.h"
#include "ui/windows/PanelsAhead.h"

namespace activityIconsTest {

namespace {

using namespace ActIconConstant;

TEST_F(Icons, FollowTheServersSwitchesOnEveryFloorAndCloseUp) {
    switchOn({MEI_RI_CHONG_ZHI, RANKMART, JINJIERI, ICON_ZHANLING, ICON_GIFTFASHION});
    EXPECT_EQ(centreOf("domiante"), Vec2(1100, 685));
    EXPECT_EQ(centreOf("speboss"), Vec2(1208, 588));
    EXPECT_EQ(centreOf("jinjieri"), Vec2(1214, 459));
    EXPECT_EQ(centreOf("fashion_mission").y - centreOf("zhanling").y, 68);
    // The icons beside the tracker offer their panels to the room ahead too.
    EXPECT_TRUE(PanelsAhead::offers(EventType::OPEN_CLOSE_ZHANLING_PANEL));
    // Remembered while the recharge icon still stands, so that the last check can show the next
    // icon moving into exactly this place.
    const Vec2 freedPlace = centreOf("dailyrecharge");

    // Each call gives the complete set of switches: whatever the first call turned on and this one
    // leaves out counts as off.
    switchOn({RANKMART});
    for (const char* key : {"dailyrecharge", "jinjieri", "zhanling"}) EXPECT_FALSE(shown(key)) << key;
    // The panel offers follow the icons with the next frame, so one has to pass before the
    // withdrawn offer can be checked.
    frame();
    EXPECT_FALSE(PanelsAhead::offers(EventType::OPEN_CLOSE_ZHANLING_PANEL));
    EXPECT_EQ(centreOf("rankmatch"), freedPlace);
}

// At level 90 the shop stands at 1245. At level 100 a further icon opens in the row above and the
// shop moves 145 to the left, so both the opening and the new arrangement must follow the level
// without a switch.
TEST_F(Icons, OpenWithTheLevel) {
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_level(90); });
    EXPECT_EQ(centreOf("shop"), Vec2(1245, 620));
    EXPECT_FALSE(shown("domiante"));
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_level(100); });
    EXPECT_EQ(centreOf("shop"), Vec2(1100, 620));
    EXPECT_TRUE(shown("domiante"));
}

TEST_F(Icons, ATapOpensThePanelWithItsOptionsAndEndsTheGlowForGood) {
    const auto& sales = openings(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW);
    switchOn({ICON_JIERIFASHIONSELL2});
    EXPECT_TRUE(glows("jierifashionsell2"));
    tap("jierifashionsell2");
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].type, 2);
    EXPECT_EQ(sales[0].iconid, ICON_JIERIFASHIONSELL2);
    // Off and on again: the icon comes back, but the glow that the tap ended must not return with
    // it.
    switchOn({});
    switchOn({ICON_JIERIFASHIONSELL2});
    EXPECT_FALSE(glows("jierifashionsell2"));

    // A glow that comes from a feature's rule is the opposite case. The rule still says true after
    // the tap, so the icon goes on glowing.
    ActivityIcons::add("activity", {.glow = [] { return true; }});
    ActivityIcons::refresh({"activity"});
    tap("activity");
    EXPECT_TRUE(glows("activity"));

    // The room ahead is told the page that a tap opens, from the same value.
    ASSERT_FALSE(PanelsAhead::offers(EventType::OPEN_CLOSE_RECHARGE_VIEW, 2));
    switchOn({TOU_ZI_JI_HUA});
    EXPECT_TRUE(PanelsAhead::offers(EventType::OPEN_CLOSE_RECHARGE_VIEW, 2)) << "the investment fund's tab";
}

TEST_F(Icons, TheSpecialBossTakesATapOnAllOfItselfThoughItReachesIntoTheRowAbove) {
    // The qualifier is needed because the new reference has the same name as the fixture's method
    // and hides it from its own initializer.
    const auto& openings = this->openings(EventType::OPEN_CLOSE_BOSS_ALL_VIEW);
    ASSERT_TRUE(shown("speboss"));
    const Rect box = shown("speboss")->getWorldBox();
    // One tap lands 10 above the lower edge and one 10 below the upper edge, where the icon
    // reaches into the row above. Both must reach this icon and not a neighbour.
    for (const float margin : {10.f, box.height - 10}) {
        Stage::getInstance().tap({box.center().x, box.y + margin});
        frame();
        // The boss hall now covers the icon.
        closePanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW);
    }
    // Closing the panel goes through the same event type, so only the requests that open it are
    // counted.
    EXPECT_EQ(std::ranges::count_if(openings, &OpenCloseRequest::opens), 2);
}

TEST_F(Icons, AFeaturesRuleGivesGateDotAndCountDown) {
    switchOn({MERGE_SERVER_ACTIVITY});
    // The server's switch alone is not enough for this icon: without a gate from a feature it
    // stays closed.
    EXPECT_FALSE(shown("hefuhuodong"));

    bool dot = true;
    // The rule reads dot and end by reference, so the test can change the answers later without
    // adding a second rule. Three seconds show as "000003", two digits each for hours, minutes and
    // seconds.
    int64_t end = gameGlobal().serverTime + 3;
    ActivityIcons::add("hefuhuodong",
                       {.gate = [] { return true; }, .redDot = [&] { return dot; }, .endTime = [&] { return end; }});
    ActivityIcons::refresh({"hefuhuodong"});
    EXPECT_TRUE(hasDot("hefuhuodong"));
    EXPECT_EQ(textOf("countDown"), "000003");

    // No refresh follows, so the running count-down has to ask endTime again by itself. The end
    // now lies 3 + 363600 seconds after the start; some 4 seconds later 100 hours, 59 minutes and
    // 59 seconds are left, which reads 1005959.
    end += 101 * 3600;
    advance(4.5);
    EXPECT_THAT(textOf("countDown"), testing::StartsWith("10059"));
    // A digit more still fits the background, so the count-downs of neighbouring icons do not run together.
    const Rect background = shown("countDown")->getWorldBox();
    for (const Node* digits : shown("countDown")->getChildren())
        EXPECT_TRUE(background.contains(digits->getWorldBox()))
            << digits->getWorldBox().width << " wide in " << background.width;

    dot = false;
    // The end lies one second ahead and 2.5 seconds pass, so the count-down must disappear by
    // itself once its time is over.
    end = gameGlobal().serverTime + 1;
    ActivityIcons::refresh({"hefuhuodong"});
    advance(2.5);
    EXPECT_FALSE(hasDot("hefuhuodong"));
    EXPECT_FALSE(shown("countDown"));
}

TEST_F(Icons, ACountDownStandsClearOfTheIconsOfTheRowBelowWithEverySwitchOn) {
    // Every switch that the local server has, turned on as a developer does, and a count-down under every icon.
    for (const char* name : {
// The included list is expanded with a macro that keeps just the name of each entry, so a new
// switch joins this test without an edit here. The macro is undefined afterwards because a later
// test expands the same list again.
#define ACT_ICON(name, id) #name,
#include "config/ActIcons.inc"
#undef ACT_ICON
         })
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), fmt::format("icon {} on", name)), "") << name;
    const int64_t end = gameGlobal().serverTime + 3600;
    for (const auto& row : gameconfig::activityIcons2()) {
        ActivityIcons::add(row.key(), {.endTime = [end] { return end; }});
        ActivityIcons::refresh({row.key().c_str()});
    }
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        // Slightly more than a second, so that the new window size is laid out and the count-downs
        // have ticked at least once.
        advance(1.1);
        std::vector<const Node*> buttons;
        shown("activityArea")->forEachNode([&buttons](Node& node) {
            if (dynamic_cast<IconButton*>(&node) && node.isShown()) buttons.push_back(&node);
        });
        int countDowns = 0;
        for (const Node* button : buttons) {
            const Node* countDown = button->getChildByName("countDown");
            if (!countDown || !countDown->isShown()) continue;
            ++countDowns;
            for (const Node* other : buttons)
                EXPECT_TRUE(other == button || !countDown->getWorldBox().intersects(other->getWorldBox()))
                    << button->getName() << "'s count-down over " << other->getName() << " at " << width << ": "
                    << countDown->getWorldBox().y << " below " << other->getWorldBox().y + other->getWorldBox().height;
        }
        // Without a lower limit the test would also pass with no count-down on screen, since the
        // loop above would then compare nothing.
        EXPECT_GE(countDowns, 20) << width;
    }
}

TEST_F(Icons, NoIconCountDownOrDotCoversAnotherAtAnyWindowSize) {
    for (const char* name : {
#define ACT_ICON(name, id) #name,
#include "config/ActIcons.inc"
#undef ACT_ICON
         })
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), fmt::format("icon {} on", name)), "") << name;
    // Long enough that every count-down shows its hours in three digits, the widest it gets.
    const int64_t end = gameGlobal().serverTime + 155 * 3600;
    for (const auto& row : gameconfig::activityIcons2()) {
        ActivityIcons::add(row.key(), {.redDot = [] { return true; }, .endTime = [end] { return end; }});
        ActivityIcons::refresh({row.key().c_str()});
    }
    for (const auto& [width, height] : {std::pair{1280, 720}, {960, 540}, {960, 720}, {1600, 720}}) {
        Stage::getInstance().setPixelSize(width, height);
        advance(1.1);
        // One rectangle to compare, be it an icon, its count-down or its dot. The icon pointer
        // names the owner, so that parts of the same icon can be told from strangers.
        struct Part {
            std::string name;
            Rect box;
            const Node* icon;
        };
        std::vector<Part> parts;
        int pictures = 0;
        shown("activityArea")->forEachNode([&parts, &pictures](Node& node) {
            auto* button = dynamic_cast<IconButton*>(&node);
            if (!button || !node.isShown()) return;
            parts.push_back({node.getName(), node.getWorldBox(), &node});
            for (const Node* child : node.getChildren()) {
                if (!child->isShown()) continue;
                if (child->getName() == "countDown") {
                    parts.push_back({node.getName() + "'s count-down", child->getWorldBox(), &node});
                    // No wider than its icon: the count-downs of neighbours stand as far apart as their icons.
                    const Rect own = node.getWorldBox(), below = child->getWorldBox();
                    EXPECT_TRUE(below.x >= own.x - 0.01f && below.x + below.width <= own.x + own.width + 0.01f)
                        << node.getName() << "'s count-down is " << below.width << " wide under " << own.width;
                    // It hangs over the bottom rows of its icon's picture, which hold nothing that it would hide.
                    for (const Node* face : node.getChildren()) {
                        const auto* picture = dynamic_cast<const NineSlice*>(face);
                        // Only the icon's own pictures are examined; the count-down and the dot
                        // are children as well and would be measured against themselves.
                        if (!picture || face == child || dynamic_cast<const RedPoint*>(face)) continue;
                        const SpriteFrame& frame = picture->getSpriteFrame();
                        // In a rotated frame the rows of the texture are not the rows seen on
                        // screen, so the row arithmetic below would look at the wrong pixels.
                        if (!frame || frame.rotated) continue;
                        const Image& pixels = frame.texture->pixelsForPage();
                        if (pixels.width == 0) continue;
                        // Converts screen height into picture rows. A picture of 80 rows drawn 40
                        // high has 2 rows per unit; if the count-down's top edge lies 5 above the
                        // picture's bottom, 10 rows are hidden.
                        const float perPixel = frame.rect.height / face->getWorldBox().height;
                        const int hidden =
                            static_cast<int>(std::round((below.y + below.height - face->getWorldBox().y) * perPixel));
                        int drawn = 0;
                        for (int y = 0; y < hidden; ++y) {
                            // Screen heights count upwards from the bottom, picture rows downwards
                            // from the top. For a frame at y 100 with a height of 80, the lowest
                            // hidden row is 100 + 80 - 1 - 0 = 179, and the next is 178.
                            const int row = static_cast<int>(frame.rect.y + frame.rect.height) - 1 - y;
                            // The fourth channel is the opacity, so each pixel that is not fully
                            // transparent counts as drawn, however faint.
                            for (int x = static_cast<int>(frame.rect.x); x < frame.rect.x + frame.rect.width; ++x)
                                drawn += pixels.at(x, row)[3] > 0;
                        }
                        EXPECT_EQ(drawn, 0) << node.getName() << "'s picture under its count-down";
                        ++pictures;
                    }
                }
                if (dynamic_cast<const RedPoint*>(child))
                    parts.push_back({node.getName() + "'s dot", child->getWorldBox(), &node});
            }
        });
        // These lower limits make sure that enough count-downs, measured pictures and dots were
        // found for the comparisons to mean something.
        EXPECT_GE(std::ranges::count_if(parts, [](const Part& part) { return part.name.ends_with("count-down"); }), 20);
        EXPECT_GE(pictures, 20);
        EXPECT_GE(std::ranges::count_if(parts, [](const Part& part) { return part.name.ends_with("dot"); }), 20);
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j) {
                // A dot and a count-down are meant to lie on their own icon, so only parts of
                // different icons are compared.
                if (parts[i].icon == parts[j].icon) continue;
                const Rect common = parts[i].box.intersection(parts[j].box);
                // Both sides of the overlap must exceed half a unit. Neighbours that touch, or
                // overlap by 0.3 along a whole edge through rounding, are accepted.
                EXPECT_FALSE(common.width > 0.5f && common.height > 0.5f)
                    << parts[i].name << " over " << parts[j].name << " at " << width << " x " << height << " by "
                    << common.width << " x " << common.height;
            }
    }
}

// Opens the icon twice. In the first round the count is still 0 right after opening and becomes 1
// once the delay of two seconds is over. In the second round it is 1 before the wait and must
// still be 1 at the end, although the icon opened anew.
TEST_F(Icons, TheFirstRequestIsSentOncePerRun) {
    int requests = 0;
    ActivityIcons::add("themeActivity1", {.firstRequest = [&requests] { ++requests; }});
    for (int round = 0; round < 2; ++round) {
        switchOn({THEME_ICON_ZHUSHEN});
        EXPECT_EQ(requests, round);
        advance(2.1);
        switchOn({});
    }
    EXPECT_EQ(requests, 1);
}

TEST_F(Icons, TheRewardHallListsItsOpenChildrenExceptOnAReviewServer) {
    // The first tap unfolds the children in place and the tap on a child opens the hall, which
    // makes one opening. With createRole_type set to 1 the same first icon opens the hall
    // directly, which makes the second.
    const auto& hall = openings(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
    ActivityIcons::add("caishen", {.redDot = [] { return true; }});
    tap("rewardsquare");
    advance(0.3);
    EXPECT_TRUE(hasDot("caishen"));
    EXPECT_FALSE(shown("24guaji") || shown("scanQRCode"));
    tap("rewardsquare2");
    EXPECT_EQ(hall.size(), 1u);
    // The hall is taken down before the second half, so that the next tap on the icon is not
    // caught by the open view.
    PanelManager::popView(PanelManager::getViewByViewName("OnlineRewardView"));

    dataGlobal().createRole_type = 1;
    switchOn({});
    EXPECT_FALSE(shown("shop"));
    tap("rewardsquare");
    EXPECT_EQ(hall.size(), 2u);
}

TEST_F(Icons, WithEverySwitchOnAllStayClearOfTheHeadAndCanBeReached) {
    switchOnAll();
    advance(0.3);
    // An x above 400 keeps the leftmost icons and the arrow to the right of the player's head,
    // even with each row at its fullest.
    for (const char* name : {"more1", "more3", "more4", "foldArrow"}) EXPECT_GT(centreOf(name).x, 400) << name;

    // The banner exists only while a message runs, so one is added before its box can be measured
    // against the icons.
    BroadcastMessage::addMsg("公告");
    advance(0.1);
    const Rect banner = shown("broadcastStrip")->getChildren().front()->getWorldBox();
    shown("activityArea")->forEachNode([&](Node& node) {
        if (!dynamic_cast<IconButton*>(&node) || !node.isShown()) return;
        EXPECT_FALSE(node.getWorldBox().intersects(banner)) << node.getName();
    });

    // An icon that found no place in the rows must still be reachable: first the "more1" icon,
    // then the entry in its window.
    const auto& events = openings(EventType::OPEN_CLOSE_BX_ACT_VIEW);
    tap("more1");
    advance(0.3);
    tap("bxactivity");
    EXPECT_EQ(events.size(), 1u);
}

// The window of "更多" goes with its icon when the screen hides for a dialog: it stood on, pointing at nothing, and a
// tap on it opened a panel over the dialog.
TEST_F(Icons, TheWindowOfMoreIconsGoesWhenTheScreenHides) {
    switchOnAll();
    advance(0.3);
    tap("more1");
    advance(0.3);
    // Asserted first, because an empty window here would let the checks after hiding pass without
    // proving anything.
    ASSERT_FALSE(windowIcons().empty());
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_HIDDEN});
    advance(0.3);
    EXPECT_FALSE(shown("more1"));
    EXPECT_THAT(windowIcons(), testing::IsEmpty());
    // Coming back must not bring the window with it. The tap that follows then has to open it at
    // once, which fails if the icon still believes that its window is open.
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
    advance(0.3);
    EXPECT_THAT(windowIcons(), testing::IsEmpty());
    tap("more1");
    advance(0.3);
    EXPECT_FALSE(windowIcons().empty());
}

// On a narrower screen the main screen is drawn smaller, and the window of "更多" with it: its icons keep their size
// beside the pressed one, and the window opens below it, within the screen.
TEST_F(Icons, TheWindowOfMoreIconsIsDrawnAtTheScreensScaleBelowItsIcon) {
    switchOnAll();
    std::optional<float> sizeAtFullWidth;
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        advance(0.3);
        tap("more1");
        advance(0.3);
        const Rect pressed = shown("more1")->getWorldBox(), screen = Stage::getInstance().getVisibleRect();
        Node* window = shown("floatingPanel");
        ASSERT_TRUE(window) << width;
        const Rect box = window->getWorldBox();
        EXPECT_TRUE(screen.contains(box)) << width;
        // Heights grow upwards, so the window lies below the icon when its top is no higher than
        // the icon's lower edge. The next two checks make it reach to both sides of the icon's
        // centre.
        EXPECT_LE(box.top(), pressed.y) << width;
        EXPECT_LT(box.x, pressed.center().x) << width;
        EXPECT_GT(box.right(), pressed.center().x) << width;
        const Node* icon =
            window->findNode([](Node& node) { return dynamic_cast<UIButton*>(&node) && node.isShown(); });
        ASSERT_TRUE(icon) << width;
        // The width of an icon in the window is taken relative to the pressed icon. The first
        // round, at full width, sets the measure, and the narrower screen must give the same ratio
        // within 0.01.
        const float relative = icon->getWorldBox().width / pressed.width;
        if (!sizeAtFullWidth) sizeAtFullWidth = relative;
        EXPECT_NEAR(relative, *sizeAtFullWidth, 0.01f) << width;
        // The window is closed before the next round, so that the tap there opens a new one at the
        // new size.
        ui::closeFloatingWindows();
        advance(0.3);
    }
}

TEST_F(Icons, TheFoldArrowStandsBesideItsRowWithoutCoveringAnIcon) {
    // The city's square is a safe area, where the arrow stands two columns further left.
    dispatchEvent<EventType::NOTIFY_SAFE_AREA>(false);
    switchOnAll();
    for (const bool folded : {false, true}) {
        if (folded) tap("foldArrow");
        advance(0.3);
        const Rect arrow = shown("foldArrow")->getWorldBox();
        // Starts far too large, so the check below also fails if no icon at all is found in the
        // arrow's row.
        float nearest = 1e9f;
        shown("activityArea")->forEachNode([&](Node& node) {
            if (!dynamic_cast<IconButton*>(&node) || !node.isShown()) return;
            const Rect icon = node.getWorldBox();
            EXPECT_FALSE(icon.intersects(arrow)) << node.getName() << (folded ? " folded" : "");
            // An icon belongs to the arrow's row if their centres are less than half an icon's
            // height apart. Just those that begin at or right of the arrow's left edge count, and
            // the gap runs from the arrow's right edge to the icon's left one.
            if (std::abs(icon.center().y - arrow.center().y) < icon.height / 2 && icon.x >= arrow.x)
                nearest = std::min(nearest, icon.x - (arrow.x + arrow.width));
        });
        // Right beside the leftmost icon of its row, not a cell or more apart over the world's names.
        EXPECT_LT(nearest, 72) << (folded ? "folded" : "unfolded");
    }
}

TEST_F(Icons, InASafeAreaTheFoldArrowStandsTwoColumnsFurtherLeft) {
    const auto placedAt = [](bool safe) {
        dispatchEvent<EventType::NOTIFY_SAFE_AREA>(safe);
        // Two taps fold and unfold the row. It ends as it began, but the arrow has been placed
        // anew under the current area setting.
        for (int fold = 0; fold < 2; ++fold) {
            tap("foldArrow");
            advance(0.3);
        }
        return centreOf("foldArrow");
    };
    const Vec2 outside = placedAt(false), inside = placedAt(true);
    // Two columns of 74 each make the 148. The last check goes back outside and expects the first
    // place again, so the shift must not add up.
    EXPECT_FLOAT_EQ(inside.x, outside.x - 148);
    EXPECT_FLOAT_EQ(inside.y, outside.y);
    EXPECT_FLOAT_EQ(placedAt(false).x, outside.x);
}

TEST_F(Icons, FoldingKeepsOnlyTheMarkedOnesAndRefusesAGuide) {
    dispatchEvent<EventType::SHOW_MAINUI_ACTIVITY_GUIDE>({.key = "domiante", .isNeedBg = true});
    tap("foldArrow");
    advance(0.3);
    // Folding takes away the icon that the guide points at, so the guide's dark background has to
    // go with it.
    EXPECT_FALSE(shown("domiante") || shown("blackBg"));
    // The marked icon that remains closes up to the place at the edge where "domiante" stands
    // while the row is unfolded.
    EXPECT_EQ(centreOf("quanminkuafu"), Vec2(1100, 685));
    // The icon is folded away, so the guide would have nothing to point at and must be refused.
    // After unfolding, the same request works, and a tap on the icon ends it.
    dispatchEvent<EventType::SHOW_MAINUI_ACTIVITY_GUIDE>({.key = "domiante"});
    EXPECT_FALSE(shows("点击打开界面"));

    tap("foldArrow");
    advance(0.3);
    dispatchEvent<EventType::SHOW_MAINUI_ACTIVITY_GUIDE>({.key = "domiante", .isNeedBg = true});
    EXPECT_TRUE(shows("点击打开界面") && shown("blackBg"));
    tap("domiante");
    EXPECT_FALSE(shows("点击打开界面") || shown("blackBg"));
}

TEST_F(Icons, TheMonthCardReminderComesInItsLastThreeDays) {
    dataGlobal().month_vip = true;
    // Exactly three days, 259200 seconds, is still too early; one second less brings the reminder.
    // The hook reads the variable by reference, so lowering it and refreshing the icon is enough.
    int64_t secondsLeft = 3 * 86400;
    iconHooks().getYueKaTime = [&] { return gameGlobal().serverTime + secondsLeft; };
    ActivityIcons::refresh({"yueka"});
    EXPECT_FALSE(shows("月卡即将到期"));
    --secondsLeft;
    ActivityIcons::refresh({"yueka"});
    EXPECT_TRUE(shows("月卡即将到期"));

    // The next touch both removes it and does what it would have done.
    const auto& maps = openings(EventType::OPEN_CLOSE_MAP_PANEL);
    // The touch goes to the small map button, away from the reminder: it must remove the reminder
    // and still open the map once.
    const Vec2 onTheMap = centreOf("smallMapBtn");
    Stage::getInstance().touchDown(onTheMap);
    Stage::getInstance().touchUp(onTheMap);
    EXPECT_FALSE(shows("月卡即将到期"));
    EXPECT_EQ(maps.size(), 1u);
}

TEST_F(Icons, TheMiniMapOpensTheMapExceptInAStory) {
    const auto& maps = openings(EventType::OPEN_CLOSE_MAP_PANEL);
    // On this map the tap must give the refusal as a tip and open no panel. The same tap in the
    // main city then shows that the button itself works.
    world().goTo(100004);
    tap("smallMapBtn");
    EXPECT_TRUE(shows("当前为剧情副本，不可打开地图！"));
    EXPECT_TRUE(maps.empty());

    world().goTo(MAIN_CITY_MAP_ID);
    EXPECT_EQ(textOf("mapname"), "霜原城");
    tap("smallMapBtn");
    EXPECT_FALSE(maps.empty());
}

TEST_F(Icons, AGuideIsTakenAwayWithItsBackgroundAndTheMapIsPointedAtOnce) {
    dispatchEvent<EventType::SHOW_MAINUI_ACTIVITY_GUIDE>({.key = "domiante", .isNeedBg = true});
    ASSERT_TRUE(shows("点击打开界面") && shown("blackBg"));
    dispatchEvent<EventType::REMOVE_MAINUI_ACTIVITY_GUIDE>();
    EXPECT_FALSE(shows("点击打开界面") || shown("blackBg"));

    auto* area = dynamic_cast<MainUIActivityView*>(shown("activityArea"));
    ASSERT_TRUE(area);
    // Asked for twice on purpose: the second call must not leave a second pointer beside the
    // first. The count takes in just the visible nodes of that name.
    area->createMapGuideTip();
    area->createMapGuideTip();
    int pointers = 0;
    area->forEachNode([&pointers](Node& node) { pointers += node.getName() == "mapGuide" && node.isVisible(); });
    EXPECT_EQ(pointers, 1);
    area->removeGuideTipAni();
    EXPECT_FALSE(shows("点击打开小地图"));
}

TEST_F(Icons, PushesCloseUpAndTheWarPetRefusesHastyTaps) {
    auto& model = MainUIModel::getInstance();
    int summons = 0;
    model.addPush({PUSH_TYPE_MAIL, [&model] { model.removePush(PUSH_TYPE_MAIL); }});
    // A push of this type may already be there with an action of its own. It is removed first, so
    // that the one which counts the taps takes its place.
    model.removePush(PUSH_TYPE_GOD_OF_WAR);
    model.addPush({PUSH_TYPE_GOD_OF_WAR, [&summons] { ++summons; }});
    model.addPush({PUSH_TYPE_BAG_FULL, [] {}});
    // The strip's slots may change size with the count, so a place is the number of pushes before it.
    const auto placeOf = [](std::string_view push) {
        // Counts the shown pushes further left than the given one. Types 1 to 20 are tried by
        // name, and those that are not on screen are skipped.
        int before = 0;
        for (int type = 1; type <= 20; ++type) {
            const std::string other = "push" + std::to_string(type);
            if (other != push && shown(other) && centreOf(other).x < centreOf(push).x) ++before;
        }
        return before;
    };
    const int mailPlace = placeOf("push1");
    tap("push1");
    // The mail push removes itself when tapped, and the next push must move up into the place that
    // became free.
    EXPECT_EQ(placeOf("push4"), mailPlace);

    // The second tap follows at once and must be refused with a toast, so the action runs a single
    // time.
    tap("push17");
    tap("push17");
    EXPECT_EQ(summons, 1);
    EXPECT_THAT(toasts(), testing::Contains("操作太频繁了，请稍候!"));

    world().goTo(400023);
    // On this map the strip is hidden. A push added meanwhile must not be lost: back in the city
    // the old one shows at once, the new one after its flight.
    EXPECT_FALSE(shown("push4"));
    model.addPush({PUSH_TYPE_GODWAR_FIELD, [] {}});
    world().goTo(MAIN_CITY_MAP_ID);
    EXPECT_TRUE(shown("push4"));
    EXPECT_FALSE(shown("push2"));  // still flying in
    advance(3);
    EXPECT_TRUE(shown("push2"));
}

}  // namespace

}  // namespace activityIconsTest
