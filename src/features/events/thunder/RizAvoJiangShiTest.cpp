/*
 * Checks the thunder event at two levels. The first group plays the server by hand: a test
 * delivers a record or a reply as text, then reads the model, the window's texts, the toasts and
 * the requests sent. The later groups run against a devserver world, where requests, game-master
 * commands and equipment changes go through the server's own rules and come back as pushed
 * records. In both, the model is the state that the window, badges and icon are drawn from, so a
 * test has to let a frame or settle() pass before it reads what a step has changed on screen.
 */
#include <fmt/format.h>

#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "features/events/thunder/RizAvoJiangShiModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "proto/equip.send.h"
#include "proto/thunder.pb.h"
#include "proto/thunder.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/ClientTest.h"
#include "support/WorldTest.h"
#include "tables/rizavog_boss.h"
#include "ui/windows/PanelOpener.h"

namespace rizAvoJiangShiTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// Act 1 with two login days, spending of exactly the first row's mark and three pieces worn; nothing claimed.
constexpr const char* RECORD =
    "act_id: 1 start_time: 1715616000 end_time: 1716220799 login_days: 2 login_fetch_list {} consume_num: 10000 "
    "consume_fetch_list {} shop_fetch_list {} collect_num: 3 collect_fetch_list {}";

// No server answers here: a request merely lands in requests(), and the model stays as it is until
// the test delivers the reply itself.
class RizAvoJiangShi : public ClientTest {
protected:
    static RizAvoJiangShiModel& model() { return RizAvoJiangShiModel::getInstance(); }
    // Null stands both for a panel without a registry slot and for a slot without a node, so a
    // comparison with nullptr means "not on screen".
    static Node* shown(std::string_view view) {
        auto* slot = PanelRegistry::find(view);
        return slot ? slot->getNode() : nullptr;
    }
    // Follows the order of a real opening: the first frame builds the window, which sends the info
    // request, and only then does the record arrive; the second frame lets the window take it in.
    // `index` is the tab's place, counted from 1.
    void open(int index = 1, const std::string& record = RECORD) {
        openPanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW, {.index = index});
        frame();
        EXPECT_THAT(requests(), Contains("m_thunder_info_tos"));
        deliver<m_thunder_info_toc>(record);
        frame();
    }
    // Drops the row ids and keeps the model's order, so expectations list the states by row.
    static std::vector<ThunderRewardState> statesOf(ThunderListType type) {
        std::vector<ThunderRewardState> states;
        for (const auto& [id, state] : model().statesOf(type)) states.push_back(state);
        return states;
    }
};

// No panel is opened here, so the request must come from entering the world and not from the
// window's build().
TEST_F(RizAvoJiangShi, TheRecordIsAskedForOnEnteringTheWorld) {
    enterGame();
    EXPECT_THAT(requests(), Contains("m_thunder_info_tos"));
}

TEST_F(RizAvoJiangShi, RowStatesFollowTheRecordAndClaims) {
    deliver<m_thunder_info_toc>(RECORD);
    // Two login days reach rows 1 and 2 but not row 3. The bare numbers are the states: 0
    // claimable, 1 not reached, 2 claimed.
    EXPECT_THAT(statesOf(THUNDER_LIST_LOGIN), ElementsAre(0, 0, 1));
    // Spending of exactly the first mark reaches it.
    EXPECT_EQ(model().stateOf(THUNDER_LIST_CONSUME, 1), THUNDER_REWARD_CLAIMABLE);
    EXPECT_EQ(model().stateOf(THUNDER_LIST_CONSUME, 2), THUNDER_REWARD_NOT_REACHED);

    deliver<m_thunder_fetch_toc>("type: 1 id: 1");
    EXPECT_THAT(toasts(), Contains("领取奖励成功!"));
    EXPECT_THAT(statesOf(THUNDER_LIST_LOGIN), ElementsAre(2, 0, 1));
    // Row 2 can still be claimed, which keeps the badge on. After the next claim only row 3 is
    // open, and a row not yet reached raises no badge.
    EXPECT_TRUE(model().isNoticeByType(THUNDER_LIST_LOGIN));
    deliver<m_thunder_fetch_toc>("type: 1 id: 2");
    EXPECT_FALSE(model().isNoticeByType(THUNDER_LIST_LOGIN));
    // An unknown list changes nothing.
    deliver<m_thunder_fetch_toc>("type: 9 id: 1");
    EXPECT_FALSE(model().isNoticeByType(9));
}

TEST_F(RizAvoJiangShi, AFlashSaleRowOnSaleKeepsTheBadgeOn) {
    // Marks ids 1 to 20 as fetched in the login, spending and collection lists, so that the shop
    // alone can raise a badge. In the format string `{{{0}}}` gives a literal brace pair around
    // the ids, as in "{ ids: 1 ids: 2 ... }", while `{{ ids: 1 }}` is plain text: one flash-sale
    // row is bought and the others stay on sale.
    std::string fetched;
    for (int id = 1; id <= 20; ++id) fetched += fmt::format(" ids: {}", id);
    deliver<m_thunder_info_toc>(
        fmt::format("login_days: 0 login_fetch_list {{{0}}} consume_fetch_list {{{0}}} "
                    "collect_fetch_list {{{0}}} shop_fetch_list {{ ids: 1 }}",
                    fetched));
    EXPECT_FALSE(model().isNoticeByType(THUNDER_LIST_LOGIN));
    EXPECT_TRUE(model().isNoticeByType(THUNDER_LIST_SHOP));
    EXPECT_TRUE(model().isNotice());
}

TEST_F(RizAvoJiangShi, ARecordWithoutActOrListsCountsAsActOneWithNoBadge) {
    EXPECT_EQ(model().getActId(), 1);
    deliver<m_thunder_fetch_toc>("type: 1 id: 1");  // before any record: nothing
    EXPECT_THAT(model().statesOf(THUNDER_LIST_LOGIN), IsEmpty());
    // Three login days and a large spending would reach rows, but the record carries no fetch
    // lists, and without them no badge may show. The missing act_id reads as act 1.
    deliver<m_thunder_info_toc>("login_days: 3 consume_num: 999999");
    EXPECT_EQ(model().getActId(), 1);
    EXPECT_EQ(model().getOpenIcon(), "mainui_ltjs");
    EXPECT_FALSE(model().isNotice());
    EXPECT_EQ(ActivityIcons::ruleOf("rizavojiangshi").picture(), "#mainui/mainui_ltjs.png");
    deliver<m_thunder_info_toc>("act_id: 2");
    EXPECT_EQ(ActivityIcons::ruleOf("rizavojiangshi").picture(), "#mainui/mainui_qlxs.png");
    // An act number that has no icon of its own falls back to act 1's icon.
    deliver<m_thunder_info_toc>("act_id: 7");
    EXPECT_EQ(model().getOpenIcon(), "mainui_ltjs");
}

TEST_F(RizAvoJiangShi, TheWindowShowsTheActsTabsAndClaimsARow) {
    open();
    ASSERT_NE(shown("RizAvoJiangShiView"), nullptr);
    for (const char* tab : {"登录奖励", "BOSS来袭", "累计消费", "限时抢购", "收集成就", "翻牌寻宝"})
        EXPECT_TRUE(shows(tab)) << tab;
    // The span runs from midnight of 14 May in UTC+8 to 604799 seconds later, the last second of
    // the seventh day. One second more would already print 21 May.
    EXPECT_TRUE(shows("2024年5月14日-2024年5月20日"));
    EXPECT_TRUE(shows("累计登录第3天"));
    // The first button with this caption belongs to row 1. The tap does no more than send the
    // request; the row changes when the delivered reply reaches the model and its signal redraws
    // the list.
    tap("领取奖励");
    // The list holds the claim alone: the info request was already read inside open().
    EXPECT_EQ(requests(), Texts{"m_thunder_fetch_tos type: 1 id: 1"});
    deliver<m_thunder_fetch_toc>("type: 1 id: 1");
    EXPECT_TRUE(shows("已领取"));
}

TEST_F(RizAvoJiangShi, SpendingAndCollectionShowTheirProgress) {
    open(3);
    // Both rows show the same spending of 10000 against their own marks: the first is met exactly,
    // the second is half way.
    EXPECT_TRUE(shows("当日累计消费10000钻石（10000/10000）"));
    EXPECT_TRUE(shows("当日累计消费20000钻石（10000/20000）"));
    closePanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW);
    frame();
    // The second opening brings a record of act 2, so the row's title must name the other
    // equipment set.
    open(5, "act_id: 2 collect_num: 1 collect_fetch_list {}");
    EXPECT_TRUE(shows("穿戴1件青龙装备（1/1)"));
}

TEST_F(RizAvoJiangShi, TheFlashSaleBuysAtOnceAndMovesBoughtGoodsLast) {
    open(4);
    EXPECT_TRUE(shows("原价:120000"));
    tap("购买");
    // The request is there straight after the tap, with no confirmation step between.
    EXPECT_EQ(requests(), Texts{"m_thunder_fetch_tos type: 3 id: 1"});
    deliver<m_thunder_fetch_toc>("type: 3 id: 1");
    EXPECT_TRUE(shows("已购买"));
    // textOf() reads the first card. Row 1 costs 96000 and led the grid; once bought it sorts
    // behind the goods still on sale. The check tells cards apart by price, so it needs the row
    // that moves up to have a different one.
    EXPECT_NE(textOf("price"), "折扣:96000");  // the first card is another now
}

TEST_F(RizAvoJiangShi, ClosingTheWindowHasTheIconAskAgain) {
    open();
    int asked = 0;
    // Connected after open(), so signals raised by the opening and by the record are not counted
    // and the one expected belongs to the closing.
    ActivityIcons::getInstance().iconChanged.connect(*this, [&](const std::string& key) {
        if (key == "rizavojiangshi") ++asked;
    });
    closePanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW);
    frame();
    EXPECT_EQ(asked, 1);
}

TEST_F(RizAvoJiangShi, EnteringTheBossShowsOneCountAndClosesTheWindow) {
    open(2);
    tap("进入副本");
    EXPECT_EQ(requests(), Texts{"m_thunder_enter_tos"});
    // The reply, not the tap, closes the event window and opens the boss panel.
    deliver<m_thunder_enter_toc>("num: 3 max_num: 3");
    frame();
    EXPECT_EQ(shown("RizAvoJiangShiView"), nullptr);
    ASSERT_NE(shown("RizAvoBossInfoView"), nullptr);
    EXPECT_EQ(textOf("bosses"), "3/3");
    // No instance end time has been delivered in this test; the world test further down sees a
    // running clock in the same place.
    EXPECT_EQ(textOf("time"), "1000");
    deliver<m_thunder_enter_toc>("num: 1 max_num: 3");
    EXPECT_EQ(textOf("bosses"), "1/3");
    // A second push must update the panel that is already there. A second node named "bosses"
    // would mean that another panel had been stacked on it.
    EXPECT_EQ(find("bosses", 2), nullptr);
}

using RizAvoJiangShiInWorld = WorldTest;

TEST_F(RizAvoJiangShiInWorld, EnteringTheBossTakesTheRoleIntoTheActsInstanceWithItsTimeLeft) {
    openPanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW, {.index = 2});
    settle();
    tap("进入副本");
    // Entering takes a round trip and a change of map, so the test waits for the panel to have a
    // node before it reads anything from it.
    ASSERT_TRUE(advanceUntil([] {
        const auto* slot = PanelRegistry::find("RizAvoBossInfoView");
        return slot && slot->getNode();
    }));
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, gameconfig::rizavog_boss().at(1).map_id());
    EXPECT_EQ(textOf("bosses"), "3/3");
    EXPECT_THAT(textOf("time"), testing::StartsWith("00:")) << "the instance's end time has come";
    EXPECT_THAT(panels(), Not(Contains("RizAvoJiangShiView")));
}

TEST_F(RizAvoJiangShiInWorld, TheActsBossesStandInTheInstanceAndEachThatFallsIsCounted) {
    const auto& boss = gameconfig::rizavog_boss().at(1);
    openPanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW, {.index = 2});
    settle();
    tap("进入副本");
    ASSERT_TRUE(advanceUntilOn(boss.map_id()));
    settle();
    // The instance as the server holds it, so the bosses can be counted and felled there without a
    // fight on the client.
    auto* copy = domain<devserver::Maps>().copyOf(player());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(domain<devserver::Monsters>().countAlive(*copy), boss.monster_num()) << "the bosses are there to fight";
    killOnServer(*copy, boss.monster_typeid());
    settle();
    // The fall runs through the instance's `killed` callback, which pushes the number left: with
    // three bosses the text goes from 3/3 to 2/3.
    EXPECT_EQ(textOf("bosses"), fmt::format("{}/{}", boss.monster_num() - 1, boss.monster_num()));
}

TEST_F(RizAvoJiangShiInWorld, TheCollectionCountsTheThunderPiecesTheVeteranWears) {
    openPanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW, {.index = 5});
    settle();
    const auto& model = RizAvoJiangShiModel::getInstance();
    // Act 1 counts the item kinds 1201 to 1210, ten in all, so a full set reaches row 10 exactly.
    EXPECT_EQ(model.getThunderInfo().collect_num, 10) << "the veteran wears the whole set";
    EXPECT_EQ(model.stateOf(THUNDER_LIST_COLLECT, 10), THUNDER_REWARD_CLAIMABLE);
    send::m_thunder_fetch_tos(THUNDER_LIST_COLLECT, 10);
    settle();
    EXPECT_EQ(model.stateOf(THUNDER_LIST_COLLECT, 10), THUNDER_REWARD_CLAIMED);
}

TEST_F(RizAvoJiangShiInWorld, TheSecondActsCollectionCountsTheAzureDragonPiecesWithClaimsOfItsOwn) {
    const auto& model = RizAvoJiangShiModel::getInstance();
    openPanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW, {.index = 5});
    settle();
    // Claims row 1 while act 1 runs. The server's claim key contains the act, which is what the
    // check on the same row under act 2 relies on.
    send::m_thunder_fetch_tos(THUNDER_LIST_COLLECT, 1);
    settle();
    ASSERT_EQ(model.stateOf(THUNDER_LIST_COLLECT, 1), THUNDER_REWARD_CLAIMED);
    closePanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW);

    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "thunder 2"), "");
    devserver::Equipment::wearNew(player(), 10011001);
    devserver::Equipment::wearNew(player(), 10021002);
    // Opening asks for the record anew, so the count below does not depend on a push from
    // wearNew().
    openPanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW, {.index = 5});
    settle();
    EXPECT_EQ(model.getActId(), 2);
    EXPECT_TRUE(shows("青龙套装")) << "the page shown takes the rules of the act that the record names";
    EXPECT_EQ(model.getThunderInfo().collect_num, 2) << "the thunder set counts no more, the two azure pieces do";
    EXPECT_EQ(model.stateOf(THUNDER_LIST_COLLECT, 1), THUNDER_REWARD_CLAIMABLE) << "act 1's claim is not act 2's";
    EXPECT_EQ(model.stateOf(THUNDER_LIST_COLLECT, 3), THUNDER_REWARD_NOT_REACHED);
    // The command looks the act up before it switches, so a refused number leaves act 2 running.
    EXPECT_NE(domain<devserver::GameMaster>().run(player(), "thunder 3"), "") << "there is no third act";
}

TEST_F(RizAvoJiangShiInWorld, TheOpenWindowFollowsTheSpendingAndTheActAsTheyChange) {
    const auto& model = RizAvoJiangShiModel::getInstance();
    openPanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW, {.index = 4});
    settle();
    // The role may have spent something already, so the test compares with this value and not with
    // zero.
    const int64_t before = model.getThunderInfo().consume_num;
    tap("购买");
    settle();
    EXPECT_EQ(model.getThunderInfo().consume_num, before + 96000) << "the flash sale's diamonds count as spent";
    tap("累计消费");
    settle();
    // Progress below the mark prints the amount itself, so this text holds while `before` is under
    // 4000. From there on the sum reaches 100000 and the row would print its mark instead.
    EXPECT_TRUE(shows(fmt::format("当日累计消费100000钻石（{}/100000）", before + 96000)));
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "thunder 2"), "");
    // The window is not reopened: the command itself pushes the new record.
    settle();
    EXPECT_EQ(model.getActId(), 2);
}

TEST_F(RizAvoJiangShiInWorld, APieceOfTheActsSetPutOnCountsInTheOpenWindow) {
    const auto& model = RizAvoJiangShiModel::getInstance();
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "thunder 2"), "");
    openPanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW, {.index = 5});
    settle();
    ASSERT_EQ(model.getThunderInfo().collect_num, 0) << "the veteran wears no azure-dragon piece";
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), 10011001));
    const auto& bag = devserver::Bag::container(player()).goods();
    // The equip request names a piece by its own id in the bag, not by its type, so the piece just
    // added has to be looked up first.
    const auto piece = std::ranges::find(bag, 10011001, &devserver::Goods::typeid_);
    ASSERT_NE(piece, bag.end());
    // Putting the piece on fires the equipment's `loaded` signal. The server checks the piece
    // against the running act's set and pushes a record, with no request from the window.
    send::m_equip_load_tos(piece->id());
    settle();
    EXPECT_EQ(model.getThunderInfo().collect_num, 1);
}

/// A new role on the opening day of a new server.
class RizAvoJiangShiOnANewServer : public WorldTest {
protected:
    // Starts a world of its own: on day 1 the event's first week has just begun, and a role that
    // is no veteran wears no thunder piece.
    void SetUp() override {
        startWorld({.openingDay = 1});
        enterWorld({.veteran = false});
    }
    static const ThunderInfo& info() { return RizAvoJiangShiModel::getInstance().getThunderInfo(); }
    static std::vector<ThunderRewardState> loginStates() {
        std::vector<ThunderRewardState> states;
        for (const auto& [id, state] : RizAvoJiangShiModel::getInstance().statesOf(THUNDER_LIST_LOGIN))
            states.push_back(state);
        return states;
    }
    // Closing first makes the window build again and ask for a fresh record. The tests also call
    // this when no window is open yet.
    void reopen() {
        closePanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW);
        openPanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW, {.index = 1});
        settle();
    }
    // A failed ASSERT_EQ leaves this helper only; the calling test carries on.
    void moveTo(int serverDay) {
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day " + std::to_string(serverDay)), "");
        settle();
        reopen();
    }
};

TEST_F(RizAvoJiangShiOnANewServer, ARoleThatWearsNoThunderPieceReachesNoCollectionRow) {
    reopen();
    EXPECT_EQ(info().collect_num, 0);
    // Sent directly, without a button, so the refusal tested is the server's: the row asks for
    // more pieces than the zero worn.
    send::m_thunder_fetch_tos(THUNDER_LIST_COLLECT, 1);
    settle();
    EXPECT_THAT(toasts(), Not(Contains("领取奖励成功!")));
    EXPECT_EQ(RizAvoJiangShiModel::getInstance().stateOf(THUNDER_LIST_COLLECT, 1), THUNDER_REWARD_NOT_REACHED);
}

TEST_F(RizAvoJiangShiOnANewServer, ADayCountsWhenItBeginsWhileTheRolePlaysThoughThePanelStaysShut) {
    // Days 2 and 3 begin with the panel shut and no record asked for between them. If a day
    // counted only when the record is requested, day 2 would be lost and the total would be 2, not
    // 3.
    for (const int day : {2, 3})
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day " + std::to_string(day)), "");
    settle();
    reopen();
    EXPECT_EQ(info().login_days, 3);
}

TEST_F(RizAvoJiangShiOnANewServer, ANewDayReachesTheOpenWindow) {
    reopen();
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day 2"), "");
    // There is no reopen() after the day changes, so the new count can reach the model only by a
    // push.
    settle();
    EXPECT_EQ(info().login_days, 2);
    EXPECT_EQ(RizAvoJiangShiModel::getInstance().stateOf(THUNDER_LIST_LOGIN, 2), THUNDER_REWARD_CLAIMABLE);
}

TEST_F(RizAvoJiangShiOnANewServer, TheLoginRowsCountTheDaysOfTheEventsWeekOnWhichTheRoleCameIn) {
    reopen();
    const int64_t opening = server().calendar().openedTime();
    EXPECT_EQ(info().start_time, opening) << "the event does not begin before the server opened";
    // Seven days less one second, so that this week ends just before the next one starts.
    EXPECT_EQ(info().end_time, opening + 7 * SECONDS_PER_DAY - 1);
    EXPECT_EQ(info().login_days, 1);
    EXPECT_THAT(loginStates(),
                ElementsAre(THUNDER_REWARD_CLAIMABLE, THUNDER_REWARD_NOT_REACHED, THUNDER_REWARD_NOT_REACHED));
    // The second day's row is refused until the role has come in on a second day.
    send::m_thunder_fetch_tos(THUNDER_LIST_LOGIN, 2);
    settle();
    EXPECT_THAT(toasts(), Not(Contains("领取奖励成功!")));
    moveTo(2);
    EXPECT_EQ(info().login_days, 2);
    // Row 1 has not been claimed and holds the first button with this caption, so the second
    // button is row 2's.
    tap("领取奖励", 2);
    settle();
    EXPECT_THAT(toasts(), Contains("领取奖励成功!"));
    EXPECT_EQ(RizAvoJiangShiModel::getInstance().stateOf(THUNDER_LIST_LOGIN, 2), THUNDER_REWARD_CLAIMED);

    // The eighth day begins the next week, whose login rows wait to be claimed again.
    moveTo(8);
    EXPECT_EQ(info().start_time, opening + 7 * SECONDS_PER_DAY);
    EXPECT_EQ(info().login_days, 1);
    EXPECT_THAT(loginStates(),
                ElementsAre(THUNDER_REWARD_CLAIMABLE, THUNDER_REWARD_NOT_REACHED, THUNDER_REWARD_NOT_REACHED));
}

}  // namespace

}  // namespace rizAvoJiangShiTest
