/*
 * Runs one table of map panels through the same round: enter the panel's map, open it, enter that
 * map again, then leave for the main city. Map changes and server messages are fed in directly,
 * and a frame runs before each look at whether the panel is open.
 */
#include <fmt/format.h>
#include <functional>

#include "config/InstanceMaps.h"
#include "proto/answer.pb.h"
#include "proto/cross_server.pb.h"
#include "proto/cross_shenlong.pb.h"
#include "proto/family_zhumo.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"

namespace mapPanelsTest {

using namespace moxproto;

namespace {

constexpr int64_t MAIN_CITY = 100002, QUIZ_MAP = 300001, REALM_TOKEN_MAP = 56011;

using InMapPanels = ClientTest;

/// A panel of one map, what its feature does there to open it (nothing when it comes with the map) and the map it
/// goes with the first move to.
struct Case {
    const char* panel;
    int64_t map;
    // Called for every case, so a panel with nothing to do needs an empty lambda: an empty
    // std::function would throw.
    std::function<void()> open;
};

TEST_F(InMapPanels, EachOpensOnItsMapAndGoesWithTheFirstOtherMap) {
    // Lies ahead of the server's time, so the end and call times sent below have not passed yet.
    const int64_t soon = gameGlobal().serverTime + 60;
    const Case cases[] = {
        {"RealmCopyView", REALM_TOKEN_MAP, [] {}},
        {"FamilyTeamFBInfoView", DEMON_SLAYING_MAP_ID,
         [&] { deliver<m_family_zhumo_enter_toc>(fmt::format("monster_type_id: 1 end_time: {}", soon)); }},
        {"AnswerInfoView", QUIZ_MAP, [this] { deliver<m_answer_info_toc>("my_score: 5"); }},
        {"AnswerView", QUIZ_MAP, [this] { deliver<m_answer_question_toc>("npc_id: 7 question_id: 1"); }},
        {"KuafuBossCopyView", CROSS_BOSS_COPY_MAP_ID, [this] { deliver<m_cross_server_enter_toc>(); }},
        {"CsShenlongCountDownView", CROSS_DRAGON_MAP_ID,
         [&] { deliver<m_cross_shenlong_map_info_toc>(fmt::format("next_monster: 1 next_call_time: {}", soon)); }},
    };
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.panel);
        // Makes the next change a real arrival, also for the two cases in a row that share
        // QUIZ_MAP.
        mapChangedTo(MAIN_CITY);
        mapChangedTo(shown.map);
        shown.open();
        frame();
        EXPECT_TRUE(isOpen(shown.panel));
        // The same map id again, which must not count as leaving.
        mapChangedTo(shown.map);
        frame();
        EXPECT_TRUE(isOpen(shown.panel)) << "a move within the map keeps it";
        mapChangedTo(MAIN_CITY);
        frame();
        EXPECT_FALSE(isOpen(shown.panel));
        requests();
    }
}

}  // namespace

}  // namespace mapPanelsTest
