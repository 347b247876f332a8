#include "proto/team_boss.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"

using namespace moxproto;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

class TeamBoss : public ClientTest {
protected:
    /// Offers 1011036 (roll 1) and then 6402004 (roll 2), for `seconds`.
    void offer(int seconds = 120) {
        deliver<m_team_boss_roll_info_toc>(
            fmt::format("end_time: {} roll_info {{ id: 1 typeid: 1011036 }} roll_info {{ id: 2 typeid: 6402004 }}",
                        gameGlobal().serverTime + seconds));
    }
    static bool rolling() { return find("dice") != nullptr; }
};

TEST_F(TeamBoss, EachDropIsRolledForOrPassedUntilNoneIsLeft) {
    offer();
    ASSERT_TRUE(rolling());
    const std::string first = textOf("name");
    tap("dice");
    tap("dice");
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_roll_tos id: 1 type: 1", "m_team_boss_roll_tos id: 1 type: 1"));
    EXPECT_EQ(textOf("name"), first) << "a roll waits for the server";

    deliver<m_team_boss_roll_finish_toc>("id: 1");
    EXPECT_NE(textOf("name"), first);
    deliver<m_team_boss_roll_toc>("type: 2 id: 1");
    EXPECT_THAT(toasts(), Contains("你放弃了摇骰子机会"));
    EXPECT_TRUE(rolling()) << "a pass of an item gone restarts the current one";

    tap("closeBtn");
    tap("确定");
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_roll_tos id: 2 type: 2"));
    EXPECT_FALSE(rolling()) << "the last item is finished";
}

TEST_F(TeamBoss, TheBarRunsOutIntoThePromptWhichHoldsTheEnd) {
    offer(40);
    advance(31.5);
    EXPECT_FALSE(shows("是否放弃本次摇色子?"));
    advance(1);
    EXPECT_TRUE(shows("是否放弃本次摇色子?"));
    advance(10);
    EXPECT_TRUE(rolling()) << "the end waits while the prompt does";
    tap("取消");
    advance(10);
    EXPECT_TRUE(rolling()) << "the count stays stopped until the next item";
    deliver<m_team_boss_roll_finish_toc>("id: 1");
    advance(1.1);
    EXPECT_FALSE(rolling()) << "the next item finds the end passed";
}

TEST_F(TeamBoss, ANewRollReplacesTheItemsAndAnEmptyOneCloses) {
    offer();
    deliver<m_team_boss_roll_info_toc>(
        fmt::format("end_time: {} roll_info {{ id: 9 typeid: 6402004 }}", gameGlobal().serverTime + 60));
    deliver<m_team_boss_roll_finish_toc>("id: 9");
    EXPECT_FALSE(rolling());
    EXPECT_THAT(requests(), IsEmpty());

    deliver<m_team_boss_roll_info_toc>(fmt::format("end_time: {}", gameGlobal().serverTime + 60));
    EXPECT_FALSE(rolling());
}

}  // namespace
