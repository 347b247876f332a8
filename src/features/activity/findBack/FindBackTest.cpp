/*
 * Checks the retrieval from server replies up to what the player sees. The FindBack tests deliver
 * hand-written replies and read the model, the hall's count and single dialogs. The FindBackPage
 * tests open the page in the welfare hall against the local server, so requests, payments and
 * refreshes run through the whole chain. Two fixtures derived from it start the world differently,
 * to cover new servers or roles and the turn of the day. The model is a singleton, so the tests
 * reach the same instance that the page reads.
 */
#include "features/activity/findBack/FindBackDialogs.h"
#include "features/activity/findBack/FindBackModel.h"
#include "features/activity/findBack/FindBackRow.h"
#include "features/activity/findBack/FindBackView.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "game/role/RoleModel.h"
#include "proto/retrieve.pb.h"
#include "support/ClientTest.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"
#include "tables/retrieve.h"
#include "ui/basics/Atlases.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/PanelOpener.h"

namespace findBackTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// The index under which the welfare hall opens the retrieval page.
constexpr int WELFARE_TAB = 6;

FindBackModel& model() {
    return FindBackModel::getInstance();
}

// The hall keeps this number in its own model, apart from FindBackModel. The tests compare both,
// since a reply has to reach each of them.
int64_t counter() {
    return OpenServerGiftModel::getInstance().getRewardNumByType(OpenServerGiftModel::FIND_BACK_RES);
}

// Gives the types in the model's order. A weekday without a record and one without entries both
// come out empty, so a test that has to tell them apart asks getCurData directly.
std::vector<int64_t> typesOf(int week) {
    std::vector<int64_t> types;
    if (const auto* day = model().getCurData(week))
        for (const auto& entry : day->entries) types.push_back(entry.type);
    return types;
}

using FindBack = ClientTest;

TEST_F(FindBack, TheListKeepsWhatIsLeftInTheServersOrderAndCountsItForTheHall) {
    EXPECT_EQ(model().rewardNum(1), 0);
    // Weekday 1 keeps 2 and 3 times, 5 in all, and loses the entry with 0. Weekday 2 gets a record
    // without entries, and weekday 9 lies outside the week, so its 4 times count nowhere.
    deliver<m_retrieve_info_toc>(
        "list { week: 1 list { type: 5 id: 51 remain_times: 2 } list { type: 2 id: 21 remain_times: 0 } "
        "list { type: 1 id: 11 remain_times: 3 } } "
        "list { week: 2 list { type: 1 id: 12 remain_times: 0 } } "
        "list { week: 9 list { type: 1 id: 13 remain_times: 4 } }");
    EXPECT_THAT(typesOf(1), ElementsAre(5, 1));
    EXPECT_EQ(model().rewardNum(1), 5);
    EXPECT_TRUE(model().getCurData(2) && model().getCurData(2)->entries.empty());
    EXPECT_FALSE(model().isCurDayFinish(2));
    EXPECT_EQ(model().getCurData(3), nullptr) << "a weekday the reply leaves out has nothing";
    EXPECT_TRUE(model().canFindBack());
    EXPECT_EQ(counter(), 5);

    // A reward reply lowers the entry, the day and the hall's count; the last time takes the entry away.
    deliver<m_retrieve_reward_toc>("week: 1 type: 5 id: 51 num: 2");
    EXPECT_THAT(typesOf(1), ElementsAre(1));
    // Of the 5 times, the 2 of type 5 are gone, which leaves the 3 of type 1.
    EXPECT_EQ(model().rewardNum(1), 3);
    EXPECT_EQ(counter(), 3);

    // One for an entry that is not held changes nothing but the count, which never goes below 0.
    deliver<m_retrieve_reward_toc>("week: 4 type: 1 id: 11 num: 9");
    EXPECT_THAT(typesOf(1), ElementsAre(1));
    EXPECT_EQ(counter(), 0);

    // One-click waits for the next list; a refusal changes nothing.
    deliver<m_retrieve_all_toc>();
    deliver<m_retrieve_reward_toc>("err_code: 4 week: 1 type: 1 id: 11 num: 1");
    // The model still holds 3 although the hall's count stands at 0: weekday 4 has no record, so
    // updateData returned before touching anything.
    EXPECT_EQ(model().rewardNum(1), 3);

    // A list whose only entry has 0 times leaves a day with a record but no entries, which has to
    // count as nothing to retrieve.
    deliver<m_retrieve_info_toc>("list { week: 1 list { type: 1 id: 11 remain_times: 0 } }");
    EXPECT_FALSE(model().canFindBack());
    EXPECT_EQ(counter(), 0);
}

TEST_F(FindBack, ARewardAfterAListWhoseTimesAddUpBeyondTheLargestNumberLowersNothing) {
    deliver<m_retrieve_info_toc>(
        "list { week: 1 list { type: 1 id: 11 remain_times: 9223372036854775807 } "
        "list { type: 5 id: 51 remain_times: 9223372036854775807 } }");
    const int64_t before = counter();
    deliver<m_retrieve_reward_toc>("week: 1 type: 5 id: 51 num: 1");
    EXPECT_EQ(counter(), before);
}

TEST_F(FindBack, EachKindPreviewsTheRewardsOfItsSource) {
    // The level matters to the escort case alone, whose source row is looked up by the role's
    // level.
    setLevel(20);
    struct Case {
        int64_t type;
        config::Item first, second;
    };
    const Case cases[] = {
        {1, {21000111, 500, true}, {25114001, 6, true}},  // escort, of level 40 for a role below it
        {2, {21000110, 1000}, {22010004, 2}},             // bounty: the last star row
        {3, {22800100, 20000000}, {22010004, 150}},       // trial land
        {5, {22800100, 2000000}, {23500111, 9}},          // a dungeon by its map
    };
    for (const Case& c : cases) {
        // The numbers in the cases are types, the keys of the retrieve table; the cfgType of the
        // row found then chooses the source.
        const auto preview = FindBackModel::getItemsByCfgtype(gameconfig::retrieve().at(c.type));
        EXPECT_EQ(preview[0], c.first) << c.type;
        EXPECT_EQ(preview[1], c.second) << c.type;
    }
    // Replaces the retrieve table after the cases above have read the regular rows. Row 1 has a
    // cfgType that no case handles, and row 2 is a dungeon whose map 1 has no row, so both end in
    // empty rewards.
    config::substitute(gameconfig::retrieve, "type,cfgType,mapId\n1,9,0\n2,4,1\n");
    for (const int64_t type : {1, 2}) {
        const auto preview = FindBackModel::getItemsByCfgtype(gameconfig::retrieve().at(type));
        EXPECT_FALSE(preview[0] || preview[1]) << "unknown kind or a map without a row: " << type;
    }
}

TEST_F(FindBack, CountsOfTenThousandAndMoreAreShortened) {
    // 9999 and 10000 sit on the two sides of the limit.
    const std::pair<int64_t, const char*> counts[] = {{9999, "9999"}, {10000, "1w"}, {20000000, "2000w"}};
    for (const auto& [count, text] : counts) EXPECT_EQ(FindBackUtil::shortCount(count), text);
}

TEST_F(FindBack, ThePurchaseTotalIsTakenUpOnceOnTheWholeCount) {
    GoodsBuyOptions options{
        .data = {.shopId = 1002, .goodsId = 1002001, .typeId = 22700101, .currency = 2, .price = 99, .discount = 80}};
    openPanel<EventType::OPEN_CLOSE_FINDBACK_BUY_VIEW>(options);
    const auto* view = dynamic_cast<FindBackBuyView*>(PanelRegistry::find("FindBackBuyView")->getNode());
    ASSERT_NE(view, nullptr);
    // 99 at 80 per cent times 3 is 237.6, taken up to 238. Rounding each piece first would give 80
    // times 3, which is 240.
    EXPECT_EQ(view->totalOf(3), 238);
    EXPECT_TRUE(shows("80"));
    tap("buyBtn");
    // Buying also closes the confirmation.
    EXPECT_THAT(panels(), Not(Contains("FindBackBuyView")));
}

TEST_F(FindBack, TheRowLayerShowsItsEntryAndGreysItsButton) {
    // The row layer is made directly, without the page whose build loads this atlas, so the test
    // loads it first.
    ASSERT_TRUE(ui::usePlist(*this, "allPlist/findBack.plist"));
    auto made = Node::make<FindBackCellView>(RetrieveEntry{.remain_times = 4, .id = 7, .week = 2, .type = 5});
    FindBackCellView& cell = *made;
    EXPECT_EQ(cell.get<Label>("times").getString(), "剩余次数：4次");
    // Spent has to block the button, and Enabled after it has to bring it back, so the state is
    // not a one-way step.
    cell.setBtnImg(FindBackCellView::Spent);
    EXPECT_FALSE(cell.get<UIButton>("button").isEnabled());
    cell.setBtnImg(FindBackCellView::Enabled);
    EXPECT_TRUE(cell.get<UIButton>("button").isEnabled());
}

/// The page in the welfare hall, against the local server: the wednesday of the sandbox makes Tuesday yesterday.
class FindBackPage : public WorldTest {
protected:
    void openPage() {
        openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, {.index = WELFARE_TAB});
        settle();
    }
    // The node name of a weekday's tab: 2 gives "tab2", the Tuesday.
    static std::string textOfTab(int day) { return "tab" + std::to_string(day); }
};

// Today is weekday 3, so the search runs 2, 1, 7, 6, 5, 4, 3. That is why 4 wins over 3 in the
// third case, and 2 over 4 in the last. With no list at all the result is today as well.
TEST_F(FindBackPage, ADayIsChosenFromYesterdayBackAndTodayLast) {
    const struct {
        const char* list;
        int chosen;
    } cases[] = {
        {"", 3},
        {"list { week: 3 list { type: 1 id: 1 remain_times: 1 } }", 3},
        {"list { week: 3 list { type: 1 id: 1 remain_times: 1 } } list { week: 4 list { type: 2 id: 2 remain_times: 1 "
         "} }",
         4},
        {"list { week: 4 list { type: 1 id: 1 remain_times: 1 } } list { week: 2 list { type: 2 id: 2 remain_times: 1 "
         "} }",
         2},
    };
    for (const auto& c : cases) {
        deliver<m_retrieve_info_toc>(c.list);
        EXPECT_EQ(FindBackView::chooseDay(), c.chosen) << c.list;
    }
}

TEST_F(FindBackPage, ARetrievalIsPaidAndTheOneClickEmptiesTheDay) {
    openPage();
    // Entering the page is what asks the server for the list.
    EXPECT_THAT(requests(), Contains("m_retrieve_info_tos"));
    ASSERT_TRUE(model().canFindBack());
    const int day = FindBackView::chooseDay();
    EXPECT_EQ(day, 2) << "the local server missed something yesterday";
    // A copy, because the model's entry is removed by the purchase while its numbers are still
    // needed for the checks below.
    const RetrieveEntry first = model().getCurData(day)->entries.front();
    EXPECT_TRUE(shows(fmt::format("找回次数:{}次", first.remain_times)));

    tap("找 回");
    settle();
    ASSERT_THAT(panels(), Contains("FindBackTipView"));
    EXPECT_TRUE(shows(fmt::format("可找回次数:{}次", first.remain_times)));
    const int64_t silver = myRole().silver();
    const int64_t before = counter();
    tap("元宝找回");
    settle();
    EXPECT_THAT(panels(), Not(Contains("FindBackTipView")));
    const auto price = gameconfig::retrieve().at(first.type).silver();
    // No count is entered in the popup, so this also checks that it starts at the full number of
    // remaining times.
    EXPECT_EQ(myRole().silver(), silver - price * first.remain_times);
    EXPECT_EQ(counter(), before - first.remain_times);

    tap("一键1倍");
    settle();
    // The one-click purchase asks first, and the request goes out with the confirming button.
    EXPECT_TRUE(shows("一键找回当天资源?"));
    tap("确 定");
    settle();
    EXPECT_EQ(model().rewardNum(day), 0);
    EXPECT_TRUE(find(textOfTab(day)) && !find(textOfTab(day))->isTouchEnabled()) << "an emptied day is greyed";
    // With the day emptied, the choice has to move on to another one.
    EXPECT_NE(FindBackView::chooseDay(), day);
}

TEST_F(FindBackPage, TheWeekdaysAreTabsAndADayWithoutEntriesIsGreyed) {
    openPage();
    // Replaces the local server's list with known numbers. Weekday 3, today, is left out so that
    // its tab has no entries.
    deliver<m_retrieve_info_toc>(
        "list { week: 1 list { type: 1 id: 11 remain_times: 3 } } list { week: 2 list { type: 2 id: 21 remain_times: 2 "
        "} }");
    settle();
    auto* days = dynamic_cast<TabBar*>(find("tabs"));
    ASSERT_NE(days, nullptr);
    // The tab index is the weekday itself, counted from 1.
    EXPECT_EQ(days->getSelectedIndex(), 2) << "yesterday";
    EXPECT_TRUE(shows("找回次数:2次"));
    tap("周一");
    EXPECT_EQ(days->getSelectedIndex(), 1);
    EXPECT_TRUE(shows("找回次数:3次"));
    // Choosing another day has to take the former day's list away, not lay the new one over it.
    EXPECT_FALSE(shows("找回次数:2次"));
    EXPECT_FALSE(days->getButtonAtIndex(3).isEnabled()) << "today has nothing";
    // The gate given to the tab bar refuses such a day: select returns false and Monday stays
    // chosen.
    EXPECT_FALSE(days->select(3));
    EXPECT_EQ(days->getSelectedIndex(), 1);
}

TEST_F(FindBackPage, AnEmptyWeekShowsTodayAndRefusesTheOneClick) {
    openPage();
    deliver<m_retrieve_info_toc>("");
    settle();
    EXPECT_TRUE(shows("资源找回只能找回上一星期的资源"));
    // Takes out the requests sent so far, so that the check at the end sees only what the tap
    // caused.
    requests();
    tap("一键元宝");
    EXPECT_THAT(toasts(), Contains("当前无资源可找回！"));
    EXPECT_THAT(requests(), Not(Contains(testing::HasSubstr("m_retrieve_all_tos"))));
}

/// Which server and role: the days of the week on which that role can have missed something.
struct NewStart {
    int openingDay;
    bool veteran;
    int daysWithSomething;
};

/// A new server, or a role made today, missed nothing in the days before: the page offered a role that had just been
/// made on a server opened that morning six days of activities to buy back.
class FindBackOnANewServer : public FindBackPage, public testing::WithParamInterface<NewStart> {
protected:
    // The opening day has to be set before the role enters, because the list of missed activities
    // depends on both.
    void SetUp() override {
        startWorld({.openingDay = GetParam().openingDay});
        enterWorld({.veteran = GetParam().veteran});
    }
};

TEST_P(FindBackOnANewServer, NothingIsMissedBeforeTheServerOpenedOrTheRoleWasMade) {
    openPage();
    int days = 0;
    // Counts the weekdays that have times left, not the times themselves.
    for (int week = 1; week <= 7; ++week) days += model().rewardNum(week) > 0 ? 1 : 0;
    EXPECT_EQ(days, GetParam().daysWithSomething);
    if (GetParam().daysWithSomething == 0) EXPECT_TRUE(shows("资源找回只能找回上一星期的资源"));
}

// A server in its first day gives nothing even to a veteran, and a role made today gets nothing on
// a server ten days old. A veteran on the third day can have missed the two days before.
INSTANTIATE_TEST_SUITE_P(ServerAndRole, FindBackOnANewServer,
                         testing::Values(NewStart{1, false, 0}, NewStart{10, false, 0}, NewStart{1, true, 0},
                                         NewStart{3, true, 2}));

/// The page left open as the day turns, two minutes after the role comes in.
class FindBackAtMidnight : public FindBackPage {
protected:
    // The world starts at 23:58, so midnight comes while the page is open.
    void SetUp() override {
        startWorld({.openingDay = gallery::LocalWorld::SERVER_DAY, .startSecondOfDay = 23 * 3600 + 58 * 60});
        enterWorld();
    }
};

/// The page left open across midnight kept yesterday's week: the day just ended showed nothing to retrieve, and a
/// retrieval of the day that had aged out of the week was refused.
TEST_F(FindBackAtMidnight, AnOpenPageShowsTheWeekAsTheDayTurns) {
    openPage();
    // The weekday is kept before the clock moves on, since the same weekday is checked on both
    // sides of midnight.
    const int ending = server().calendar().weekday();
    ASSERT_EQ(model().rewardNum(ending), 0) << "today has nothing to retrieve";

    const int day = server().calendar().serverDay();
    // The limit of 180 is longer than the two minutes left until midnight, so the wait fails only
    // if the day does not turn.
    ASSERT_TRUE(advanceUntil([this, day] { return server().calendar().serverDay() == day + 1; }, 180));
    // A little more time after the turn lets the page receive the new week.
    advance(1);
    ASSERT_TRUE(isOpen("OnlineRewardView"));
    EXPECT_GT(model().rewardNum(ending), 0) << "the day just ended is yesterday now";
    EXPECT_TRUE(find(textOfTab(ending)) && find(textOfTab(ending))->isTouchEnabled());
}

}  // namespace

}  // namespace findBackTest
