/*
 * Checks which buttons stand in for the icons in an instance, and which way out a confirmed leave
 * takes on each map. Some tests move the role with `world().goTo` and tap through the real buttons
 * and dialog. The others write the map id straight into the global state, call
 * `LeaveRules::leaveCurrentMap` and look at what was requested, passed to a hook or said in a
 * toast.
 */
#include <fmt/format.h>

#include "features/mainScreen/icons/LeaveRules.h"

#include "base/Text.h"
#include "config/ActIconConstant.h"
#include "config/MissionConstant.h"
#include "config/WorldConstants.h"
#include "engine/Node.h"
#include "features/instances/InstanceHooks.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "gallery/Screen.h"
#include "proto/main_ui.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"
#include "tables/mapServerVO.h"

namespace leaveRulesTest {

namespace {

using namespace ActIconConstant;

// The buttons that take the activity icons' place in an instance, and the way out of each kind of map.
class Leaving : public WorldTest {
protected:
    // Delivers the icon switches as a server message, so they take the same path as in play.
    void switchOn(const std::vector<int64_t>& ids) {
        moxproto::m_icon_list_toc list;
        for (const int64_t id : ids) list.add_icon_list(id);
        deliver(list);
    }
};

TEST_F(Leaving, InstanceButtonsTakeTheIconsPlace) {
    world().goTo(640001);
    // The icon is switched on, yet must stay out of sight while the instance's buttons hold its
    // place.
    switchOn({LEI_JI_LIAN_CHONG});
    EXPECT_FALSE(find("domiante") || find("leijilianchong"));
    tap("showIconsBtn");
    EXPECT_TRUE(find("domiante"));
    EXPECT_FALSE(find("leaveBtn"));
    // The event does two things: it swaps the icons for the instance's buttons again, then points
    // at the leave button.
    dispatchEvent<EventType::SHOW_GUIDE_TIP_LEAVE>();
    EXPECT_TRUE(find("leaveBtn") && shows("点击离开"));

    // The change of map must take the tip down, and this map's row has no button that leads back
    // to the icons.
    world().goTo(510005);
    EXPECT_FALSE(find("showIconsBtn") || shows("点击离开"));
    world().goTo(400020);
    EXPECT_TRUE(find("teamButton"));
    EXPECT_FALSE(find("leaveBtn"));
}

TEST_F(Leaving, InstanceButtonsComeBackWithoutALeaveButtonWhereTheMapHasNone) {
    world().goTo(MissionConstant::NEW_FB_ID);
    ASSERT_TRUE(find("showIconsBtn"));
    EXPECT_FALSE(find("leaveBtn"));
    tap("showIconsBtn");
    EXPECT_FALSE(find("showIconsBtn"));
    // Showing the row again must not bring up the leave button that the map rules out.
    tap("foldArrow");
    EXPECT_TRUE(find("showIconsBtn"));
    EXPECT_FALSE(find("leaveBtn")) << "the new player's instance is left by its story";
}

TEST_F(Leaving, LeavingFollowsTheFirstRuleThatApplies) {
    int fallbacks = 0;
    // Replaces whatever rule held this rank. Without `appliesTo` it fits every map, but being the
    // last rank it is reached only when no other rule fits.
    LeaveRules::add(LeaveRank::AnyOther, {.leave = [&fallbacks] { ++fallbacks; }});
    world().goTo(640001);
    tap("leaveBtn");
    // Cancelling must run no rule: the count of 1 after the second, confirmed attempt shows that
    // the first added nothing.
    tap("cancel");
    tap("leaveBtn");
    EXPECT_TRUE(shows("你确定要离开副本么?"));
    tap("confirm");
    EXPECT_EQ(fallbacks, 1);

    // An earlier rule takes this map, so the role arrives in the main city while the fallback's
    // count stays at 1.
    world().goTo(210002);
    tap("leaveBtn");
    tap("confirm");
    EXPECT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID));
    EXPECT_EQ(fallbacks, 1);
}

TEST_F(Leaving, EachKindOfMapHasItsOwnWayOut) {
    leaveServer();
    Texts crossRequests;
    // The cross-server ways out go through these hooks, not through `requests()`, so they are
    // logged apart.
    instanceHooks().m_cross_server_quit_tos = [&](int64_t map) {
        crossRequests.push_back(fmt::format("quit {}", map));
    };
    instanceHooks().m_cross_server_enter_tos = [&](int64_t map, int) {
        crossRequests.push_back(fmt::format("enter {}", map));
    };
    // Each map with the one request that leaving it must make. Map 400024 is the odd one: it is
    // left by entering 400020.
    const std::pair<int64_t, const char*> exits[] = {
        {300008, "quit 300008"},
        {60830, "quit 60830"},
        {310007, "quit 310007"},
        {400020, "quit 400020"},
        {400024, "enter 400020"},
        {300010, "m_copy_quit_tos"},
        {660001, "m_copy_quit_tos"},
        {52103, "m_exp_fb_quit_tos"},
        // Cross-server maps without a rule of their own.
        {12006, "quit 12006"},
        {12004, "quit 12004"},
        {11001, "quit 11001"},
        {10533, "quit 10533"},
    };
    for (const auto& [map, request] : exits) {
        // The result is dropped on purpose: the call clears what earlier steps sent.
        requests();
        gameGlobal().map.mapId = map;
        LeaveRules::leaveCurrentMap();
        // Takes the hook's log if it holds anything, else the plain requests; `exchange` empties
        // the log for the next map.
        EXPECT_EQ(crossRequests.empty() ? requests() : std::exchange(crossRequests, {}), Texts{request}) << map;
    }
}

// Whatever map of the tables the role stands on, a confirmed leave sends something or says why it cannot.
TEST_F(Leaving, EveryMapHasAWayOutThatAnswers) {
    leaveServer();
    int crossRequests = 0;
    instanceHooks().m_cross_server_quit_tos = [&](int64_t) { ++crossRequests; };
    instanceHooks().m_cross_server_enter_tos = [&](int64_t, int) { ++crossRequests; };
    const auto answers = [&](int64_t map) {
        requests();
        crossRequests = 0;
        gameGlobal().map.mapId = map;
        LeaveRules::leaveCurrentMap();
        // Lets a toast raised by the rule come on screen before it is looked for.
        frame();
        const bool answered = !requests().empty() || crossRequests > 0 || !toasts().empty();
        // A toast left standing would count as the next map's answer.
        for (Node* toast : screen::findAll("toast")) toast->removeFromParent();
        return answered;
    };
    // Gathers all the maps without an answer, so that one failure names every one of them.
    Texts silent;
    for (const auto& map : gameconfig::mapServerVO()) {
        if (!answers(map.map_id()))
            silent.push_back(fmt::format("{} {} (kind {})", map.map_id(), map.map_name(), map.is_copy()));
    }
    EXPECT_EQ(text::join(silent, "\n"), "");
    // A map that the tables lack, as a server might name one, is left for the main city.
    EXPECT_TRUE(answers(1));
}

TEST_F(Leaving, TheLeaveButtonLeadsBackToTheSafeCity) {
    // Here the whole way is walked, from the tap to the arrival, not just the request.
    for (const int64_t map : {52103, 810005, 810013, 850003, 890001}) {
        world().goTo(map);
        tap("leaveBtn");
        tap("confirm");
        ASSERT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID)) << map;
    }
    EXPECT_EQ(textOf("mapstate"), "安全");
    world().goTo(100003);
    EXPECT_EQ(textOf("mapstate"), "危险");
}

}  // namespace

}  // namespace leaveRulesTest
