/*
 * Feeds the client hand-written server messages in protobuf text form and checks the model, what
 * the panel shows and the requests it sends. SetUp() switches the event's icon on, as the panel
 * closes without it. open() opens the panel and then delivers ACTS, from which the tabs are made.
 * requests() hands over what was sent since its last call, so tests call it once before a tap to
 * drop earlier traffic.
 */
#include "config/ActIconConstant.h"
#include "features/events/iceSnow/BxActModel.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/hall/EventHall.h"
#include "proto/bingxue.pb.h"
#include "proto/main_ui.pb.h"
#include "support/ClientTest.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelOpener.h"

namespace bxActTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// By `sort` the places are: 1 for id 2 (10), 2 for id 5 (20), 3 for id 1 (30). The tests pass
// these places as `index`, not the ids.
constexpr const char* ACTS =
    "list { id: 1 type: 1 name: '登录' sort: 30 } list { id: 2 type: 2 name: '连充' sort: 10 } "
    "list { id: 5 type: 5 name: '三选一' sort: 20 }";

class BxAct : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 1", int64_t{ActIconConstant::ICON_BXACT}));
        requests();
    }
    static BxActModel& model() { return BxActModel::getInstance(); }
    // Null once the panel is closed, which the last test relies on.
    static EventHall* panel() {
        auto* slot = PanelRegistry::find("BxActPanel");
        return slot ? static_cast<EventHall*>(slot->getNode()) : nullptr;
    }
    // The list is delivered after the opening because the tabs come from the model's signal, and
    // the panel's watch must be in place when it fires.
    void open(const OpenCloseRequest& request = {}) {
        openPanel(EventType::OPEN_CLOSE_BX_ACT_VIEW, request);
        frame();
        deliver<m_bingxue_all_info_toc>(ACTS);
        frame();
    }
    // The cast to a reference throws if "list" is another kind of node, so a wrong page fails the
    // test instead of giving odd rows.
    static const std::vector<ClaimRow>& shownRows() { return dynamic_cast<ClaimList&>(*find("list")).items(); }
};

// Place 4 of three tabs falls back to 1. That is activity 2, whose page asks for its own info,
// hence the request expected at the end.
TEST_F(BxAct, TabsFollowTheirSortAndAPlaceBeyondThemShowsTheFirst) {
    open({.index = 4});
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getSelectedIndex(), 1);
    const Texts shown = texts();
    const auto at = [&](const char* label) { return std::ranges::find(shown, label) - shown.begin(); };
    EXPECT_LT(at("连充"), at("三选一"));
    EXPECT_LT(at("三选一"), at("登录"));
    EXPECT_THAT(requests(), Contains("m_bingxue_lianchong_info_tos"));
}

// Id 9 is in no push and reads as unlit. The empty second push must put out the dot of id 1, as
// the table is replaced and not merged.
TEST_F(BxAct, RedDotsFollowTheLastPush) {
    deliver<m_bingxue_red_point_toc>("list { key: 1 val2: true } list { key: 2 val2: false }");
    EXPECT_TRUE(model().isNoticeAct(1));
    EXPECT_FALSE(model().isNoticeAct(2));
    EXPECT_FALSE(model().isNoticeAct(9));
    EXPECT_TRUE(model().isNotice());
    deliver<m_bingxue_red_point_toc>("");
    EXPECT_FALSE(model().isNotice());
}

// The second reply names only id 7, and the record of id 8 must survive it.
TEST_F(BxAct, RecordsOfOtherActivitiesAreKept) {
    deliver<m_bingxue_wabao_info_toc>("list { id: 8 wabao_times: 3 }");
    deliver<m_bingxue_wabao_info_toc>("list { id: 7 wabao_times: 5 }");
    ASSERT_NE(model().getWabaoinInfo(8), nullptr);
    EXPECT_EQ(model().getWabaoinInfo(8)->wabao_times(), 3);
}

// State 1 comes first by amount (200, 300), then state 0 (100), then state 2. The tier of 50 goes
// last although its amount is the lowest.
TEST_F(BxAct, RechargeChoiceTiersAreSortedClaimableFirst) {
    deliver<m_bingxue_recharge_choose_info_toc>(
        "list { state: 0 pay_limit: 100 } list { state: 1 pay_limit: 300 } "
        "list { state: 2 pay_limit: 50 } list { state: 1 pay_limit: 200 }");
    std::vector<int64_t> limits;
    for (const auto& tier : model().getLeiChongInfo()->list()) limits.push_back(tier.pay_limit());
    EXPECT_THAT(limits, ElementsAre(200, 300, 100, 50));
}

// Days 3 and 5 are claimable, 2 is not reached and 1 is claimed, which gives 3, 5, 2, 1. The
// tapped button belongs to the first row, so the claim must name day 3.
TEST_F(BxAct, LoginRowsOrderTheClaimableFirstAndClaimByTheirDay) {
    open({.index = 3});
    deliver<m_bingxue_denglu_info_toc>(
        "list { id: 1 login_days: 3 data_list { state: 1 login_day: 3 } data_list { state: 0 login_day: 2 } "
        "data_list { state: 2 login_day: 1 } data_list { state: 1 login_day: 5 } }");
    std::vector<int64_t> days;
    for (const ClaimRow& row : shownRows()) days.push_back(row.id);
    EXPECT_THAT(days, ElementsAre(3, 5, 2, 1));
    EXPECT_TRUE(shows("当前已登录：3天"));
    requests();
    tap("立即领取");
    EXPECT_THAT(requests(), ElementsAre("m_bingxue_denglu_receive_tos id: 1 login_day: 3"));
}

// Sorting puts the tier of 100 before the tier of 300, so the first "item2" is gift 22700102 of
// the tier of 100. The button stays disabled until a gift is picked, and again when the pick lies
// in the tier of 300.
TEST_F(BxAct, AChoiceIsClaimedOnlyInAClaimableTier) {
    open({.index = 2});
    deliver<m_bingxue_recharge_choose_info_toc>(
        "total_pay: 120 list { pay_limit: 300 state: 0 items { key: 22700101 val: 1 } } "
        "list { pay_limit: 100 state: 1 items { key: 22700101 val: 1 } items { key: 22700102 val: 1 } }");
    EXPECT_EQ(textOf("total"), "您已累计充值：120/100元") << "the first tier after sorting";
    auto& claim = dynamic_cast<UIButton&>(*find("claim"));
    EXPECT_FALSE(claim.isEnabled());
    tap("item2");
    EXPECT_TRUE(claim.isEnabled());
    requests();
    tap("claim");
    EXPECT_THAT(requests(), ElementsAre("m_bingxue_recharge_choose_fetch_tos pay_limit: 100 fetch_id: 22700102"));
    tap("item1", 2);
    EXPECT_FALSE(claim.isEnabled()) << "a tier not reached";
}

TEST_F(BxAct, AClaimedChoiceStaysPickedInItsTierSortedAnewAndCannotBeClaimedAgain) {
    open({.index = 2});
    deliver<m_bingxue_recharge_choose_info_toc>(
        "total_pay: 120 list { pay_limit: 100 state: 1 items { key: 22700101 val: 1 } items { key: 22700102 val: 1 } } "
        "list { pay_limit: 300 state: 0 items { key: 22700101 val: 1 } items { key: 22700102 val: 1 } }");
    // The reference is used again after the second delivery, so the page must keep the same button
    // when its tiers change.
    auto& claim = dynamic_cast<UIButton&>(*find("claim"));
    tap("item2");
    tap("claim");
    // The claimed tier goes last; the tier that now stands first has not been reached.
    deliver<m_bingxue_recharge_choose_info_toc>(
        "total_pay: 120 list { pay_limit: 100 state: 2 fetch_id: 22700102 items { key: 22700101 val: 1 } "
        "items { key: 22700102 val: 1 } } "
        "list { pay_limit: 300 state: 0 items { key: 22700101 val: 1 } items { key: 22700102 val: 1 } }");
    EXPECT_EQ(textOf("total"), "您已累计充值：120/300元");
    EXPECT_FALSE(claim.isEnabled());
    requests();
    tap("claim");
    EXPECT_THAT(requests(), IsEmpty()) << "no claim of the tier claimed, nor of the one in its old place";
    constexpr std::string_view PICKED = "#common/goodsBjSelected2.png";
    // The second "item2" on the page is now that of the claimed tier of 100; the first belongs to
    // the tier of 300 and must not look picked.
    EXPECT_FALSE(pictureBox(*find("item2", 2), PICKED).empty()) << "the pick follows its tier, now the second";
    EXPECT_TRUE(pictureBox(*find("item2"), PICKED).empty());
}

// Days 1 and 2 have states 2 and 1, so two days are done, whether claimed or not. Each row shows
// that count against its own day without a cap, so the claimed first day reads 2/1.
TEST_F(BxAct, ContinuousRechargeCountsTheDaysDoneOnEveryRow) {
    open({.index = 1});
    deliver<m_bingxue_lianchong_info_toc>(
        "list { id: 2 data_list { day: 1 state: 2 } data_list { day: 2 state: 1 } data_list { day: 3 state: 0 } "
        "data_list { day: 5 state: 0 } data_list { day: 7 state: 0 } }");
    std::vector<int64_t> days;
    std::vector<std::string> progress;
    for (const ClaimRow& row : shownRows()) {
        days.push_back(row.id);
        progress.push_back(row.progress);
    }
    EXPECT_THAT(days, ElementsAre(2, 3, 5, 7, 1));
    EXPECT_THAT(progress,
                ElementsAre("充值天数：2/2", "充值天数：2/3", "充值天数：2/5", "充值天数：2/7", "充值天数：2/1"));
}

TEST_F(BxAct, TheDiggingBoardShowsThePlaceAndTheFirstOnlyWhenThereIsOne) {
    // Opened without open(), as ACTS has no activity of type 4.
    openPanel(EventType::OPEN_CLOSE_BX_ACT_VIEW);
    frame();
    deliver<m_bingxue_all_info_toc>("list { id: 4 type: 4 name: '跨服' sort: 1 }");
    deliver<m_bingxue_kuafuwabao_info_toc>(
        "list { id: 4 rank: 0 first_role { role_name: '甲' sex: 0 } "
        "data_list { rank: 1 role_name: '甲' } }");
    // Rank 0 reads as not placed. The first role has a name here but sex 0, and is then not shown.
    EXPECT_EQ(textOf("myRank"), "我的排名：未上榜");
    EXPECT_FALSE(shows("甲")) << "nobody to show";
    deliver<m_bingxue_kuafuwabao_info_toc>(
        "list { id: 4 rank: 12 first_role { role_name: '甲' sex: 1 category: 1 } "
        "data_list { rank: 2 server_id: 3 } data_list { rank: 1 role_name: '甲' "
        "server_id: 7 wabao_times: 9 } rewards_str_list { min: 1 max: 1 } "
        "rewards_str_list { min: 4 max: 10 } }");
    EXPECT_EQ(textOf("myRank"), "我的排名：12");
    EXPECT_TRUE(shows("第4-10名"));
    // The server names are looked for after this tap. Rank 2 has a server id but no role name, so
    // S3 must stay hidden while S7 shows.
    tap("rank");
    EXPECT_TRUE(shows("S7"));
    EXPECT_FALSE(shows("S3")) << "a place without a player shows no server";
}

TEST_F(BxAct, ThePanelClosesWhenTheEventEnds) {
    open();
    // The same message as in SetUp(), with op_type 2 to switch the icon off.
    deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 2", int64_t{ActIconConstant::ICON_BXACT}));
    // Time runs on before the check, so the panel need not be gone at the moment the message
    // arrives.
    advance(1.5);
    EXPECT_EQ(panel(), nullptr);
}

}  // namespace

}  // namespace bxActTest
