/*
 * Drives the celebration panel and its model through messages a server would send, and checks the
 * requests, texts and buttons that come of them. Most tests run on a fixture that switches the
 * celebration on, opens the panel on a chosen tab and delivers that tab's record by hand. The
 * exact request lists work because reading requests() also empties it, so a test reads it once to
 * drop what opening the panel sent. The last test plays against a development server instead, so
 * the records there come from real draws.
 */
#include "config/ActIconConstant.h"
#include "devserver/domains/GameMaster.h"
#include "features/events/celebration/CelebrationModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/role/MultipleReward.h"
#include "game/role/RoleModel.h"
#include "game/util/CelebrationRecords.h"
#include "game/widgets/goods/ClaimList.h"
#include "proto/festival_activity.pb.h"
#include "proto/main_ui.pb.h"
#include "proto/role.pb.h"
#include "proto/system.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/Links.h"
#include "support/WorldTest.h"
#include "tables/jieri_xiaofei_rank.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelOpener.h"

namespace celebrationTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// The order matters more than the types: tests open a tab by its place counted from 1, so index 3
// is type 21 and index 7 is type 20. A tab put in the middle shifts each openOn call after it.
constexpr const char* MENUS =
    "list { type: 22 title: '节日礼包' rule: '每日一次' } list { type: 6 title: '累计充值' } "
    "list { type: 21 title: '寻宝有礼' } list { type: 25 title: '消费排行' } list { type: 27 title: '进阶折扣' } "
    "list { type: 28 title: '消费有礼' } list { type: 20 title: '随机首领' }";

class Celebration : public ClientTest {
protected:
    // Switching the icon on may send requests of its own. They are dropped here so that each test
    // starts with an empty list.
    void SetUp() override {
        ClientTest::SetUp();
        switchIcon(1);
        requests();
    }

    static CelebrationModel& model() { return CelebrationModel::getInstance(); }
    // Status 1 means the celebration runs; 0 and 2 both count as not running.
    void switchIcon(int status) {
        deliver<m_icon_switch_toc>(
            fmt::format("icon_id: {} op_type: {}", int64_t{ActIconConstant::QINGDIAN_ACTIVITY}, status));
    }
    // The panel appears only once the tab list has come, so the list is delivered after the
    // request to open. The page's own request for its record is still waiting in requests()
    // afterwards.
    void openOn(int index) {
        openPanel(EventType::OPEN_CLOSE_CELEBRATION_VIEW, {.index = index});
        deliver<m_festival_activity_config_toc>(MENUS);
        frame();
    }
    // Hands out the list's own rows, not a copy, in the order shown. Read them at once, since the
    // next record may replace them.
    static const std::vector<ClaimRow>& shownRows() { return dynamic_cast<ClaimList&>(*find("list")).items(); }
};

// Both requests to open ask for the tab list, yet its arrival opens one panel, on index 3 of the
// later request.
TEST_F(Celebration, ThePanelWaitsForTheTabsAndOpensOnceWithTheLastRequest) {
    openPanel(EventType::OPEN_CLOSE_CELEBRATION_VIEW, {.index = 1});
    openPanel(EventType::OPEN_CLOSE_CELEBRATION_VIEW, {.index = 3});
    EXPECT_THAT(requests(), ElementsAre("m_festival_activity_config_tos", "m_festival_activity_config_tos"));
    EXPECT_THAT(panels(), Not(Contains("CelebrationView")));
    deliver<m_festival_activity_config_toc>(MENUS);
    EXPECT_THAT(panels(), Contains("CelebrationView").Times(1));
    EXPECT_THAT(requests(), ElementsAre("m_festival_activity_info_tos type: 21")) << "the third tab";

    // The open panel closes by itself some time after the icon goes off, hence the wait before
    // looking.
    switchIcon(0);
    advance(1.5);
    EXPECT_THAT(panels(), Not(Contains("CelebrationView"))) << "the celebration has ended";
}

// getLeftTime gives the moment of the end, not a duration: server time plus the time of the first
// type 22 record. It is 0 until that record comes, and neither another type nor a second type 22
// record changes it.
TEST_F(Celebration, TheEndIsTakenFromTheFirstLoginGiftRecordOnly) {
    EXPECT_EQ(model().getLeftTime(), 0);
    const int64_t now = model().getLeftTime();
    deliver<m_festival_activity_info_toc>("type: 6 time: 100");
    EXPECT_EQ(model().getLeftTime(), now);
    deliver<m_festival_activity_info_toc>("type: 22 time: 3600");
    const int64_t end = model().getLeftTime();
    // A bare duration would equal 3600, so being greater shows that the server time was added.
    EXPECT_GT(end, 3600);
    deliver<m_festival_activity_info_toc>("type: 22 time: 99");
    EXPECT_EQ(model().getLeftTime(), end);
}

// The end may be set once for each server day. A change of day allows one new type 22 record to
// replace it, and the old end stays in force until that record comes.
TEST_F(Celebration, AServerClockMovedToAnotherDayAsksTheEndAgainAndTheIconFollowsIt) {
    deliver<m_festival_activity_info_toc>("type: 22 time: 3600");
    const int64_t firstEnd = model().getLeftTime();
    requests();
    advance(1.5);
    EXPECT_THAT(requests(), Not(Contains("m_festival_activity_info_tos type: 22"))) << "nothing moved";

    // The developer moves the server on by eight days, which its next heartbeat tells: the week told first has passed.
    constexpr int64_t EIGHT_DAYS = 8 * 86400;
    const int64_t before = gameGlobal().serverTime;
    deliver<m_system_heartbeat_toc>(fmt::format("server_time: {}", before + EIGHT_DAYS));
    // Everything below needs the clock to have moved, so the test stops here if the heartbeat was
    // not taken.
    ASSERT_GE(gameGlobal().serverTime, before + EIGHT_DAYS);
    advance(1.5);
    EXPECT_THAT(requests(), Contains("m_festival_activity_info_tos type: 22"));
    EXPECT_EQ(model().getLeftTime(), firstEnd) << "kept until the server tells";
    deliver<m_festival_activity_info_toc>("type: 22 time: 7200");
    EXPECT_EQ(model().getLeftTime(), gameGlobal().serverTime + 7200);
    deliver<m_festival_activity_info_toc>("type: 22 time: 99");
    EXPECT_EQ(model().getLeftTime(), gameGlobal().serverTime + 7200) << "later records of the day do not move it";

    // The day changes again, but with the icon off no end is asked for.
    switchIcon(0);
    deliver<m_system_heartbeat_toc>(fmt::format("server_time: {}", gameGlobal().serverTime + EIGHT_DAYS));
    advance(1.5);
    EXPECT_THAT(requests(), Not(Contains("m_festival_activity_info_tos type: 22"))) << "no celebration runs";
}

// The event carries a list of variants, and only those holding a tab's record are counted. The
// listener copies the type at once and keeps no pointer to the record.
TEST_F(Celebration, ATabsStateReachesItsListenersAsACelebrationRecord) {
    std::vector<int64_t> types;
    listen<EventType::INIT_CELEBRATION_DATA>(this, [&](const std::vector<CelebrationRecord>& records) {
        for (const auto& each : records)
            if (const auto* tab = std::get_if<const m_festival_activity_info_toc*>(&each))
                types.push_back((*tab)->type());
    });
    deliver<m_festival_activity_info_toc>("type: 22 time: 3600");
    EXPECT_THAT(types, ElementsAre(22));
}

// Each notice replaces the whole set, so an empty one puts out the light of type 6.
TEST_F(Celebration, RewardNoticesLightTheTabs) {
    deliver<m_festival_activity_reward_list_toc>("type_list: 6");
    EXPECT_TRUE(model().hasRewardIn(6));
    deliver<m_festival_activity_reward_list_toc>("");
    EXPECT_TRUE(model().getRewardNotice().empty());
}

TEST_F(Celebration, OtherFeaturesAskWhetherItRuns) {
    EXPECT_TRUE(MultipleReward::isCelebration());
    for (const int status : {0, 2}) {
        switchIcon(status);
        EXPECT_FALSE(CelebrationModel::isHaveCeleBrationActivity()) << status;
    }
}

// The offer goes to the lowest stage, then to the least experience, then to the line that comes
// first. In the first case 123 and 124 share stage 3 below 125 at stage 4, and 10 experience beats
// 50.
TEST_F(Celebration, TheAdvancementOfferedIsTheLowestActiveStage) {
    struct Line {
        int64_t type, order, exp;
    };
    // Clears the role's lines before adding, so each call states the full set, and the order given
    // is the order that breaks ties.
    const auto haveLines = [](std::vector<Line> lines) {
        RoleModel::getInstance().setModel([&lines](p_role_detail& role) {
            role.clear_equip_upgrade_infos();
            for (const Line& line : lines) {
                auto& info = *role.add_equip_upgrade_infos();
                info.set_item_type(static_cast<int32_t>(line.type));
                info.set_order(static_cast<int32_t>(line.order));
                info.set_exp(line.exp);
            }
        });
    };
    haveLines({{124, 3, 50}, {123, 3, 10}, {125, 4, 0}});
    ASSERT_TRUE(CelebrationModel::getNowJinJieData());
    EXPECT_EQ(CelebrationModel::getNowJinJieData()->item_type, 123) << "the same stage with less experience";
    haveLines({{124, 3, 10}, {123, 3, 10}});
    EXPECT_EQ(CelebrationModel::getNowJinJieData()->item_type, 124) << "a tie goes to the first in order";
    // None of these lines may be offered: stage 0, stage 17, and type 140 at stage 20.
    haveLines({{124, 0, 0}, {123, 17, 0}, {140, 20, 0}});
    EXPECT_FALSE(CelebrationModel::getNowJinJieData());

    haveLines({{124, 1, 0}});
    openOn(5);
    EXPECT_NE(find("pack"), nullptr);
    EXPECT_TRUE(shows("600钻石")) << "the pack of the mount at stage 1";
    requests();
    tap("buy");
    EXPECT_THAT(requests(), ElementsAre("m_festival_activity_jinjie_buy_tos jinjie_id: 124 jinjie_level: 1"));
    // The record names the same line and stage as the offer, which marks it as bought.
    deliver<m_festival_activity_info_toc>("type: 27 jinjie_id: 124 jinjie_level: 1");
    EXPECT_FALSE(dynamic_cast<UIButton&>(*find("buy")).isEnabled()) << "bought";
}

// 90061 seconds less one is 90060, exactly 1 day, 1 hour and 1 minute. A record of 90060 would
// already show 0 minutes.
TEST_F(Celebration, ATimeShowsDaysHoursAndMinutesOfASecondLess) {
    openOn(1);
    deliver<m_festival_activity_info_toc>("type: 22 time: 90061");
    EXPECT_EQ(textOf("timeLeft"), "剩余 1 天 1 时 1 分");
    deliver<m_festival_activity_info_toc>("type: 6 time: 0");
    EXPECT_EQ(textOf("timeLeft"), "剩余 1 天 1 时 1 分") << "another tab's record";
    deliver<m_festival_activity_info_toc>("type: 22 time: 0");
    EXPECT_EQ(textOf("timeLeft"), "剩余 0 天 0 时 0 分");
}

// A tap on the claim button sends nothing yet but asks about the threefold claim, whose button
// sends ext: 1. Status 2 then swaps the claim button for the stamp.
TEST_F(Celebration, TheFestivalGiftIsClaimedFreeOrThreeTimesOver) {
    openOn(1);
    deliver<m_festival_activity_info_toc>("type: 22 status: 1 rewards { list { key: 22700101 val: 1 } }");
    requests();
    tap("领取奖励");
    EXPECT_TRUE(shows("消耗888钻石可进行3倍领取哦！"));
    tap("3倍领取");
    EXPECT_THAT(requests(), ElementsAre("m_festival_activity_fetch_tos type: 22 id: 1 ext: 1"));
    deliver<m_festival_activity_info_toc>("type: 22 status: 2 rewards { list { key: 22700101 val: 1 } }");
    EXPECT_EQ(find("领取奖励"), nullptr);
    EXPECT_NE(find("stamp"), nullptr);
}

TEST_F(Celebration, TheFestivalBossIsClaimedOnlyOnceItsRecordSaysSo) {
    openOn(7);
    // Held across the records below, so the test relies on the tab updating this button rather
    // than building a new one.
    auto& claim = dynamic_cast<UIButton&>(*find("claim"));
    requests();
    claim.simulateClick();
    EXPECT_THAT(requests(), testing::IsEmpty()) << "before the record";
    // Status 0 keeps the button off, and status 1 turns it on. The id in the claim is the 9 from
    // the record.
    deliver<m_festival_activity_info_toc>("type: 20 ids: 9 status: 0");
    EXPECT_FALSE(claim.isEnabled());
    deliver<m_festival_activity_info_toc>("type: 20 ids: 9 status: 1");
    tap("claim");
    EXPECT_THAT(requests(), ElementsAre("m_festival_activity_fetch_tos type: 20 id: 9"));
    tapLink("转生神殿一层");
    EXPECT_TRUE(shows("是否前往？"));
    for (const char* button : {"cancel", "confirm"})
        EXPECT_FALSE(pictureBox(*find(button), "#common/btn_blue1_1.png").empty()) << button << " is blue";
}

// Row 1 stays on top though only row 2, with status 1, can be claimed; the single claim button
// therefore sends id 2.
TEST_F(Celebration, CumulativeRechargeRowsKeepTheServersOrder) {
    openOn(2);
    deliver<m_festival_activity_info_toc>(
        "type: 6 ids: 1 ids: 2 status: 2 status: 1 conditions: 600 conditions: 3000 "
        "rewards {} rewards {}");
    std::vector<int64_t> ids;
    for (const ClaimRow& row : shownRows()) ids.push_back(row.id);
    EXPECT_THAT(ids, ElementsAre(1, 2));
    requests();
    tap("领取奖励");
    EXPECT_THAT(requests(), ElementsAre("m_festival_activity_fetch_tos type: 6 id: 2"));
}

// The three lists of the record run in parallel, and the condition serves as the row's key. Status
// 1 comes first (30), then 0 (50), then the claimed 2 (10), and the claim sends 30 rather than a
// place in the list.
TEST_F(Celebration, RowsShowTheClaimableFirstAndClaimByTheirOwnKey) {
    openOn(3);
    deliver<m_festival_activity_info_toc>(
        "type: 21 status: 2 status: 0 status: 1 progress: 30 progress: 30 progress: 30 conditions: 10 conditions: 50 "
        "conditions: 30 rewards {} rewards {} rewards {}");
    std::vector<int64_t> keys;
    for (const ClaimRow& row : shownRows()) keys.push_back(row.id);
    EXPECT_THAT(keys, ElementsAre(30, 50, 10));
    requests();
    tap("领取奖励");
    EXPECT_THAT(requests(), ElementsAre("m_festival_activity_fetch_tos type: 21 id: 30"));
}

// Statuses are matched by table id, not by place: id 4 takes the fourth status, 2, and is claimed,
// so id 5 with target 3000 is open and 3000 - 1200 leaves 1800. The table skips id 3 so that the
// two ways of counting differ.
TEST_F(Celebration, TheConsumptionRankingFollowsTheFirstOpenTarget) {
    config::substitute(gameconfig::jieri_xiaofei_rank,
                       "id,type,target,reward_id\n1,1,0,0\n2,1,0,0\n4,2,1000,0\n5,2,3000,0\n");
    openOn(4);
    deliver<m_festival_activity_info_toc>(
        fmt::format("type: 25 consume_total: 1200 status: 0 status: 0 status: 0 status: 2 status: 0 "
                    "list {{ id: 2 role_id: {} name: '<i>我' value: 1200 }}",
                    myRole().role_id()));
    EXPECT_EQ(textOf("remain"), "1800") << "the second target, as the first is claimed";
    EXPECT_EQ(textOf("myRank"), "我的排行：1200");
    // A player's name is shown letter by letter, so markup in it is not read as markup.
    EXPECT_TRUE(shows("<i>我"));
    EXPECT_TRUE(shows("虚以待位"));
    EXPECT_EQ(textOf("total"), "累计消费：1200钻石");
}

class CelebrationWorld : public WorldTest {};

/// The veteran has drawn 30 times this week, the row of ten claimed. The rows' go button opens the treasure hunt over
/// the celebration, which stays open: the draws made there show in its rows as they are made.
TEST_F(CelebrationWorld, TheTreasureRowsFollowTheDrawsOfTheHuntThatTheirButtonOpensOverThem) {
    // A place in the development server's own tab list, which differs from MENUS, where the
    // treasure rows are third.
    constexpr int TREASURE_GIFTS_TAB = 6;
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "give 20000401 10"), "");
    openPanel(EventType::OPEN_CLOSE_CELEBRATION_VIEW, {.index = TREASURE_GIFTS_TAB});
    settle();
    // Finds the panel and list anew on each call and returns copied texts, so the result is a
    // snapshot that later draws can't change.
    const auto shown = [] {
        std::vector<std::string> rows;
        Node* list = PanelRegistry::find("CelebrationView")->getNode()->findByName("list");
        for (const ClaimRow& row : dynamic_cast<ClaimList&>(*list).items())
            rows.push_back(row.title.str() + " " + row.progress);
        return rows;
    };
    // The claimable row leads, then the unfinished one, then the claimed one. Progress is not
    // capped at the target, hence 30/10.
    EXPECT_THAT(shown(), ElementsAre("寻宝30次 进度：30/30", "寻宝50次 进度：30/50", "寻宝10次 进度：30/10"));

    tap("前往探宝");
    settle();
    ASSERT_TRUE(isOpen("FindTreasurePanel"));
    tap("draw2");  // ten draws
    settle();
    EXPECT_TRUE(isOpen("CelebrationView"));
    // Ten draws raise each count from 30 to 40 without the tab being chosen again; 40 is still
    // short of 50, so the order holds.
    EXPECT_THAT(shown(), ElementsAre("寻宝30次 进度：40/30", "寻宝50次 进度：40/50", "寻宝10次 进度：40/10"));
}

}  // namespace

}  // namespace celebrationTest
