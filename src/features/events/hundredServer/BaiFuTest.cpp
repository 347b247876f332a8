/*
 * Tests the hundred-server event at two levels. The first group feeds written server messages to
 * the client and looks at the model, the texts on screen, the tips and the requests sent. The
 * second group plays against the development server, where game master commands recharge, spend
 * and change the day, so that amounts and states come from the server's own rules. In both,
 * requests() and the recorded draws gather over time, so a test often empties them before the step
 * it wants to measure.
 */
#include <map>

#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "features/events/hundredServer/BaiFuChouJiangView.h"
#include "features/events/hundredServer/BaiFuEvents.h"
#include "features/events/hundredServer/BaiFuModel.h"
#include "features/events/hundredServer/BaiFuView.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/hall/EventHall.h"
#include "proto/bf.pb.h"
#include "proto/bf.send.h"
#include "proto/ranking.pb.h"
#include "runtime/util/Dates.h"
#include "support/ClientTest.h"
#include "support/Glyphs.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"

namespace baiFuTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Only the login gift carries rules, which the tests of the rules text rely on. The order also
// matters: a menu's type is not its place, as type 5 stands second.
constexpr const char* MENUS =
    "menu_list { typeid: 1 name: '登录有礼' desc: '每日登录' } "
    "menu_list { typeid: 5 name: '百服巨兽' } menu_list { typeid: 9 name: '累计充值' } "
    "menu_list { typeid: 10 name: '幸运抽奖' } menu_list { typeid: 11 name: '消费排行' } "
    "menu_list { typeid: 12 name: '连续充值' } menu_list { typeid: 15 name: '热卖商品' }";

// A client without a world: everything the event knows here was delivered by the test.
class BaiFu : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        deliver<m_bf_menu_info_toc>(MENUS);
        // Only the lottery gets a period. It lasts 604799 seconds, which is seven days less one
        // second, so its end still falls on the seventh day.
        deliver<m_bf_time_toc>(
            "icon_type: 1 bf_info { id: 10 start_time: 1715702400 end_time: 1716307199 is_open: true }");
        // Empties the list of requests sent so far, so that a test sees only its own.
        requests();
    }

    static BaiFuModel& model() { return BaiFuModel::getInstance(); }
    static BaiFuView* hall() {
        auto* slot = PanelRegistry::find("BaiFuView");
        // Null when the panel was never registered and also when it is registered but not open.
        return slot ? static_cast<BaiFuView*>(slot->getNode()) : nullptr;
    }
    static const std::vector<ClaimRow>& shownRows() { return dynamic_cast<ClaimList&>(*find("list")).items(); }
    void openHall(const OpenCloseRequest& request = {}) {
        openPanel(EventType::OPEN_CLOSE_BAIFU_VIEW, request);
        frame();
    }
    /// The red dots shown anywhere in the hall: it shows none, whatever waits to be claimed.
    static int redPointsShown(const Node& node) {
        // A hidden node hides all that is under it, so its children are not looked at.
        if (!node.isVisible()) return 0;
        int shown = dynamic_cast<const RedPoint*>(&node) ? 1 : 0;
        for (const Node* child : node.getChildren()) shown += redPointsShown(*child);
        return shown;
    }
};

TEST_F(BaiFu, TheThemeNamesTheIconAndTheTitle) {
    // Theme 20 brings a name and a picture of its own, theme 21 comes out with both defaults, and
    // theme 1 has its own name over the same picture as the default.
    const std::tuple<std::string, std::string, std::string> themes[] = {
        {"icon_type: 20", "节日狂欢", "mainui_baifu19.png"},
        {"icon_type: 21", "百服活动", "mainui_baifu.png"},
        {"", "百服活动", "mainui_baifu.png"},  // no theme is 0, which has no row
        {"icon_type: 1", "鸿虎旺福", "mainui_baifu.png"},
    };
    for (const auto& [push, name, icon] : themes) {
        deliver<m_bf_time_toc>(push);
        EXPECT_EQ(model().getOpenName(), name) << push;
        EXPECT_EQ(model().getOpenIcon(), icon) << push;
        EXPECT_EQ(ActivityIcons::ruleOf("activityBaifu").picture(), "#mainui/" + icon) << "the main-screen icon";
    }
}

TEST_F(BaiFu, TheEventRunsWhileAnyMenuOfTheLastPushRuns) {
    EXPECT_TRUE(model().isBaiFuOpen());
    // Both records have id 10: the model keeps the second, hence the start time of 5, while the
    // first has already marked the event as running.
    deliver<m_bf_time_toc>("bf_info { id: 10 is_open: true } bf_info { id: 10 start_time: 5 is_open: false }");
    EXPECT_TRUE(model().isBaiFuOpen()) << "a record that ran counts, though a later one replaces it";
    ASSERT_NE(model().getBaiFuTimeInfoById(10), nullptr);
    EXPECT_EQ(model().getBaiFuTimeInfoById(10)->start_time, 5);
    EXPECT_EQ(model().getBaiFuTimeInfoById(12), nullptr);

    // Neither record says that it is open, and an unset flag reads as false.
    deliver<m_bf_time_toc>("bf_info { id: 10 } bf_info { id: 1 }");
    EXPECT_FALSE(model().isBaiFuOpen());

    openHall();
    EXPECT_THAT(panels(), Not(Contains("BaiFuView")));
    EXPECT_THAT(toasts(), Not(Contains("该功能暂未开放"))) << "ignored without a word";
}

TEST_F(BaiFu, AMenuIsFoundByItsFirstPlace) {
    // Type 12 stands second and third; the first of them counts, and places are counted from 1.
    // Type 11 is absent and gives 0.
    deliver<m_bf_menu_info_toc>("menu_list { typeid: 5 } menu_list { typeid: 12 } menu_list { typeid: 12 }");
    EXPECT_EQ(model().getBaiFuAllInfos(12), 2);
    EXPECT_EQ(model().getBaiFuAllInfos(11), 0);
}

TEST_F(BaiFu, TheHallOpensOnTheMenuThatItIsAskedFor) {
    // The index asks for a menu by its type, not by its place. Without one the hall lands on the
    // continuous recharge, although only the lottery has a period here.
    const std::pair<OpenCloseRequest, int64_t> opened[] = {
        {{}, BaiFuMenuType::KEEP_PAYS},
        {{.index = 5}, BaiFuMenuType::BOSS},
    };
    for (const auto& [request, type] : opened) {
        openHall(request);
        ASSERT_NE(hall(), nullptr);
        EXPECT_EQ(hall()->shownType(), type);
        // Exactly one state request for each opening; the read also empties the list for the next
        // round.
        EXPECT_THAT(requests(), ElementsAre(fmt::format("m_bf_info_tos type: {}", type)));
        closePanel(EventType::OPEN_CLOSE_BAIFU_VIEW);
    }
    EXPECT_EQ(hall(), nullptr);
}

TEST_F(BaiFu, ATabAsksForItsMenuOnceAndTheRankingAlsoForItsBoard) {
    openHall();
    EXPECT_TRUE(shows("活动时间：")) << "the lottery's period";
    // Drops the request that the opening itself made, so that only those of the taps are compared.
    requests();
    tap("消费排行");
    // The ranking needs two answers, its places and its holders, and the matcher also fixes the
    // order in which they are asked for.
    EXPECT_THAT(requests(), ElementsAre("m_bf_info_tos type: 11", "m_ranking_list_tos rank_key: 113"));
    tap("消费排行");
    EXPECT_THAT(requests(), testing::IsEmpty()) << "the tab shown again";
    tap("登录有礼");
    EXPECT_THAT(requests(), ElementsAre("m_bf_info_tos type: 1"));
    EXPECT_TRUE(shows("每日登录")) << "the menu's rules";
}

TEST_F(BaiFu, AnOpenerOnScreenHasThePrizeDigitsDecodedAhead) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    const auto digits = [] { return TextureCache::getInstance().isReadyAhead(baifu::PRIZE_DIGITS); };
    // The condition never holds, so this just lets 40 frames pass. That gives the digits time to
    // be decoded, and shows that they are not without an opener.
    framesUntil([] { return false; }, 40);
    EXPECT_FALSE(digits()) << "no opener on screen";
    // An empty node on the UI layer serves as the opener, since it only has to be on screen and be
    // marked as leading to the hall.
    PanelsAhead::mayOpen(LayerManager::uiLayer().addChild(Node::create()), EventType::OPEN_CLOSE_BAIFU_VIEW);
    EXPECT_TRUE(framesUntil(digits)) << "the lucky draw runs";
}

TEST_F(BaiFu, AnOpenerOnScreenHasTheTitleTabsAndRulesRasterisedAhead) {
    readAheadFromAnOpener(EventType::OPEN_CLOSE_BAIFU_VIEW);
    openHall({.index = 1});  // the login gift, whose rules are the only ones given
    const PanelSlot& slot = *PanelRegistry::find("BaiFuView");
    // The hall may still be waiting for its pictures when it is opened, and its texts can be
    // judged only once it shows.
    ASSERT_TRUE(decodedUntil([&] { return hall() && !slot.isWaitingForPictures(); }, 1, [] { frame(); }));
    EXPECT_THAT(textsNotRasterised(*hall(), {"鸿虎旺福", "登录有礼", "百服巨兽", "累计充值", "幸运抽奖", "消费排行",
                                             "连续充值", "热卖商品", "每日登录"}),
                testing::IsEmpty());
}

TEST_F(BaiFu, TheLoginGiftIsClaimedOnlyWhileItIsClaimable) {
    openHall({.index = 1});
    // The reference is held through all the replies below, which works because a reply changes
    // this button and does not build another.
    auto& claim = dynamic_cast<UIButton&>(*find("claim"));
    EXPECT_FALSE(claim.isEnabled()) << "until the first reply";
    // The claimed state comes last on purpose: the next check needs a button that reads 已领取 to
    // show that a reply of another menu leaves it alone.
    const std::tuple<int, const char*, bool> states[] = {
        {0, "领取奖励", false}, {1, "领取奖励", true}, {2, "已领取", false}};
    for (const auto& [status, caption, enabled] : states) {
        deliver<m_bf_info_toc>(
            fmt::format("type: 1 ids: 0 status: {} bf_client {{ bf_reward {{ key: 22700101 val: 3 "
                        "val2: 1 }} }}",
                        status));
        EXPECT_EQ(claim.getString(), caption) << status;
        EXPECT_EQ(claim.isEnabled(), enabled) << status;
    }
    // Its state 1 would make the gift claimable if the type were not compared.
    deliver<m_bf_info_toc>("type: 9 status: 1");
    EXPECT_EQ(claim.getString(), "已领取") << "another menu's reply";
    deliver<m_bf_info_toc>(
        "type: 1 status: 1 bf_client { bf_reward { key: 22700101 val: 3 } bf_reward { key: "
        "22700102 val: 1 } }");
    EXPECT_TRUE(shows("高级修为丹") || find("rewards") != nullptr);
    requests();
    tap("claim");
    // The gift's id is 0, which does not appear in the text of the request.
    EXPECT_THAT(requests(), ElementsAre("m_bf_fetch_tos type: 1"));
}

TEST_F(BaiFu, RechargeTiersShowTheClaimableFirstAndLeadToTheRechargeWhenUnmet) {
    openHall({.index = 9});
    // The tiers of 100, 300, 500 and 200 diamonds get the states claimed, unmet, claimable and
    // claimable. The list puts the claimable first, from the lowest up, then the unmet, then the
    // claimed: 200, 500, 300, 100.
    deliver<m_bf_info_toc>(
        "type: 9 pay_total: 700 ids: 1 ids: 2 ids: 3 ids: 4 status: 2 status: 0 status: 1 status: 1 "
        "bf_client { typeid: 100 } bf_client { typeid: 300 } bf_client { typeid: 500 } bf_client { typeid: 200 }");
    EXPECT_TRUE(shows("累计充值：700钻石"));
    std::vector<std::string> amounts;
    for (const ClaimRow& row : shownRows()) amounts.push_back(HtmlUtil::plainText(row.title));
    EXPECT_THAT(amounts, ElementsAre("200钻石", "500钻石", "300钻石", "100钻石"));
    EXPECT_EQ(redPointsShown(*hall()), 0);
    requests();
    tap("可领取");
    // The first button belongs to the 200 tier, whose key is 4 though it stands at the top: the
    // claim carries the key and not the row's place.
    EXPECT_THAT(requests(), ElementsAre("m_bf_fetch_tos type: 9 id: 4"));
    deliver<m_bf_info_toc>(
        "type: 9 ids: 1 ids: 2 ids: 3 ids: 4 status: 2 status: 0 status: 2 status: 1 "
        "bf_client { typeid: 100 } bf_client { typeid: 300 } bf_client { typeid: 500 } bf_client { typeid: 200 }");
    bool rechargeAsked = false;
    // Listens for the request to open the recharge panel, so the test does not depend on what that
    // panel shows.
    listen<EventType::OPEN_CLOSE_RECHARGE_VIEW>(this, [&](const OpenCloseRequest&) { rechargeAsked = true; });
    tap("充值");
    EXPECT_TRUE(rechargeAsked);
}

TEST_F(BaiFu, ContinuousRechargeCapsTodayAtTheTargetAndAsksAgainOnARecharge) {
    openHall();
    // Two days in a row against a target of 1000: days 1 and 2 are claimed, 3 is claimable, 4 and
    // 5 are unmet. The list therefore begins with the third day and ends with the first two. Only
    // the sum paid today changes between the calls.
    const auto reply = [](int64_t paid) {
        return fmt::format(
            "type: 12 pay_total: {} params: 2 params: 1000 ids: 1 ids: 2 ids: 3 ids: 4 ids: 5 status: 2 "
            "status: 2 status: 1 status: 0 status: 0",
            paid);
    };
    deliver<m_bf_info_toc>(reply(600));
    EXPECT_EQ(textOf("today"), "今日充值：600/1000钻石");
    EXPECT_EQ(textOf("days"), "连充天数：2");
    std::vector<std::string> days;
    for (const ClaimRow& row : shownRows()) days.push_back(HtmlUtil::plainText(row.title));
    EXPECT_THAT(days, ElementsAre("三天", "四天", "五天", "一天", "二天"));
    EXPECT_EQ(redPointsShown(*hall()), 0) << "a claimable day wears no red dot";
    deliver<m_bf_info_toc>(reply(1500));
    EXPECT_EQ(textOf("today"), "今日充值：1000/1000钻石");

    requests();
    // The tab does not work out the new state from the gold; it asks the server for it.
    dispatchEvent<EventType::ROLE_GOLD_CHANGED>({"gold", 10, 0});
    EXPECT_THAT(requests(), ElementsAre("m_bf_info_tos type: 12"));
    closePanel(EventType::OPEN_CLOSE_BAIFU_VIEW);
    // The same event after the hall has closed must ask for nothing, as the tab's listener goes
    // with the tab.
    dispatchEvent<EventType::ROLE_GOLD_CHANGED>({"gold", 20, 10});
    EXPECT_THAT(requests(), testing::IsEmpty());
}

// Each row stands under the column headings: its amount or days under the first, its rewards under "奖励" and its
// button under "操作".
TEST_F(BaiFu, TheRecordsOfBothRechargeTabsStandUnderTheirColumnsHeadings) {
    // One reply for each tab, with the title that its row must show and the name of the heading
    // over the first column.
    struct Case {
        int32_t type;
        const char* reply;
        const char* title;
        const char* heading;
    };
    const Case cases[] = {
        {9,
         "type: 9 ids: 1 status: 1 bf_client { typeid: 30000 bf_reward { key: 22700101 val: 2 val2: 1 } "
         "bf_reward { key: 21100001 val: 1 val2: 1 } }",
         "30000钻石", "headAmount"},
        {12,
         "type: 12 params: 1 params: 1000 ids: 1 status: 1 bf_client { bf_reward { key: 22700102 val: 1 val2: 1 } "
         "bf_reward { key: 32700001 val: 1 val2: 1 } }",
         "一天", "headDays"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.title);
        openHall({.index = each.type});
        deliver<m_bf_info_toc>(each.reply);
        const auto under = [](const char* name, const char* heading) {
            const Rect head = find(heading)->getWorldBox();
            // The middle of a piece must lie within its heading's span; the edges may reach past
            // it, as rewards can be wider than the word above them.
            const float middle = find(name)->getWorldBox().center().x;
            return testing::AssertionResult(head.x <= middle && middle <= head.right())
                   << name << "'s middle at " << middle << ", " << heading << " spans " << head.x << " to "
                   << head.right();
        };
        EXPECT_TRUE(under(each.title, each.heading));
        EXPECT_TRUE(under("rewards", "headReward"));
        EXPECT_TRUE(under("可领取", "headOperate"));
        // Both tabs use the names rewards and headReward, so one hall is closed before the next is
        // opened and searched.
        closePanel(EventType::OPEN_CLOSE_BAIFU_VIEW);
        frame();
    }
}

TEST_F(BaiFu, TheRankingPairsHoldersWithPlacesByTheirOrder) {
    openHall({.index = 11});
    // Three client rows make three places. The board has not come yet, so no holder can be shown.
    deliver<m_bf_info_toc>(
        "type: 11 pay_total: 8800 bf_client { typeid: 1 } bf_client { typeid: 2 } "
        "bf_client { typeid: 3 }");
    EXPECT_THAT(textOf("mine"), "我的消费钻石：8800");
    EXPECT_TRUE(shows("第三名"));
    EXPECT_FALSE(shows("云中客"));
    // An entry is split at the bars and its second field is the name. The leading 9 and 2 are not
    // used for placing: the two entries take the first and second rows, and the third stays
    // vacant.
    deliver<m_ranking_list_toc>("succ: true rank_key: 113 ranking_list: '9|云中客|x' ranking_list: '2|北风'");
    EXPECT_TRUE(shows("【云中客】")) << "the first entry fills the first row, whatever its place";
    EXPECT_TRUE(shows("【北风】"));
    EXPECT_TRUE(shows("【空缺】"));
    // The controller drops this reply before it reaches the tab.
    deliver<m_ranking_list_toc>("succ: false rank_key: 113");
    EXPECT_TRUE(shows("【云中客】")) << "a refused board changes nothing";
}

TEST_F(BaiFu, TheHotSaleOffersItsShopRowAndTheBossLeadsToTheMainCity) {
    openHall({.index = 15});
    bool buyOpened = false;
    listen<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(this, [&](const OpenCloseRequest&) { buyOpened = true; });
    tap("前往购买");
    EXPECT_TRUE(buyOpened);
    closePanel(EventType::OPEN_CLOSE_GOODS_BUY_VIEW);
    frame();

    // The boss tab is reached within the open hall, so the request to close it below comes from
    // the tab's own button.
    tap("百服巨兽");
    EXPECT_TRUE(shows("百服庆典巨兽"));
    tap("前 往");
    frame();
    EXPECT_EQ(hall(), nullptr) << "the hall closes as the role sets out";
}

TEST_F(BaiFu, TheDrawChecksThePeriodAndTheDrawsLeft) {
    openHall({.index = 10});
    // Fills the first three cells only; the one with 0 shows the picture for no prize.
    deliver<m_bf_info_toc>("type: 10 ids: 750000 ids: 0 ids: 30000");
    EXPECT_TRUE(shows("钻石"));
    requests();
    // No lottery reply has come, so the count left is still 0 and the client refuses without
    // asking the server.
    tap("抽1次");
    EXPECT_THAT(toasts(), Contains("抽奖次数不足！"));
    deliver<m_bf_lottery_toc>("times: 9");
    EXPECT_EQ(textOf("times"), "剩余次数：9");
    // With 9 left a draw of 10 is refused, while the single draw below goes out.
    tap("抽10次");
    EXPECT_THAT(requests(), testing::IsEmpty());

    tap("抽1次");
    EXPECT_THAT(requests(), ElementsAre("m_bf_fetch_tos type: 10 id: 1"));
    // The first press is still unanswered, so the second gets the tip and sends nothing.
    tap("抽1次");
    EXPECT_THAT(toasts(), Contains("抽奖进行中，请耐心等待结果！"));
    EXPECT_THAT(requests(), testing::IsEmpty());
    // Cell 3 was given 30000 in the state reply above, but the tip looks the cell up in the table
    // and reads 150000.
    deliver<m_bf_lottery_toc>("times: 8 reward_id: 3 is_reward: true");
    EXPECT_THAT(toasts(), Contains("恭喜你中奖了,获得150000钻石！")) << "the table's prize of the cell";
    // Goes through because the result before it has opened the button again.
    tap("抽1次");
    deliver<m_bf_lottery_toc>("times: 7 reward_id: 2");
    EXPECT_THAT(toasts(), Contains("多谢抽奖，请再接再厉！"));
    requests();

    // The event still runs through another menu, so the hall stays open, yet the draw looks at the
    // lottery's own period. Seven draws are left, so the refusal can only come from that period.
    deliver<m_bf_time_toc>("bf_info { id: 10 is_open: false } bf_info { id: 1 is_open: true }");
    tap("抽1次");
    EXPECT_THAT(toasts(), Contains("活动未开启"));
    EXPECT_THAT(requests(), testing::IsEmpty());
}

TEST_F(BaiFu, ASpinEndsOnTheCellWonAndDropsWhatComesMeanwhile) {
    openHall({.index = 10});
    deliver<m_bf_lottery_toc>("times: 20");
    // The box starts ticked, so this tap turns the animation on.
    tap("跳过动画");
    tap("抽1次");
    // The count changes to 19 at once, but the win must not be told before the wheel stops.
    deliver<m_bf_lottery_toc>("times: 19 reward_id: 5 is_reward: true");
    EXPECT_THAT(toasts(), Not(Contains(testing::HasSubstr("恭喜你中奖了"))));
    deliver<m_bf_lottery_toc>("times: 3");
    EXPECT_EQ(textOf("times"), "剩余次数：19") << "dropped during the spin";
    // Lets the spin run to its end, which is when the result is shown.
    advance(4);
    EXPECT_THAT(toasts(), Contains("恭喜你中奖了,获得180000钻石！"));
}

TEST_F(BaiFu, TenDrawsListWhatEachBrought) {
    openHall({.index = 10});
    deliver<m_bf_lottery_toc>("times: 20");
    tap("抽10次");
    // The popup lists the cells of the reply, three here, and not the ten that were asked for.
    // Cell 99 has no row in the table and counts as 0 diamonds.
    deliver<m_bf_lottery_toc>("times: 10 reward_id: 1 reward_id: 2 reward_id: 99");
    EXPECT_THAT(panels(), Contains("BaiFuCJRecordView"));
    EXPECT_TRUE(shows("第1次"));
    EXPECT_TRUE(shows("抽到750000钻石"));
    EXPECT_TRUE(shows("抽到0钻石")) << "a cell without a row";
    // This record holds a single draw, so a third row can only be left from the record already
    // open.
    openPanel<EventType::OPEN_CLOSE_BAI_FU_CJ_RECORD_VIEW>({{4}});
    EXPECT_TRUE(shows("第3次")) << "the open record keeps its rows";
}

TEST_F(BaiFu, TheDrawLogListsTheNewestLowest) {
    openHall({.index = 10});
    requests();
    tap("抽奖记录");
    EXPECT_THAT(requests(), ElementsAre("m_bf_log_tos"));
    deliver<m_bf_log_toc>(
        "baifu_log { time: 1715745600 rolename: '<b>甲' rewards: 100 } "
        "baifu_log { time: 1715745660 rolename: '乙' rewards: 99 }");
    const Texts shown = texts();
    // The name contains characters that rich text would take for a tag. Finding them in the shown
    // text proves that they were escaped.
    const auto first = std::ranges::find_if(shown, [](const auto& text) { return text.find("<b>甲") != text.npos; });
    const auto second = std::ranges::find_if(shown, [](const auto& text) { return text.find("乙") != text.npos; });
    ASSERT_NE(first, shown.end()) << "a name shows as it was typed";
    ASSERT_NE(second, shown.end());
    EXPECT_GT(first, second) << "the first entry stands lowest";
}

// A role in the world of the development server. What a test recharges, spends or claims stays
// with the role for the rest of that test, so the steps build on each other.
class BaiFuInWorld : public BeginnerTest {
protected:
    /// Recharges, and sets aside the today's gift that the first recharge of the day opens.
    void recharge(int yuan) {
        // The command answers with an empty string when it succeeds. A failed assertion leaves
        // only this helper, not the test that called it.
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), fmt::format("recharge {}", yuan)), "");
        settle();
        closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
        settle();
    }
    // Counts the claim buttons on screen, so the tab in question has to be open.
    static int64_t claimable() { return std::ranges::count(texts(), std::string("可领取")); }
};

TEST_F(BaiFuInWorld, TheWeekEndsWithItsSeventhDayAndTheContinuousRechargeCountsTodaysRecharge) {
    const BaiFuTimeRecord* time = BaiFuModel::getInstance().getBaiFuTimeInfoById(BaiFuMenuType::KEEP_PAYS);
    ASSERT_NE(time, nullptr);
    // Seven days of 86400 seconds less one make 604799, so the end is the last second of the
    // seventh day.
    EXPECT_EQ(time->end_time, time->start_time + 7 * SECONDS_PER_DAY - 1) << "not the eighth day's midnight";
    EXPECT_EQ(time->start_time, server().calendar().cycle(7).start) << "its week, counted from the opening day";
    openPanel(EventType::OPEN_CLOSE_BAIFU_VIEW, {.index = BaiFuMenuType::KEEP_PAYS});
    settle();
    // The last day shown is the first plus six; the dash before it marks it as the end of the
    // dates.
    EXPECT_TRUE(shows("-" + GameUtil::getFormatDate(time->start_time + 6 * SECONDS_PER_DAY)));
    EXPECT_EQ(textOf("today"), "今日充值：0/1000钻石") << "a new role has paid nothing";
    // Runs the command directly and leaves the hall open, as the tab has to follow the recharge by
    // itself. The figure is capped at the target, so any recharge of at least 1000 diamonds reads
    // the same.
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "recharge 1"), "");
    settle();
    EXPECT_EQ(textOf("today"), "今日充值：1000/1000钻石");
}

// The lucky draw's draws are earned by the week's recharge, one for each 1000 diamonds; the count goes down by each
// press, to none, and each draw pays its cell's diamonds into the bag.
TEST_F(BaiFuInWorld, TheLuckyDrawsCountGoesDownWithEachPressAndPaysWhatIsWon) {
    std::vector<int64_t> left;
    std::vector<int32_t> won;
    // The controller passes draws on only while the hall is open, so nothing is recorded before
    // the opening below.
    listen<EventType::UPDATE_BAIFU_LOTTERY>(this, [&](const moxproto::m_bf_lottery_toc& draw) {
        left.push_back(draw.times());
        won.insert(won.end(), draw.reward_id().begin(), draw.reward_id().end());
    });
    const auto press = [](int64_t draws) {
        // Sent past the tab, so that its own checks of the count and the pending draw cannot stop
        // a press: the server's rules are what is tried here.
        send::m_bf_fetch_tos(BaiFuMenuType::LOTTERY, draws);
        settle();
    };
    openPanel(EventType::OPEN_CLOSE_BAIFU_VIEW, {.index = BaiFuMenuType::LOTTERY});
    advance(1);
    EXPECT_EQ(textOf("times"), "剩余次数：0") << "a new role has recharged nothing";
    press(1);
    EXPECT_THAT(toasts(), Contains("今日次数已用完"));
    recharge(30);
    // The count comes with the answers that follow an opening, so the hall is opened anew after
    // the recharge.
    closePanel(EventType::OPEN_CLOSE_BAIFU_VIEW);
    openPanel(EventType::OPEN_CLOSE_BAIFU_VIEW, {.index = BaiFuMenuType::LOTTERY});
    advance(1);
    EXPECT_EQ(textOf("times"), "剩余次数：150") << "150,000 diamonds recharged earn the week's most";
    // Opening the hall brought replies of its own; the list is cleared so that it holds just the
    // four presses. The cells won need no clearing, as nothing has been won yet.
    left.clear();
    const int64_t held = myRole().gold_bind();
    press(1);
    press(1);
    press(10);
    press(100);
    // From 150 the presses of 1, 1, 10 and 100 leave 149, 148, 138 and 38. Together they are 112
    // draws, the number of cells expected below.
    EXPECT_EQ(left, (std::vector<int64_t>{149, 148, 138, 38}));
    ASSERT_EQ(won.size(), 112U);
    // Adds up the prizes by the client's table, so the check also shows that the server pays what
    // the client announces.
    int64_t paid = 0;
    for (const int32_t cell : won) paid += baifu::prizeOf(cell);
    EXPECT_EQ(myRole().gold_bind(), held + paid);
    // A press for more than are left is refused with its reason, and spends nothing.
    press(100);
    EXPECT_THAT(toasts(), Contains("今日次数已用完"));
    EXPECT_EQ(left.back(), 38);
    EXPECT_EQ(myRole().gold_bind(), held + paid);
}

// The wheel's cells are as likely as their weights: the small prizes come often, the two grand ones hardly ever.
TEST_F(BaiFuInWorld, TheLuckyDrawWinsEachCellAsOftenAsItsWeight) {
    std::map<int32_t, int> won;
    listen<EventType::UPDATE_BAIFU_LOTTERY>(this, [&](const moxproto::m_bf_lottery_toc& draw) {
        for (const int32_t cell : draw.reward_id()) ++won[cell];
    });
    recharge(30);
    openPanel(EventType::OPEN_CLOSE_BAIFU_VIEW, {.index = BaiFuMenuType::LOTTERY});
    advance(1);
    // 100 and five times 10 use up the 150 draws that the recharge earned.
    for (const int64_t draws : {100, 10, 10, 10, 10, 10}) {
        send::m_bf_fetch_tos(BaiFuMenuType::LOTTERY, draws);
        settle();
    }
    ASSERT_EQ(textOf("times"), "剩余次数：0");
    // About 45 of the 150 draws are expected on this cell (150 x 1000 / 3302), so a limit of 30
    // leaves room for chance. The two grand cells together expect about 0.09, so more than 2 would
    // be a sign of wrong weights.
    EXPECT_GE(won[2], 30) << "30000, weighing 1000 of the wheel's 3302";
    EXPECT_LE(won[1] + won[7], 2) << "750000, weighing 1 each";
}

// The draw log is the server's: the role's own wins stand in it below the others', the newest lowest.
TEST_F(BaiFuInWorld, TheDrawLogTellsTheRolesWinsTheNewestLowest) {
    std::vector<int32_t> won;
    listen<EventType::UPDATE_BAIFU_LOTTERY>(this, [&](const moxproto::m_bf_lottery_toc& draw) {
        won.insert(won.end(), draw.reward_id().begin(), draw.reward_id().end());
    });
    recharge(1);
    openPanel(EventType::OPEN_CLOSE_BAIFU_VIEW, {.index = BaiFuMenuType::LOTTERY});
    advance(1);
    // Two separate presses, so that the two wins have an order of their own in the log.
    for (int press = 0; press < 2; ++press) {
        send::m_bf_fetch_tos(BaiFuMenuType::LOTTERY, 1);
        settle();
    }
    ASSERT_EQ(won.size(), 2U);
    tap("抽奖记录");
    settle();
    std::vector<std::string> lines;
    // The popup lies over the hall, so its lines are picked out of all the texts by the words that
    // each of them contains.
    for (const std::string& text : texts())
        if (text.find("抽到了") != std::string::npos) lines.push_back(text);
    ASSERT_GE(lines.size(), 3U) << "others' wins as well";
    // Counts from the bottom: 0 is the last line and must be the later win, 1 the line above it
    // and the earlier win.
    const auto own = [&](size_t fromBottom, int32_t cell) {
        const std::string& line = lines.at(lines.size() - 1 - fromBottom);
        EXPECT_NE(line.find(fmt::format("{}抽到了{}钻石", player().name, baifu::prizeOf(cell))), std::string::npos)
            << line;
    };
    own(0, won[1]);
    own(1, won[0]);
    EXPECT_EQ(lines.front().find(player().name), std::string::npos) << "the oldest is another's";
}

// The spending board's own figure is what the role has spent during the event, nothing for a new role.
TEST_F(BaiFuInWorld, TheSpendingBoardShowsWhatTheRoleHasSpent) {
    const auto openBoard = [] {
        openPanel(EventType::OPEN_CLOSE_BAIFU_VIEW, {.index = BaiFuMenuType::RECHARGE_RANK});
        advance(1);
    };
    openBoard();
    EXPECT_EQ(textOf("mine"), "我的消费钻石：0");
    EXPECT_TRUE(shows("第一名"));
    // The figure comes with the state that the tab asks for on opening, so the board is closed
    // here and opened again after the spending.
    closePanel(EventType::OPEN_CLOSE_BAIFU_VIEW);
    recharge(1);
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "spend 300"), "");
    settle();
    openBoard();
    EXPECT_EQ(textOf("mine"), "我的消费钻石：300");
}

// The board ranks the role by what it has spent among the players of other servers: passing the third, it takes
// the third place.
TEST_F(BaiFuInWorld, TheSpendingBoardRanksTheRoleByWhatItHasSpent) {
    // Recharges enough to cover the 20000 that are spent next; the board goes by the spending and
    // not by the recharge.
    recharge(5);
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "spend 20000"), "");
    settle();
    openPanel(EventType::OPEN_CLOSE_BAIFU_VIEW, {.index = BaiFuMenuType::RECHARGE_RANK});
    advance(1);
    // Holders are recognised by their brackets. A vacant place has them too, so only the first
    // three texts are compared.
    std::vector<std::string> holders;
    for (const std::string& text : texts())
        if (text.starts_with("【") && text.ends_with("】")) holders.push_back(text);
    ASSERT_GE(holders.size(), 3U);
    EXPECT_THAT(std::vector(holders.begin(), holders.begin() + 3),
                ElementsAre("【云中客】", "【月下独行】", "【" + player().name + "】"));
}

TEST_F(BaiFuInWorld, TheRechargeTiersAreReachedByTodaysRechargeAndClaimedOnceADay) {
    // Closes the hall first, so that every call makes the tab ask the server for its state again.
    // On the first call there is nothing to close.
    const auto openTiers = [] {
        closePanel(EventType::OPEN_CLOSE_BAIFU_VIEW);
        openPanel(EventType::OPEN_CLOSE_BAIFU_VIEW, {.index = BaiFuMenuType::PER_DAY_RECHARGE});
        settle();
    };
    openTiers();
    EXPECT_EQ(textOf("total"), "累计充值：0钻石");
    EXPECT_EQ(claimable(), 0) << "a new role has recharged nothing";

    recharge(6);
    openTiers();
    EXPECT_EQ(textOf("total"), "累计充值：30000钻石");
    // Counted before the claim, as the role may already hold some of these pills; only the gain of
    // 2 is checked.
    const int64_t pills = devserver::Bag::count(player(), 22700101);
    tap("可领取");
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), 22700101), pills + 2) << "the first tier's reward";
    EXPECT_EQ(claimable(), 0) << "the second tier needs 30 yuan today";

    // The next day's recharge reaches the tiers anew.
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), fmt::format("day {}", server().calendar().serverDay() + 1)),
              "");
    // The total reads 150000 and not 180000: the 30000 of the day before no longer count. The
    // first tier, claimed yesterday, can be claimed again.
    recharge(30);
    openTiers();
    EXPECT_EQ(textOf("total"), "累计充值：150000钻石");
    EXPECT_EQ(claimable(), 2) << "the first two tiers";
}

TEST_F(BaiFuInWorld, TheContinuousRechargeCountsTheDaysInARowThatReachTheTarget) {
    const auto& calendar = server().calendar();
    // The steps below reach three days past the starting day and must stay within one week. On
    // server day 5, the fifth of its week, the command goes to day 5 + 8 - 5 = 8, the first day of
    // the next.
    if (calendar.cycle(7).day > 3) {  // room for four days of one week: the next week's first day
        ASSERT_EQ(domain<devserver::GameMaster>().run(
                      player(), fmt::format("day {}", calendar.serverDay() + 8 - calendar.cycle(7).day)),
                  "");
        settle();
    }
    openPanel(EventType::OPEN_CLOSE_BAIFU_VIEW, {.index = BaiFuMenuType::KEEP_PAYS});
    settle();
    EXPECT_EQ(textOf("days"), "连充天数：0");
    EXPECT_EQ(claimable(), 0);
    recharge(1);
    settle();
    EXPECT_EQ(textOf("days"), "连充天数：1") << "the open tab asks again as the diamonds come";
    // Claims the first day's row at once, so that any claimable row counted later belongs to
    // another day.
    tap("可领取");
    settle();
    EXPECT_EQ(claimable(), 0) << "the first day's row is claimed, the second not reached";

    const auto nextDay = [this] {
        ASSERT_EQ(
            domain<devserver::GameMaster>().run(player(), fmt::format("day {}", server().calendar().serverDay() + 1)),
            "");
    };
    // The second day in a row with a recharge makes the second row claimable, and it is left
    // unclaimed for the check at the end.
    nextDay();
    recharge(1);
    settle();
    EXPECT_EQ(textOf("days"), "连充天数：2");
    EXPECT_EQ(claimable(), 1);

    // A day without a recharge breaks the count; what was reached this week stays claimable.
    nextDay();
    // Two days on, with nothing recharged on the one between. The count starts again at 1, and the
    // one claimable row is the second day's, reached before the break.
    nextDay();
    recharge(1);
    settle();
    EXPECT_EQ(textOf("days"), "连充天数：1");
    EXPECT_EQ(claimable(), 1);
}

TEST_F(BaiFuInWorld, TheDayThatBeginsAnotherWeekBringsThatWeeksTimes) {
    const int64_t firstWeek = server().calendar().cycle(7).start;
    // Goes to day 8 from the first week and back to day 1 from any later one, so the week changes
    // whatever day the server starts on.
    const int otherWeeksDay = server().calendar().serverDay() <= 7 ? 8 : 1;
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day " + std::to_string(otherWeeksDay)), "");
    settle();
    const BaiFuTimeRecord* time = BaiFuModel::getInstance().getBaiFuTimeInfoById(BaiFuMenuType::KEEP_PAYS);
    ASSERT_NE(time, nullptr);
    EXPECT_NE(time->start_time, firstWeek);
    EXPECT_EQ(time->start_time, server().calendar().cycle(7).start);
    openPanel(EventType::OPEN_CLOSE_BAIFU_VIEW, {.index = BaiFuMenuType::KEEP_PAYS});
    settle();
    // The dash after the date marks it as the beginning of the dates shown.
    EXPECT_TRUE(shows(GameUtil::getFormatDate(time->start_time) + "-")) << "the hall's dates are the new week's";
}

}  // namespace

}  // namespace baiFuTest
