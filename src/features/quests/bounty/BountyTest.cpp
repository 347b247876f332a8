/*
 * Drives the bounty panel by taps and server messages, then checks the requests it sends and the
 * texts it shows. Each test opens the panel on bounty 85100001 with a chosen status and star
 * count.
 */
#include <fmt/format.h>

#include "config/MissionConstant.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "proto/mission.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "support/ClientTest.h"
#include "support/RoleStates.h"

namespace bountyTest {

using namespace moxproto;
using testing::IsEmpty;

namespace {

class BountyPanel : public ClientTest {
protected:
    // Closes any panel from an earlier round first, so that the loop below gets one built for the
    // new mission.
    void open(int status, int star) {
        closePanel(EventType::OPEN_CLOSE_MISSION_TASK_LOOP_VIEW);
        deliver<m_mission_list_toc>(
            fmt::format("list {{ id: 85100001 current_status: {} max_times: 10 int_list_1: {} }}", status, star));
        openPanel<EventType::OPEN_CLOSE_MISSION_TASK_LOOP_VIEW>(missionModel().getListMission(85100001));
        // Drains the requests recorded so far, leaving only those that later taps cause.
        requests();
    }
};

TEST_F(BountyPanel, AcceptingDependsOnLevelAndStars) {
    // Pairs on both sides of the limits: below level 80 only ten stars pass, and from there on
    // four pass while three ask first.
    const struct {
        int level, star;
        const char* objection;
    } cases[] = {{79, 9, "请将星级刷到最高"}, {79, 10, nullptr}, {90, 4, nullptr}, {90, 3, "星级为3级"}};
    for (const auto& [level, star, objection] : cases) {
        setRole(level);
        open(MissionConstant::STATUS_ACCEPT, star);
        tap("accept");
        EXPECT_EQ(sent<m_mission_do_tos>().size(), objection ? 0u : 1u) << level << ' ' << star;
        if (objection) EXPECT_TRUE(shows(objection));
    }
    // Answers the question still open from the last case, level 90 with three stars.
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_mission_do_tos id: 85100001"});
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(BountyPanel, StarsAreRaisedUpToTenAndACardSkipsTheQuestion) {
    open(MissionConstant::STATUS_ACCEPT, 7);
    EXPECT_TRUE(shows("击杀鸣沙古道任意怪物（0/5）"));
    tap("一键满星");
    EXPECT_EQ(requests(), Texts{"m_mission_star_tos id: 85100001"});
    // A reply for another bounty must leave the reward at that of seven stars.
    deliver<m_mission_star_toc>("id: 85100002 star: 8");
    EXPECT_EQ(textOf("reward"), "钻石：700");
    deliver<m_mission_star_toc>("id: 85100001 star: 10");
    EXPECT_EQ(textOf("reward"), "钻石：1000");
    EXPECT_FALSE(shows("刷新星级"));
    tap("一键满星");
    EXPECT_THAT(requests(), IsEmpty());

    tap("一键完成");
    EXPECT_TRUE(shows("是否消耗100钻石"));
    tap("cancel");
    // With this flag set the same tap sends at once, without the question.
    dataGlobal().month_vip = true;
    tap("一键完成");
    EXPECT_EQ(requests(), Texts{"m_mission_do_tos id: 85100001 option: 6"});
}

TEST_F(BountyPanel, TheMultipleHandInFollowsTheCelebration) {
    setRole(100, 15);
    open(MissionConstant::STATUS_FINISH, 10);
    tap("三倍领取");
    EXPECT_EQ(requests(), Texts{"m_mission_do_tos id: 85100001 option: 4"});
    celebrate();
    // Refills the panel, so that the button picks up the celebration that began after it was
    // built.
    dispatchEvent<EventType::SUCCESS_SWEP_UPDATA_VIEW>();
    tap("五倍领取");
    EXPECT_EQ(requests(), Texts{"m_mission_do_tos id: 85100001 option: 7"});
}

}  // namespace

}  // namespace bountyTest
