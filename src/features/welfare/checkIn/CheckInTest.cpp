#include "devserver/core/Player.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "features/welfare/WelfareEvents.h"
#include "features/welfare/checkIn/CheckInModel.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/hall/EventHall.h"
#include "proto/sign_in.pb.h"
#include "support/WorldTest.h"
#include "tables/sign_in.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/TableView.h"
#include "ui/windows/PanelOpener.h"

namespace checkInTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;

int64_t checkInCounter() {
    return OpenServerGiftModel::getInstance().getRewardNumByType(OpenServerGiftModel::EVERY_DAY_SIGIN);
}

/// The ready-made role has three days of the cycle signed, and today not yet.
class CheckIn : public WorldTest {
protected:
    void SetUp() override { open({}); }

    void open(const gallery::RoleChoice& role) {
        enterWorld(role);
        // The state is asked for a moment after entering the world, while the hall is closed.
        advance(0.5);
        openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
        settle();
    }

    static UIButton& signButton() { return *dynamic_cast<UIButton*>(find("sign")); }
    static TableView& grid() { return *dynamic_cast<TableView*>(find("grid")); }
    static bool tabHasDot() {
        const auto* hall = dynamic_cast<EventHall*>(PanelRegistry::find("OnlineRewardView")->getNode());
        return hall && ui::hasRedPoint(hall->getTabs().getButtonAtIndex(1));
    }
};

TEST_F(CheckIn, TheSignInGoesFromTheServersStateToTheClaimAndStaysClaimed) {
    EXPECT_TRUE(shows("奖 励 大 厅"));
    EXPECT_TRUE(shows("当前累计签到次数："));
    EXPECT_EQ(textOf("count"), "3");
    // The day that the sign-in reaches is chosen, with its reward.
    EXPECT_EQ(grid().getSelectedIndex(), 4);
    EXPECT_EQ(dynamic_cast<RewardPreview&>(*find("preview")).strip().icons().size(), 1u);
    EXPECT_TRUE(signButton().isTouchEnabled());
    EXPECT_EQ(checkInCounter(), 1);
    EXPECT_TRUE(tabHasDot());

    requests();
    tap("签到");
    settle();
    EXPECT_THAT(requests(), ElementsAre("m_sign_in_op_tos"));
    EXPECT_EQ(textOf("count"), "4");
    EXPECT_EQ(grid().getSelectedIndex(), 4);
    EXPECT_FALSE(signButton().isTouchEnabled());
    EXPECT_EQ(checkInCounter(), 0);
    EXPECT_FALSE(tabHasDot());
    EXPECT_EQ(devserver::Player::parse(player().serialize())->counters["checkIn.days"], 4) << "saved with the role";

    closePanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
    openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
    settle();
    EXPECT_EQ(textOf("count"), "4");
    EXPECT_FALSE(signButton().isTouchEnabled()) << "today stays signed";

    requests();
    dispatchEvent<EventType::REQUEST_CHECKIN_REQWRD>();
    settle();
    EXPECT_THAT(requests(), Contains("m_sign_in_op_tos"));
    EXPECT_EQ(textOf("count"), "4") << "the server refuses a second sign-in";
}

/// Opened again, the page showed no signed day until the server answered its query, then filled every day of its grid
/// again for an answer that said what the client already had.
TEST_F(CheckIn, OpenedAgainItShowsTheKeptStateAtOnceAndAnUnchangedAnswerLeavesItsDaysAsTheyWere) {
    closePanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
    settle();
    requests();
    openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
    ASSERT_NE(grid().getCellByIndex(1), nullptr);
    EXPECT_EQ(textOf("count"), "3") << "before the answer";
    EXPECT_EQ(grid().getSelectedIndex(), 4);
    const auto iconParts = [](int day) { return grid().getCellByIndex(day)->get<Node>("icon").getChildren(); };
    const std::vector<Node*> first = iconParts(1), fourth = iconParts(4);
    settle();
    EXPECT_THAT(requests(), Contains("m_sign_in_info_tos"));
    EXPECT_EQ(iconParts(1), first) << "the days' icons are not built again";
    EXPECT_EQ(iconParts(4), fourth);
    EXPECT_EQ(textOf("count"), "3");
    EXPECT_EQ(grid().getSelectedIndex(), 4);
    EXPECT_TRUE(signButton().isTouchEnabled());
}

/// The sign-in paid the first day's reward whatever day it signed: from the eighth day on, the bag got another item
/// than the one that the panel previewed. A signed cycle begins again at its first day.
TEST_F(CheckIn, EachSignInPaysTheDayThatThePanelPreviews) {
    const struct {
        int64_t signedBefore;
        int64_t signs;
    } cases[] = {{7, 8}, {28, 29}, {30, 1}};
    int day = gallery::LocalWorld::SERVER_DAY;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signedBefore);
        // The next day, with the cycle signed so far.
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day " + std::to_string(++day)), "");
        player().counters["checkIn.days"] = c.signedBefore;
        settle();
        closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
        closePanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
        openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
        settle();
        const config::Item reward = gameconfig::sign_in().at(c.signs).reward1();
        const int64_t held = devserver::Bag::count(player(), reward.typeid_);
        tap("签到");
        settle();
        EXPECT_EQ(textOf("count"), std::to_string(c.signs));
        EXPECT_EQ(devserver::Bag::count(player(), reward.typeid_), held + reward.num);
    }
}

/// A role just made has signed nothing: it counts its own sign-ins from 0.
class NewRoleCheckIn : public CheckIn {
protected:
    void SetUp() override { open({.veteran = false}); }
};

TEST_F(NewRoleCheckIn, StartsAtNoneAndCountsItsOwnSignIn) {
    EXPECT_EQ(textOf("count"), "0");
    EXPECT_EQ(grid().getSelectedIndex(), 1) << "the first day is the one to sign";
    EXPECT_TRUE(signButton().isTouchEnabled());

    tap("签到");
    settle();
    EXPECT_EQ(textOf("count"), "1");
    EXPECT_FALSE(signButton().isTouchEnabled());
    EXPECT_EQ(player().counters["checkIn.days"], 1);
}

TEST_F(CheckIn, AnotherDayGreysTheSignInAndARefusalLeavesItAsItWas) {
    const std::pair<int, bool> days[] = {{2, false}, {5, false}, {4, true}};
    for (const auto& [day, enabled] : days) {
        grid().select(day);
        EXPECT_EQ(signButton().isTouchEnabled(), enabled) << "day " << day;
    }

    deliver<m_sign_in_op_toc>("err_code: 1 reason: '签到失败'");
    EXPECT_THAT(toasts(), Contains("签到失败"));
    EXPECT_TRUE(signButton().isTouchEnabled());
    EXPECT_EQ(textOf("count"), "3");
    EXPECT_EQ(checkInCounter(), 1);
}

TEST_F(CheckIn, AFullCycleChoosesNoNewDayAndLeavesTheSignInToTheServer) {
    closePanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
    leaveServer();
    openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
    const int lastDay = static_cast<int>(gameconfig::sign_in().allcount());
    deliver<m_sign_in_info_toc>(fmt::format("days: {}", lastDay));
    EXPECT_EQ(grid().getSelectedIndex(), lastDay) << "the frame stands on the last day";
    EXPECT_TRUE(dynamic_cast<RewardPreview&>(*find("preview")).strip().icons().empty());
    EXPECT_TRUE(signButton().isTouchEnabled());

    deliver<m_sign_in_info_toc>("days: 0 today_flag: true");
    EXPECT_EQ(grid().getSelectedIndex(), 1);
    EXPECT_FALSE(signButton().isTouchEnabled());
    EXPECT_EQ(checkInCounter(), 0);
}

TEST_F(CheckIn, TheMonthCalendarMarksTheSignedDaysAndOffersTheNextCumulativeReward) {
    // Wednesday 15 May 2024: the month began on a Wednesday.
    const struct {
        MonthCheckIns data;
        std::optional<int64_t> next;
    } cases[] = {
        {{.checks = {1, 2, 3, 4, 5, 6}, .reward_id = 2}, 5},
        {{.checks = {1, 2, 3, 4}, .reward_id = 2}, std::nullopt},
        {{.checks = {1, 2, 3, 4, 5, 6}}, std::nullopt},
    };
    for (const auto& each : cases) EXPECT_EQ(CheckInModel::getNextRewardId(each.data), each.next);

    CheckInModel::getInstance().data.set({.checks = {1, 2, 15}, .reward_id = 2});
    openPanel(EventType::OPEN_CLOSE_CHECKIN_VIEW);
    EXPECT_TRUE(shows("本月累计签到次数："));
    EXPECT_EQ(textOf("count"), "3");
    EXPECT_TRUE(find("day15") && find("day15")->getChildByName("mark"));
    EXPECT_FALSE(find("day14")->getChildByName("mark"));
    EXPECT_TRUE(shows("已签到")) << "today is signed";
    Node& calendar = *PanelRegistry::find("CheckInView")->getNode();
    const auto& claim = dynamic_cast<UIButton&>(*calendar.getChildByName("claim"));
    EXPECT_FALSE(claim.isEnabled()) << "the next reward wants five sign-ins";
    tap("签到5次");
    EXPECT_TRUE(shows("150"));
    // With the first reward unclaimed its tab comes up and it may be claimed.
    CheckInModel::getInstance().data.set({.checks = {1, 2, 15}, .reward_id = 0});
    EXPECT_TRUE(claim.isEnabled());
    EXPECT_TRUE(shows("100"));
}

}  // namespace

}  // namespace checkInTest
