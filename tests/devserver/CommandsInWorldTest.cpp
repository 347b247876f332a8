#include "config/ActIconConstant.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Web.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/recharge/RechargeModel.h"
#include "game/role/RoleModel.h"
#include "proto/family.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/WorldTest.h"
#include "ui/controls/EditBox.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace commandsInWorldTest {

namespace {

using namespace testing;
using namespace ActIconConstant;

/// The game against the local server in its first day, with the command panel open.
class CommandsInWorld : public WorldTest {
protected:
    void SetUp() override {
        startWorld({.openingDay = 1});
        enterWorld();
        gameGlobal().isDebug = true;
        openPanel(EventType::OPEN_CLOSE_CMD_VIEW);
    }

    /// Types the line into the command panel and sends it.
    static void command(const char* line) {
        dynamic_cast<EditBox&>(*find("line")).setString(line);
        tap("runLine");
        settle();
        // The server tells of today's recharge gifts after a recharge or a new day, which opens them over the panel.
        closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    }
    static bool isOn(Id icon) { return MainUIModel::getInstance().isIconOn(icon); }
};

TEST_F(CommandsInWorld, MovingTheServerDayFromOneToEightEndsTheFirstWeeksEvents) {
    EXPECT_EQ(GameUtil::getFewDaysAfterOpenSever(), 1);
    EXPECT_TRUE(isOn(SEVENDAY_ACTIVITY));
    EXPECT_TRUE(isOn(SERVER_OPEN_ACTIVITY));
    EXPECT_FALSE(isOn(MERGE_SERVER_ACTIVITY));

    command("day 7");
    EXPECT_TRUE(isOn(SERVER_OPEN_ACTIVITY));
    command("day 8");
    EXPECT_EQ(GameUtil::getFewDaysAfterOpenSever(), 8);
    EXPECT_FALSE(isOn(SEVENDAY_ACTIVITY));
    // The sample has a race of day 8, which the new server's week no longer shows.
    EXPECT_FALSE(isOn(SERVER_OPEN_ACTIVITY));
    command("day 9");
    EXPECT_TRUE(isOn(OPEN_SERVER_PACKAGE));

    command("merge on");
    EXPECT_TRUE(gameGlobal().isMerge);
    EXPECT_TRUE(isOn(MERGE_SERVER_ACTIVITY));
}

// Only the role's hand-over tells the client where the days count from: a client in the game across a merge is handed
// its role again, and counts from the merge at once, in the world as it was; so too when the clock crosses the
// merge's day either way.
TEST_F(CommandsInWorld, AClientInTheGameCountsItsDaysFromAMergeAtOnce) {
    int entries = 0;
    listen<EventType::GAME_ENTER>(this, [&] { ++entries; });
    command("day 9");
    const int64_t map = gameGlobal().map.mapId;
    const int64_t gold = myRole().gold();
    command("merge on");
    EXPECT_EQ(GameUtil::getFewDaysAfterOpenSever(), 1) << "the merge's day is the first";
    command("day 11");
    EXPECT_EQ(GameUtil::getFewDaysAfterOpenSever(), 3);
    command("day 5");
    EXPECT_EQ(GameUtil::getFewDaysAfterOpenSever(), 5) << "before the merge the days count from the opening";
    command("day 9");
    EXPECT_EQ(GameUtil::getFewDaysAfterOpenSever(), 1);
    command("merge off");
    EXPECT_EQ(GameUtil::getFewDaysAfterOpenSever(), 9);

    EXPECT_EQ(gameGlobal().map.mapId, map);
    EXPECT_EQ(myRole().gold(), gold);
    EXPECT_TRUE(find("line")) << "the command panel stays open";
    EXPECT_EQ(entries, 4) << "each hand-over (not the day within the merge) enters the world anew, as a relogin does";
}

TEST_F(CommandsInWorld, AMergeTakesTheNewServersFirstWeekAwayAndAnUnmergeBringsItBack) {
    command("merge on");
    for (const int day : {1, 4, 7}) {
        command(fmt::format("day {}", day).c_str());
        EXPECT_FALSE(isOn(SERVER_OPEN_ACTIVITY)) << day << ": its panel says only that it has ended";
        EXPECT_FALSE(isOn(SEVENDAY_ACTIVITY)) << day << ": the goals are a new server's";
        EXPECT_EQ(find("qirimubiao"), nullptr) << day;
    }
    command("merge off");
    EXPECT_TRUE(isOn(SERVER_OPEN_ACTIVITY));
    EXPECT_TRUE(isOn(SEVENDAY_ACTIVITY));
    EXPECT_NE(find("qirimubiao"), nullptr) << "7日目标 on the new server's seventh day";
}

// The champion that the login screen shows is a guild of the world as it stands: the one with the most members, under
// its own leader.
TEST_F(CommandsInWorld, TheLoginScreensChampionIsTheLargestGuildInPlayWithItsLeader) {
    const auto champion = [this] {
        auto& web = domain<devserver::Web>();
        return nlohmann::json::parse(web.fetch(web.origin() + "/api/get_familylol_champion.php?platform=debug").body);
    };
    command("day 10");
    EXPECT_EQ(champion()["is_show"], 0) << "no guild yet";

    // The guild list brings the world's two guilds of others, the larger of two members.
    send::m_family_list_tos(1, 10);
    settle();
    const auto others = champion();
    EXPECT_EQ(others["is_show"], 1);
    EXPECT_EQ(others["family_name"], "霜原烬社");
    EXPECT_NE(others["role_name"], devserver::Roles::of(player()).base().role_name());

    command("guild");
    const auto& role = devserver::Roles::of(player());
    const auto crowned = champion();
    EXPECT_EQ(crowned["family_name"], role.base().family_name()) << "its four members outnumber the others";
    EXPECT_EQ(crowned["role_name"], role.base().role_name());
    EXPECT_EQ(crowned["cate"], role.attr().category());
}

TEST_F(CommandsInWorld, ARechargeOfOneHundredReachesEveryRechargeFeature) {
    const int64_t gold = myRole().gold();
    command("recharge 100");
    EXPECT_EQ(myRole().gold(), gold + 100 * 5000);
    EXPECT_EQ(myRole().super_vip_level(), 3);
    const moxproto::p_recharge_info& recharged = RechargeModel::getInstance().getRechargeData();
    EXPECT_EQ(recharged.today_pay_money(), 100);
    EXPECT_EQ(recharged.total_pay_gold(), 500000);
    EXPECT_EQ(player().daily(devserver::Payments::RECHARGED_MONEY), 100);
    EXPECT_EQ(player().counters[devserver::Payments::RECHARGED_GOLD], 500000);

    command("spend 200000");
    EXPECT_EQ(myRole().gold(), gold + 300000);
    EXPECT_EQ(player().daily(devserver::Payments::SPENT_GOLD), 200000);
    command("monthcard 2");
    EXPECT_TRUE(dataGlobal().month_vip);
    EXPECT_EQ(dataGlobal().month_vip_lv, 2);
    command("vip 6");
    EXPECT_EQ(myRole().vip_level(), 6);
}

}  // namespace

}  // namespace commandsInWorldTest
