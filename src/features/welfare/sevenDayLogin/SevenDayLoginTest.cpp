/*
 * Drives the seven-day login through its panels against the development server, and checks what is
 * shown, what is sent and what lands in the bag. The tests open a panel, let it settle and read
 * the page back through `shownDay` and `claimButton`. A bare call of `requests()` before an action
 * drops what was sent earlier, so that the check after it concerns the action alone. States pushed
 * with `deliver` stand in for a server answer where the world would take too long to reach them.
 */
#include <fmt/format.h>

#include <ranges>

#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/welfare/WelfareEvents.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "features/welfare/sevenDayLogin/DayGiftCellView.h"
#include "features/welfare/sevenDayLogin/SevenDayLoginView.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/welfare.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "support/ClearWorldTest.h"
#include "support/PicturesAhead.h"
#include "support/RoleStates.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/UIButton.h"

namespace sevenDayLoginTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::Not;

class SevenDayLogin : public ClearWorldTest {
protected:
    static void openCelebration(std::optional<int> tab = {}) {
        openPanel(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW, {.index = tab});
        settle();
    }

    // Other nodes may be named `claim` too, so the search goes on until one is a button. It ends
    // only there: the page has to be built before this is called.
    static UIButton& claimButton() {
        for (int which = 1;; ++which)
            if (auto* button = dynamic_cast<UIButton*>(find("claim", which))) return *button;
    }

    /// The day whose rewards are shown.
    static int shownDay() {
        for (int day = 1; day <= SEVEN_LOGIN_DAYS; ++day)
            if (auto* button = find(fmt::format("day{}", day));
                button && button->getChildByName("selected")->isVisible())
                return day;
        // No day button exists, or none has its ring visible.
        return 0;
    }
};

TEST_F(SevenDayLogin, TheCurrentDayIsTheFirstClaimableThenTheFirstNotDue) {
    struct Case {
        std::vector<int> states;
        int current;
        int picked;
    };
    // The first case has two claimable days, 2 and 3, and the earlier wins. The second has none,
    // so day 3, the first not due, is picked. With all claimed, or no states, the day passed in
    // stays.
    const Case cases[] = {
        {{2, 1, 1, 0, 0, 0, 0}, 1, 2}, {{2, 2, 0, 0, 0, 0, 0}, 1, 3}, {{2, 2, 2, 2, 2, 2, 2}, 5, 5}, {{}, 1, 1}};
    for (const Case& test : cases) EXPECT_EQ(SevenDayLoginView::pickCurrentDay(test.states, test.current), test.picked);
}

TEST_F(SevenDayLogin, ADayIsClaimedFromTheCelebrationAndTheNextBecomesCurrent) {
    openCelebration();
    EXPECT_THAT(panels(), Contains("PassionServiceView"));
    // Day 2 is the first claimable day in this world, so the page opens on it with a live button.
    EXPECT_EQ(shownDay(), 2);
    EXPECT_EQ(claimButton().getString(), "领取奖励");
    EXPECT_FALSE(claimButton().isGrey());

    // Drops the queries that opening the panel sent.
    requests();
    tap("领取奖励");
    settle();
    // Type 3 is the seven-day welfare, and the reward's id is the number of the day.
    EXPECT_THAT(requests(), Contains("m_welfare_fetch_tos welfare_type: 3 reward_id: 2"));
    EXPECT_THAT(toasts(), Contains("成功领取奖励"));
    // Days 1 and 2 are claimed: day 3 is current and not yet due.
    EXPECT_EQ(shownDay(), 3);
    // A day not yet due keeps the caption of a claimable one; only the grey tells them apart.
    EXPECT_EQ(claimButton().getString(), "领取奖励");
    EXPECT_TRUE(claimButton().isGrey());
    EXPECT_FALSE(OpenServerGiftModel::getInstance().isHaveSevenDayLoginRward());
}

TEST_F(SevenDayLogin, EachServerDayInTheGameMakesTheNextDayDueAndAClaimFillsTheBag) {
    openCelebration();
    // Day 2 has to be claimed first: left claimable, it would be picked ahead of day 3 in the loop
    // below.
    tap("领取奖励");
    settle();
    closePanel(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW);
    for (int day = 3; day <= 4; ++day) {
        SCOPED_TRACE(day);
        // The server's day becomes `SERVER_DAY` + 1 for login day 3, and + 2 for login day 4.
        domain<devserver::GameMaster>().run(player(), fmt::format("day {}", gallery::LocalWorld::SERVER_DAY + day - 2));
        settle();
        openCelebration();
        EXPECT_EQ(shownDay(), day);
        EXPECT_FALSE(claimButton().isGrey()) << "the day turned while the role was in the game";
        const std::vector<int64_t> ids = OpenServerGiftModel::get7DayConfig(day)->reward1();
        // The same choice as the page makes: three ids stand for the classes 1 to 3, anything else
        // gives its first.
        const int64_t item = ids.size() == 3 ? ids.at(myRole().category() - 1) : ids.front();
        // Counted before the claim, since the bag may hold some of the item already.
        const int64_t held = devserver::Bag::count(player(), item);
        tap("领取奖励");
        settle();
        EXPECT_GT(devserver::Bag::count(player(), item), held);
        // The claim moves the page on to the next day, which is not due until the server's day
        // turns again.
        EXPECT_EQ(shownDay(), day + 1);
        EXPECT_TRUE(claimButton().isGrey());
        closePanel(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW);
    }
}

TEST_F(SevenDayLogin, TheRingOfTheShownDayLeavesItsCaptionReadable) {
    openCelebration();
    const Node* day = find(fmt::format("day{}", shownDay()));
    ASSERT_TRUE(day);
    // World boxes are compared, so that the place and scale of both nodes count.
    EXPECT_FALSE(
        day->getChildByName("selected")->getWorldBox().intersects(day->getChildByName("caption")->getWorldBox()));
}

TEST_F(SevenDayLogin, ADayShownIsNotTheDayClaimedAndALowRoleIsTold) {
    openCelebration();
    // With every day claimed there is nothing new to pick: the claim stays on day 2 and shows it
    // as claimed.
    deliver<m_welfare_query_toc>("welfare_type: 3 reward_status: [2, 2, 2, 2, 2, 2, 2]");
    EXPECT_EQ(claimButton().getString(), "已领取");
    EXPECT_TRUE(claimButton().isGrey());
    deliver<m_welfare_query_toc>("welfare_type: 3 reward_status: [2, 1, 0, 0, 0, 0, 0]");
    // A tap changes the shown day and leaves the claim's day alone.
    tap("day5");
    EXPECT_EQ(shownDay(), 5);
    EXPECT_FALSE(claimButton().isGrey()) << "the button stays on day 2";

    // One level below the 79 that the notice names.
    setRole(78);
    requests();
    tap("领取奖励");
    EXPECT_THAT(toasts(), Contains("79级可领取"));
    // The level is checked in the page, before any claim is sent.
    EXPECT_THAT(requests(), Not(Contains(testing::StartsWith("m_welfare_fetch_tos"))));
}

TEST_F(SevenDayLogin, TheWelfareHallsSevenDayFormLeadsToTheCelebration) {
    openPanel<EventType::OPEN_CLOSE_ONLINEREWARD_VIEW>({.showSevenDayLogin = true});
    settle();
    EXPECT_EQ(shownDay(), 2);
    tap("激情开服");
    settle();
    EXPECT_THAT(panels(), Contains("PassionServiceView"));
    // The one `celebration` button found belongs to the welfare hall's form; a second would come
    // from the page inside the celebration.
    EXPECT_EQ(find("celebration", 2), nullptr) << "the celebration offers no way to itself";
}

// An opener of the hall's seven-day form has the days' icons and the shown day's rewards' icons decoded ahead with its
// backdrop: the page's first frame reads none of them itself.
TEST_F(SevenDayLogin, AnOpenerOfTheSevenDayFormHasTheShownDaysIconsDecodedAhead) {
    const OpenCloseRequest request{.options = WelfareHallOptions{.showSevenDayLogin = true}};
    offerFromAnOpener(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, request);
    const std::vector<std::string> pictures = SevenDayLoginView::picturesAhead();
    // The backdrop and seven day icons make 8, so 10 demands at least two reward icons as well.
    ASSERT_GE(pictures.size(), 10u) << "the backdrop, the seven days and the rewards of day 2";
    // The backdrop is skipped because it is a picture of an atlas, named with `#`; the rest have
    // to be files of their own.
    for (const std::string& icon : pictures | std::views::drop(1)) {
        EXPECT_FALSE(icon.starts_with('#')) << icon;
        // Or in use already: the main screen's button shows the day's.
        EXPECT_TRUE(TextureCache::getInstance().getTextureForKey(icon) || decodedAhead(icon)) << icon;
    }
    // The counter runs on from earlier drawing, so its value before the panel opens is the base
    // for the comparison below.
    const uint64_t readInFrames = Texture::getDecodedWhereDrawn();
    openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, request);
    ASSERT_TRUE(decodedUntil([] { return shownDay() == 2; }, 1, [] { frame(); }));
    Stage::getInstance().screenshot();
    // Without this check, a low count of decoded pictures could also mean that icons were missing
    // from the frame.
    EXPECT_EQ(Stage::getInstance().getPicturesLeftOut(), 0);
    // But the goods' marks' digits, which a frame decodes itself by design.
    EXPECT_LE(Texture::getDecodedWhereDrawn(), readInFrames + 2) << "no icon read by the frame itself";
}

TEST_F(SevenDayLogin, TheSevenDayTabIsNotBuiltAgainWhenItIsChosenAgain) {
    openCelebration();
    requests();
    // Building the page sends the state query, so its absence after this tap shows that the page
    // was kept.
    tap("七天登录");
    settle();
    EXPECT_THAT(requests(), Not(Contains("m_welfare_query_tos welfare_type: 3")));
}

/// A role made on a new server, below the level from which the main screen's seven-day button stands.
class SevenDayLoginOfANewRole : public WorldTest {
protected:
    void SetUp() override {
        startWorld({.openingDay = 1});
        enterWorld({.veteran = false});
    }
};

/// The button was drawn only as the seven-day state came, at the login and at midnight: a role that levelled past it
/// on its first day saw none until the next.
TEST_F(SevenDayLoginOfANewRole, TheMainScreensButtonComesWithTheLevelThatShowsIt) {
    // Gives the answer to the query sent at the entry time to arrive.
    advance(1);
    ASSERT_TRUE(callHook(mainUIHooks().get7DayServerData)) << "the state asked for at the entry has come";
    Node* button = find("sevenDayLoginBtn");
    ASSERT_NE(button, nullptr);
    // The button's node stands from the start and stays empty while the level is too low.
    EXPECT_EQ(button->getChildrenCount(), 0u) << "level " << myRole().level();

    // Only the level changes here: neither midnight nor a new seven-day state can be what brings
    // the button.
    domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_attr()->set_level(100); });
    settle();
    ASSERT_GT(button->getChildrenCount(), 0u);
    EXPECT_TRUE(ui::hasRedPoint(*button->findByName("button"))) << "the first day is due";
}

}  // namespace

namespace {

class DayGiftCell : public SevenDayLogin {};

TEST_F(DayGiftCell, ARowShowsItsDayItsClassesRewardAndItsClaim) {
    // Class 2 makes the expected id the second of the cell; with class 1, a row that ignored the
    // class would pass too.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_category(2); });
    // Day 2's first reward names an id for each class.
    auto& unmet = ui::addCentered(LayerManager::windowLayer(),
                                  std::make_unique<DayGiftCellView>(DayGiftCellView::Options{.level = 3}));
    settle();
    EXPECT_TRUE(shows("条件未满足"));
    // A row whose day is not due removes its button rather than hiding it.
    EXPECT_EQ(unmet.getChildByName("claim"), nullptr);

    int heard = 0;
    auto& row = ui::addCentered(LayerManager::windowLayer(),
                                std::make_unique<DayGiftCellView>(DayGiftCellView::Options{.level = 2}));
    row.setBtnCallBack([&](DayGiftCellView& cell, UIButton&) { heard = cell.day(); });
    settle();
    const auto icons = row.getChildByName("rewards")->getChildren();
    ASSERT_FALSE(icons.empty());
    EXPECT_EQ(dynamic_cast<GoodsItem&>(*icons.front()).getModel()->typeId(),
              OpenServerGiftModel::get7DayConfig(2)->reward1().at(1));
    requests();
    tap(*row.getChildByName("claim"));
    // Checked without settling: the callback runs within the tap, not on the server's answer.
    EXPECT_EQ(heard, 2);
    EXPECT_THAT(requests(), Contains("m_welfare_fetch_tos welfare_type: 3 reward_id: 2"));
    // Redrawn by hand, as the row does not follow the server's answer itself.
    row.setBtnImg(2);
    EXPECT_TRUE(row.getChildByName("claim")->isGrey());
}

}  // namespace

}  // namespace sevenDayLoginTest
