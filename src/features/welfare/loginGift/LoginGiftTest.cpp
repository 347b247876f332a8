/*
 * Plays the login gift against the local server and with delivered replies: the offer opens the
 * panel, either button claims it, and the answer then clears the panel stack or shows a refusal.
 * The fixtures enter the world with the gift already offered. Where a test counts messages it
 * first calls requests(), which takes those sent so far.
 */
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "features/welfare/loginGift/LoginGiftPanel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/level_reward.pb.h"
#include "proto/login.pb.h"
#include "support/WorldTest.h"
#include "tables/errorCode.h"
#include "ui/controls/UIButton.h"

namespace loginGiftTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// The local server offers the gift on entering the world.
class LoginGift : public WorldTest {
protected:
    void SetUp() override {
        enterWorld({.prepare = gallery::playing("loginGiftOffered")});
        settle();
    }

    // The cast is to a reference, so it throws if "items" is placed as another kind of widget.
    static const RewardStrip& strip() { return dynamic_cast<RewardPreview&>(*find("items")).strip(); }
};

TEST_F(LoginGift, TheOfferHidesTheScreenAndTheClaimGivesItBackOnce) {
    ASSERT_THAT(panels(), Contains("LoginGiftPanel"));
    EXPECT_TRUE(playerGuide().STOP_AUTO_DO_MISSION);
    // The two icons differ in their bind flag, so both outcomes of the third field are covered.
    ASSERT_EQ(strip().icons().size(), 2u);
    EXPECT_EQ(strip().icons()[0]->getModel()->num(), 2);
    EXPECT_TRUE(strip().icons()[0]->getModel()->p_goods().bind);
    EXPECT_EQ(strip().icons()[1]->getModel()->num(), 5);
    EXPECT_FALSE(strip().icons()[1]->getModel()->p_goods().bind);

    // Empties the record, so that the claims counted below come from the tap alone.
    requests();
    tap("claim");
    const auto claims = sent<m_level_reward_fetch_tos>();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].level(), 1);
    EXPECT_THAT(panels(), Not(Contains("LoginGiftPanel")));
    EXPECT_FALSE(playerGuide().STOP_AUTO_DO_MISSION);
    settle();
    // The gift's own panel closed with the tap, so another one is opened to give the success
    // something to clear.
    openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
    // Without fields err_code is 0, which takes the success path.
    deliver<m_level_reward_fetch_toc>();
    EXPECT_THAT(panels(), IsEmpty()) << "the taken gift clears the panel stack";
}

/// A role with room in its bag, which the offer finds on its first entry.
class LoginGiftOfANewRole : public LoginGift {
protected:
    // Does not call the base SetUp(), which would enter the world with the other settings.
    void SetUp() override {
        enterWorld({.veteran = false, .prepare = gallery::playing("loginGiftOffered")});
        settle();
    }
};

/// The claim paid the offer's diamonds and not its red packets, which the offer showed beside them.
TEST_F(LoginGiftOfANewRole, TheClaimPaysEveryItemThatTheOfferShows) {
    ASSERT_THAT(panels(), Contains("LoginGiftPanel"));
    ASSERT_EQ(strip().icons().size(), 2u);
    // The type and both expected totals are read before the tap, because the strip goes away with
    // the panel.
    const int64_t packet = strip().icons()[1]->getModel()->typeId();
    const int64_t packets = devserver::Bag::count(player(), packet) + strip().icons()[1]->getModel()->num();
    // The diamonds go into the role's money as they come.
    const int64_t gold = devserver::Roles::of(player()).attr().gold() + strip().icons()[0]->getModel()->num();
    tap("claim");
    settle();
    EXPECT_EQ(devserver::Roles::of(player()).attr().gold(), gold);
    EXPECT_EQ(devserver::Bag::count(player(), packet), packets);
}

TEST_F(LoginGift, TheCloseButtonClaimsTooAndARefusalShowsTheTableText) {
    requests();
    tap("closeBtn");
    // The step record is sent by onNextStep(), so one record shows that closing ran the whole path
    // of the claim.
    const auto steps = sent<m_step_record_write_tos>();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].num(), 30);
    EXPECT_EQ(sent<m_level_reward_fetch_tos>().size(), 1u);
    EXPECT_THAT(panels(), Not(Contains("LoginGiftPanel")));

    // The panel is closed by now, so the state alone decides whether this offer opens it.
    deliver<m_level_reward_info_toc>("state: 0 level: 2 data: '21000101,1,0'");
    EXPECT_THAT(panels(), Not(Contains("LoginGiftPanel"))) << "only state 1 offers a gift";
    deliver<m_level_reward_info_toc>("state: 1 level: 2 data: '21000101,1,0'");
    // This offer finds the panel open and is dropped, so the gift of level 2 stays shown.
    deliver<m_level_reward_info_toc>("state: 1 level: 3 data: '21000101,1,0'");
    EXPECT_THAT(panels(), Contains("LoginGiftPanel").Times(1));

    openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
    // Taken from the table, so the test holds when the row's text changes; the reply's own reason
    // differs from it on purpose.
    const std::string reason = gameconfig::errorCode().find(19)->codeReason();
    deliver<m_level_reward_fetch_toc>("err_code: 19 reason: 'not shown'");
    EXPECT_THAT(toasts(), ElementsAre(reason));
    EXPECT_THAT(panels(), Contains("OnlineRewardView")) << "a refusal leaves the stack alone";
    deliver<m_level_reward_fetch_toc>("err_code: 987654 reason: 'not shown'");
    EXPECT_THAT(toasts(), ElementsAre(reason)) << "a code without a row shows nothing";
}

TEST(LoginGiftItems, TheGiftTextKeepsItsOrderAndBindFlags) {
    // The last entry has two fields and repeats the type of the second: equal types stay separate
    // entries and are not summed.
    const auto items = LoginGiftPanel::items("21000101,2,1|32700001,5,0|32700001,7");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].typeid_, 21000101);
    EXPECT_TRUE(items[0].bind);
    EXPECT_EQ(items[1].num, 5);
    EXPECT_FALSE(items[1].bind);
    EXPECT_FALSE(items[2].bind) << "without a bind flag";
}

}  // namespace

}  // namespace loginGiftTest
