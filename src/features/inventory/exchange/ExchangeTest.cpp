/*
 * Drives the exchange's model and windows the way the server and a player would: messages are
 * delivered as protobuf text, buttons are tapped by caption, and the outcome is read from the
 * model, the toasts, the requests and the texts on screen. Tests that depend on particular
 * exchange rows replace the config table with a few CSV lines of their own, so their ids and
 * prices hold only within that test. Set-up comes before opening a window, since some of what a
 * window shows is taken when it is made.
 */
#include "features/inventory/exchange/ExchangeShopController.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/items/ItemConstant.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "proto/exchange_npc.pb.h"
#include "proto/main_ui.pb.h"
#include "proto/score.pb.h"
#include "runtime/state/DataGlobal.h"
#include "support/BagFixture.h"
#include "ui/controls/EditBox.h"

namespace exchangeTest {

namespace {

using namespace moxproto;
using testing::Contains;
using testing::ElementsAre;

// Each CSV line needs all eleven fields in this order. A cost is a code and an amount, a reward an
// item type and a count: "1,奖励一,0,0,0,21|100,0,0,20000401|1,true,21_1" costs 100 of code 21, gives
// one bound 20000401 and belongs to list 21_1. A cost of 0 stands for none.
constexpr const char* ROW_COLUMNS =
    "exchangeId,name,category,jingjie,level,deduct1,deduct2,deduct3,reward1,bind,moduleId\n";
constexpr int64_t CURRENCY = 22700102, REWARD = 20000401;

class Exchange : public BagFixture {
protected:
    static ExchangeShopModel& model() { return ExchangeShopModel::getInstance(); }
    static void rows(const std::string& csv) { config::substitute(gameconfig::npcExchange, ROW_COLUMNS + csv); }
    // Sends the whole amount, as the answer to a query does; a gain or loss has its own message,
    // m_role_score_change_toc.
    void score(int type, int64_t amount) {
        deliver<m_role_score_query_toc>(fmt::format("type: {} score: {}", type, amount));
    }
    void openExchange(int tab) {
        openPanel(EventType::OPEN_CLOSE_EXCHANGE_VIEW, {.index = tab});
        frame();
    }
    // The cast is to a reference, so a node of another class throws std::bad_cast and fails the
    // test at this point.
    static Color colorOf(std::string_view name) { return dynamic_cast<Label&>(*find(name)).getStyle().color; }
    static void search(std::string_view typed) {
        dynamic_cast<EditBox&>(*find("searchBox")).setString(typed);
        tap("搜 索");
    }
    /// The names of the entries as the list shows them, and the captions of their buttons.
    Texts entries() {
        Texts shown;
        // Rows have to be named with 奖励 in front to be seen here. Only the captions of claim
        // buttons are kept, so the 魔晶 list, whose buttons read "兑 换", yields names alone.
        for (const std::string& text : texts())
            if (text.starts_with("奖励") || text == "领 取" || text == "已领取") shown.push_back(text);
        return shown;
    }
};

TEST_F(Exchange, ScoresAreKeptByKindAndAnnounced) {
    // An unknown score reads as 0 here, while the map has no entry and getBossScore has no value;
    // callers that must tell "none" from "not known yet" need one of the latter two.
    EXPECT_EQ(model().getScoreByType(ScoreType::BOSSSCORE), 0);
    EXPECT_FALSE(model().getScore().contains(ScoreType::BOSSSCORE));
    EXPECT_EQ(model().getBossScore(), std::nullopt);

    Texts heard;
    listen<EventType::EXCHARGE_SCORE_CHANGE>(
        this, [&](const RoleScore& s) { heard.push_back(fmt::format("whole {}", s.score)); });
    listen<EventType::ROLE_SCORE_CHANGED>(
        this, [&](const RoleScore& s) { heard.push_back(fmt::format("change {}", s.score)); });
    ui::watch(this, model().rank_reward, [&] { heard.push_back("rank"); });
    const size_t toastsBefore = toasts().size();
    score(ScoreType::BOSSSCORE, 120);
    // Type 4 is the boss score, so 120 - 50 leaves 70. A loss raises no toast.
    deliver<m_role_score_change_toc>("type: 4 score: -50");
    EXPECT_EQ(model().getBossScore(), 70);
    EXPECT_EQ(toasts().size(), toastsBefore);
    // No whole amount of type 9 has arrived, so there is nothing to add 30 to, and the kind must
    // not appear as if it were 30.
    deliver<m_role_score_change_toc>("type: 9 score: 30");
    EXPECT_FALSE(model().getScore().contains(9));
    // The query gives "whole 120, rank". The change of a known score gives "whole 70, rank" before
    // "change -50", so listeners to the change already find the new amount. The unknown kind gives
    // no "whole", only "rank" and "change 30".
    EXPECT_EQ(heard, (Texts{"whole 120", "rank", "whole 70", "rank", "change -50", "rank", "change 30"}));
}

TEST_F(Exchange, AGainIsToldByTheScoresName) {
    dataGlobal().myCategory = 3;
    // The wording depends on the kind: one puts the amount straight before the score's name, the
    // other counts points of experience.
    const std::pair<const char*, const char*> cases[] = {
        {"type: 2 score: 40", "获得40宝藏积分"},
        {"type: 15 score: 7", "获得7点回春术经验"},
    };
    for (const auto& [change, tip] : cases) {
        deliver<m_role_score_change_toc>(change);
        EXPECT_THAT(toasts(), Contains(tip)) << change;
    }
    const Texts shown = toasts();
    // A kind without a name and a gain of zero both stay silent; comparing the whole list of
    // toasts catches any extra one.
    deliver<m_role_score_change_toc>("type: 999 score: 5");
    deliver<m_role_score_change_toc>("type: 2 score: 0");
    EXPECT_EQ(toasts(), shown);
}

TEST_F(Exchange, EnteringTheWorldAsksForScoresAndLists) {
    enterGame();
    // Drops what was requested up to here, so that the list below holds only what the following
    // 1.1 seconds bring.
    requests();
    advance(1.1);
    Texts sent = requests();
    // Other features ask for their own state at the same time.
    std::erase_if(sent, [](const std::string& request) {
        return !request.starts_with("m_role_score") && !request.starts_with("m_exchange") &&
               !request.starts_with("m_jieri");
    });
    // Only the first ten are compared, in order: seven score queries, then the claims, the
    // festival list and the limits. The min keeps the end iterator within the vector when fewer
    // were sent, so the test fails on the comparison.
    EXPECT_THAT(
        Texts(sent.begin(), sent.begin() + std::min<size_t>(sent.size(), 10)),
        (Texts{"m_role_score_query_tos type: 2", "m_role_score_query_tos type: 1", "m_role_score_query_tos type: 4",
               "m_role_score_query_tos type: 7", "m_role_score_query_tos type: 3", "m_role_score_query_tos type: 30",
               "m_role_score_query_tos type: 29", "m_exchange_4v4_log_tos", "m_jieri_txdq_exchange_tos",
               "m_exchange_npc_limit_tos"}));
}

TEST_F(Exchange, ADealIsAnsweredByAToastOrTheErrorAlone) {
    int succeeded = 0;
    listen<EventType::EXCHANGE_NPC_DEAL_SUCCESS>(this, [&](const m_exchange_npc_deal_toc&) { ++succeeded; });
    // An error must not count as a deal: its text is shown and the success event stays unsent.
    deliver<m_exchange_npc_deal_toc>("err_code: 12");
    EXPECT_THAT(toasts(), Contains("积分不足"));
    EXPECT_EQ(succeeded, 0);
    deliver<m_exchange_npc_deal_toc>("deal_id: 300101 deal_amount: 1");
    EXPECT_THAT(toasts(), Contains("兑换成功！"));
    EXPECT_EQ(succeeded, 1);
}

TEST_F(Exchange, TheMaterialListTakesOtherClassesButWaitsForTheOwnTier) {
    dataGlobal().myCategory = 1;
    // The role is of class 1. The first row is for class 2 and shows although it asks for tier 9;
    // the second asks for the same tier of the role's own class and is hidden; the third asks for
    // tier 0.
    rows(
        "1,他职业,2,9,0,6|10,0,0,20000401|1,false,6_9\n"
        "2,本职业高阶,1,9,0,6|10,0,0,20000401|1,false,6_9\n"
        "3,本职业,1,0,0,6|10,0,0,20000401|1,false,6_9\n");
    Texts names;
    for (const auto& row : *model().getCategoryData(ExchangeList::CAILIAO)) names.push_back(row.name());
    // All three rows give the same reward, so the sort by colour says nothing about their order.
    EXPECT_THAT(names, testing::UnorderedElementsAre("他职业", "本职业"));
}

TEST_F(Exchange, TheLowestConditionDoesNotStartAtMinusOne) {
    // Condition starts at -1 for both fields, which a plain minimum would never leave. Tier and
    // level are also taken separately: 2 comes from the second row and 80 from the first, a pair
    // that neither row has.
    rows(
        "1,甲,0,3,80,6|10,0,0,20000401|1,false,6_9\n"
        "2,乙,0,2,120,6|10,0,0,20000401|1,false,6_9\n");
    const auto condition = model().getEquipCondition().at(ExchangeList::CAILIAO);
    EXPECT_EQ(condition.grade, 2);
    EXPECT_EQ(condition.level, 80);
}

TEST_F(Exchange, AGodItemWornAlsoNeedsTheBagItem) {
    constexpr int64_t WORN_SWORD = 1011002, TICKET = 22700101;
    // The three costs are 100 of a score, the worn sword and three tickets. The bag gets only two,
    // so bagOk stays false throughout and the worn item alone decides the result.
    rows(fmt::format("1,升级,0,0,0,6|100,1|{}|1,23|{}|3,1011003|1,false,6_1\n", WORN_SWORD, TICKET));
    score(ScoreType::BAOZHANG, 100);
    hold(1, TICKET, 2);
    const auto test = [] { return model().isEquipCanExchange(1); };
    EXPECT_FALSE(test().wornOk);

    // With the same score and bag, an ordinary sword can be exchanged although bagOk is false,
    // while one marked is_suit cannot.
    for (const bool isGodItem : {false, true}) {
        WornModel::getInstance().putOn(
            makeRecord({.id = 900, .typeid_ = WORN_SWORD, .loadposition = 101, .is_suit = isGodItem}));
        const EquipExchangeTest result = test();
        EXPECT_TRUE(result.scoreOk && result.wornOk && !result.bagOk);
        EXPECT_EQ(result.ok, !isGodItem);
    }
    // An id without a row is answered with a plain no.
    EXPECT_FALSE(model().isEquipCanExchange(404).ok);
}

// Stones are the role's count: goods of their type in the bag do not pay for them.
TEST_F(Exchange, AStoneCostIsPaidFromTheRolesCount) {
    constexpr int64_t WORN_SWORD = 1011002;
    rows(fmt::format("1,升级,0,0,0,6|100,1|{}|1,23|{}|3,1011003|1,false,6_1\n", WORN_SWORD, ItemId::RECYCLE_STONE));
    score(ScoreType::BAOZHANG, 100);
    WornModel::getInstance().putOn(
        makeRecord({.id = 900, .typeid_ = WORN_SWORD, .loadposition = 101, .is_suit = true}));
    // Five in the bag would cover the cost of three, so the case of two stones below fails if the
    // bag is ever counted.
    hold(1, ItemId::RECYCLE_STONE, 5);
    for (const int64_t stones : {2, 3}) {
        RoleModel::getInstance().setModel([stones](p_role_detail& role) { role.mutable_attr()->set_strong(stones); });
        EXPECT_EQ(model().isEquipCanExchange(1).bagOk, stones >= 3) << stones;
    }
}

TEST_F(Exchange, AClaimedWarMeritRewardRaisesNoDot) {
    // The score far exceeds the cost of 100, so only the claim can turn the answer to false.
    rows("1,奖励一,0,0,0,21|100,0,0,20000401|1,true,21_1\n");
    score(ScoreType::ZHANGONG, 100000);
    EXPECT_TRUE(model().hasZhangongReward());
    deliver<m_exchange_4v4_log_toc>("deal_list: 7");
    // The update adds to the claims that the log brought: 7 stays, though it has no row here.
    deliver<m_exchange_4v4_log_update_toc>("deal_id: 1");
    EXPECT_FALSE(model().hasZhangongReward());
    EXPECT_THAT(model().getZhangongHasGotExchangeId(), ElementsAre(1, 7));
}

TEST_F(Exchange, OnlyASingleLimitIsAnnounced) {
    int announced = 0;
    ui::watch(this, model().limit_exchange_update, [&] { ++announced; });
    // The whole list is stored silently; the single update further down raises the signal.
    deliver<m_exchange_npc_limit_toc>("limit_list { key: 5 val: 2 three: 1 }");
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(model().getLimitData(5)->three, 1);
    deliver<m_exchange_limit_update_toc>("limit { key: 5 val: 2 three: 0 }");
    EXPECT_EQ(announced, 1);
    // A limit that has run out stays as an entry with 0 left, which differs from a row without a
    // limit, where getLimitData gives null.
    EXPECT_EQ(model().getLimitData(5)->three, 0);
}

TEST_F(Exchange, TheFestivalNeedsItsIconAndItsCurrency) {
    deliver<m_jieri_txdq_exchange_toc>(
        fmt::format("item_id: {} exchange_list {{ key: 9 val: 5 three: {} }}", CURRENCY, REWARD));
    hold(1, CURRENCY, 3);
    // Three of the currency are in the bag, but the holiday's icon has not been switched on.
    EXPECT_FALSE(model().isHaveActivityExchangeItem());
    const auto& row = model().getActivityExchangeList().at(0);
    // In an entry, key is the exchange id, val the price and three the reward's item type.
    EXPECT_EQ(row.exchangeinfo, model().getActExchangeItemInfo().exchangeItemName + "：5");
    EXPECT_EQ(row.reward.typeid_, REWARD);
}

TEST_F(Exchange, TheHolidayDotIsToldWhenItComesAndGoes) {
    int told = 0;
    listenAny(this, {EventType::UPDATE_EXCHANGE_ACTIVITY_RED_POINT}, [&] { ++told; });
    const auto holiday = [this](int on) {
        deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: {}", int64_t{ActIconConstant::MISC_ACTIVITY}, on));
    };
    deliver<m_jieri_txdq_exchange_toc>(fmt::format("item_id: {}", CURRENCY));
    hold(1, CURRENCY, 3);
    EXPECT_EQ(told, 0);

    holiday(1);
    EXPECT_TRUE(model().isHaveActivityExchangeItem());
    EXPECT_EQ(told, 1);
    // The count falls from 3 to 2 but some currency is still there, so the answer is unchanged and
    // nothing is told.
    hold(1, CURRENCY, 2);
    EXPECT_EQ(told, 1);

    holiday(0);
    EXPECT_EQ(told, 2);
}

TEST_F(Exchange, TheHolidayTabOpensOnlyWhileTheHolidayIsOn) {
    constexpr int HOLIDAY_TAB = 5;
    openExchange(HOLIDAY_TAB);
    EXPECT_THAT(toasts(), Contains("兑换活动未开启"));
    EXPECT_THAT(panels(), testing::Not(Contains("ExchangeView")));

    // ExchangeView has no tab 5 and opens on its first; the index matters only for the check made
    // before opening.
    deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 1", int64_t{ActIconConstant::MISC_ACTIVITY}));
    openExchange(HOLIDAY_TAB);
    EXPECT_THAT(panels(), Contains("ExchangeView"));
}

TEST_F(Exchange, WarMeritRewardsAreSortedAndClaimedOnce) {
    rows(
        "1,奖励三百,0,0,0,21|300,0,0,20000401|1,true,21_1\n"
        "2,奖励八百,0,0,0,21|800,0,0,20000401|1,true,21_1\n"
        "3,奖励一百,0,0,0,21|100,0,0,20000401|1,true,21_1\n");
    // Has to come before the window opens, because the window reads the war merit once, in its
    // constructor.
    score(ScoreType::ZHANGONG, 500);
    openExchange(2);
    EXPECT_TRUE(shows("我的战功："));
    // With 500 merit, 100 and 300 can be claimed and 800 cannot; within a state the cheaper comes
    // first.
    EXPECT_EQ(entries(), (Texts{"奖励一百", "领 取", "奖励三百", "领 取", "奖励八百", "领 取"}));

    // Greyed only as a warning: the claim still goes to the server.
    tap("领 取", 3);
    EXPECT_EQ(requests(), Texts{"m_exchange_npc_deal_tos deal_id: 2 deal_amount: 1"});

    deliver<m_exchange_4v4_log_update_toc>("deal_id: 3");
    // Row 3, the reward for 100, is now claimed and drops behind even the one that is out of
    // reach.
    EXPECT_EQ(entries(), (Texts{"奖励三百", "领 取", "奖励八百", "领 取", "奖励一百", "已领取"}));
}

TEST_F(Exchange, ALimitLineTellsWhatIsLeft) {
    rows("1,奖励甲,0,0,0,3|100,0,0,20000401|1,false,30_1\n");
    // A val of 2 is a weekly limit; the update below switches it to 1, a daily one, and the open
    // window must follow.
    deliver<m_exchange_npc_limit_toc>("limit_list { key: 1 val: 2 three: 0 }");
    openExchange(1);
    EXPECT_TRUE(shows("本周还可兑换0次"));
    deliver<m_exchange_limit_update_toc>("limit { key: 1 val: 1 three: 4 }");
    EXPECT_TRUE(shows("今日还可兑换4次"));

    tap("兑 换");
    EXPECT_TRUE(shows("消耗："));
    tap("plus");
    // The same caption now presses the dialog's button: the request carries the amount 2 and the
    // dialog closes.
    tap("兑 换");
    EXPECT_EQ(requests(), Texts{"m_exchange_npc_deal_tos deal_id: 1 deal_amount: 2"});
    EXPECT_FALSE(shows("消耗："));
}

TEST_F(Exchange, TheSearchMatchesPlainText) {
    rows(
        "1,奖励(甲),0,0,0,3|100,0,0,20000401|1,false,30_1\n"
        "2,奖励%乙,0,0,0,3|100,0,0,20000401|1,false,30_1\n");
    openExchange(1);
    // "(" and "%" would be special in a pattern but must match themselves. Blanks are trimmed to
    // nothing, which every name contains, so both rows are found.
    const std::pair<const char*, Texts> cases[] = {
        {"(", {"奖励(甲)"}},
        {"%", {"奖励%乙"}},
        {"   ", {"奖励(甲)", "奖励%乙"}},
    };
    for (const auto& [typed, found] : cases) {
        search(typed);
        EXPECT_EQ(entries(), found) << typed;
    }
    search("无此物");
    EXPECT_THAT(toasts(), Contains("搜索不到该物品"));
    // An empty box brings the prompt and also the full list again.
    search("");
    EXPECT_THAT(toasts(), Contains("请输入搜索内容"));
    EXPECT_EQ(entries(), (Texts{"奖励(甲)", "奖励%乙"}));
}

TEST_F(Exchange, TheQuantityDialogPricesByTheList) {
    rows("1,宝石,0,0,0,10|100,0,0,20000401|1,false,2_9\n");
    score(ScoreType::JEMSTONE, 100);
    openPanel<EventType::OPEN_CLOSE_GOODS_EXCHANGE_VIEW>(ExchangeRow::of(gameconfig::npcExchange().at(1)));
    EXPECT_EQ(textOf("total"), "100积分");
    // A score of 100 just covers a total of 100; only the 200 after one more turns red.
    EXPECT_NE(colorOf("total"), ui::color::red);
    tap("plus");
    EXPECT_EQ(textOf("total"), "200积分");
    EXPECT_EQ(colorOf("total"), ui::color::red);

    deliver<m_jieri_txdq_exchange_toc>(
        fmt::format("item_id: {} exchange_list {{ key: 9 val: 5 three: {} }}", CURRENCY, REWARD));
    const ExchangeRow festival = model().getActivityExchangeList().at(0);
    openPanel<EventType::OPEN_CLOSE_GOODS_EXCHANGE_VIEW>(festival);
    EXPECT_EQ(textOf("total"), "5个" + festival.val2);
    tap("plus");
    tap("plus");
    // Two taps raise the quantity from 1 to 3, and 3 times 5 is 15.
    EXPECT_EQ(textOf("total"), "15个" + festival.val2);
}

}  // namespace

}  // namespace exchangeTest
