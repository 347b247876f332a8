/*
 * Tests the hat's window in two settings. In the first the test plays the server: it delivers
 * records and replies, lets time pass, and compares the texts shown and the requests sent. In the
 * second the local server answers, so the stored record, the role's figures and the diamonds are
 * checked as well. Reading the requests or the toasts also empties them, which is why some calls
 * drop their result before a step. Redraws are delayed, so a check of the view first lets more
 * than 0.3 seconds pass.
 */
#include "config/derived/Growth.h"
#include "devserver/domains/Bag.h"
#include "features/growth/hat/HatModel.h"
#include "features/growth/hat/HatPanel.h"
#include "game/role/RoleModel.h"
#include "proto/hat.pb.h"
#include "proto/role.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/BagFixture.h"
#include "support/RoleFigures.h"
#include "support/Sandbox.h"
#include "support/WorldTest.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/UIButton.h"

namespace hatTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::Not;

HatModel& model() {
    return HatModel::getInstance();
}

/// A client whose server the test plays, with the hat's window open.
class Hat : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        skip(10);
        // Drops what entering the game sent, so that the opening list holds the window's own
        // requests.
        requests();
        openPanel(EventType::OPEN_CLOSE_HAT_VIEW);
        frame();
        opening = requests();
    }

    void record(const std::string& fields) {
        deliver<m_hat_info_toc>(fields);
        // Outlasts the panel's 0.3 second wait, so the record is on screen when this returns.
        skip(0.5);
    }

    Texts opening;

    // The part must be visible and a button: find gives null for a hidden one, and the cast is
    // unchecked.
    static bool enabled(std::string_view name) { return static_cast<UIButton*>(find(name))->isEnabled(); }
};

TEST_F(Hat, ALockedHatOffersItsUnlockWhateverTheBagHolds) {
    EXPECT_EQ(opening, Texts{"m_hat_info_tos"});
    record("jie: 0 star: 0");
    EXPECT_THAT(textOf("unlockCost"), testing::HasSubstr("解锁消耗："));
    // With tier 0 there is no look to put on, so the box is hidden.
    EXPECT_EQ(find("skinBox"), nullptr);
    // The locked hat stands where the current tier would, the first tier's look across from it, clear of its words.
    const Rect current = find("leftBg")->getWorldBox();
    for (const char* part : {"intro", "unlock", "unlockCost"})
        EXPECT_TRUE(current.contains(find(part)->getWorldBox())) << part;
    EXPECT_TRUE(find("rightBg")->getWorldBox().contains(find("rightHatLook")->getWorldBox()));
    tap("unlock");
    EXPECT_EQ(requests(), Texts{"m_hat_upgrade_jie_tos"});
}

TEST_F(Hat, TheTenthStarWeighsTheNextTierAndAdvancesOnceFull) {
    record("jie: 1 star: 10 process: 10");
    EXPECT_EQ(textOf("redBtn"), "一键升星");
    // 72 is the goal of tier 2 star 1, the star after this one.
    EXPECT_EQ(textOf("bar"), "10/72");
    EXPECT_THAT(textOf("cost"), testing::HasSubstr("培养消耗："));
    tap("自动培养");
    EXPECT_EQ(textOf("autoBtn"), "停止培养");
    // Long enough for one tick of the 0.2 second timer, too short for two.
    skip(0.25);
    EXPECT_EQ(requests(), Texts{"m_hat_upgrade_tos use_gold: true"});
    // Five more ticks pass with no reply delivered.
    skip(1);
    EXPECT_TRUE(requests().empty()) << "a request waits for its reply";

    // The advance into the second tier costs nothing: no bare caption stands for its cost.
    record("jie: 1 star: 10 process: 72");
    EXPECT_EQ(textOf("redBtn"), "进阶");
    EXPECT_EQ(find("cost"), nullptr);
    // The full record ended the run by itself; nobody tapped the button.
    EXPECT_EQ(textOf("autoBtn"), "自动培养");
    EXPECT_EQ(find("autoBuy"), nullptr);
    EXPECT_FALSE(enabled("autoBtn"));
    tap("进阶");
    EXPECT_EQ(requests(), Texts{"m_hat_upgrade_jie_tos"});
    // A full bar again, now on a tier whose advance has a price; the next record, on star 9, is
    // back to the cultivation cost.
    record("jie: 2 star: 10 process: 144");
    EXPECT_EQ(textOf("cost"), "升阶消耗：创世精华×1");
    record("jie: 2 star: 9 process: 0");
    EXPECT_EQ(textOf("cost"), "培养消耗：切割精华×10");
}

TEST_F(Hat, CultivationFollowsItsRepliesAndStopsOnARefusal) {
    record("jie: 1 star: 3 process: 0");
    tap("自动培养");
    skip(0.25);
    EXPECT_EQ(requests().size(), 1u);
    // No error code is given, so it reads as 0, a success, and the next tick may send again.
    deliver<m_hat_upgrade_toc>("process: 6");
    EXPECT_EQ(toasts(), Texts{"培养进度+6"});
    skip(0.25);
    EXPECT_EQ(requests().size(), 1u);
    // A positive and a negative code must both end the run.
    for (const char* refusal : {"err_code: 8", "err_code: -1"}) {
        deliver<m_hat_upgrade_toc>(refusal);
        EXPECT_EQ(textOf("autoBtn"), "自动培养") << refusal;
        skip(1);
        EXPECT_TRUE(requests().empty()) << refusal;
        // Starting again after a refusal must send again, which fails if the stop leaves the panel
        // waiting for a reply. The run is left on for the next round, and for the stop after the
        // loop.
        tap("自动培养");
        skip(0.25);
        requests();
    }
    tap("停止培养");
    EXPECT_EQ(textOf("autoBtn"), "自动培养");
}

TEST_F(Hat, TheOneStepRaiseAsksFirstAndTheTopHidesTheSteps) {
    record("jie: 1 star: 3 process: 0");
    tap("一键升星");
    EXPECT_TRUE(shows("充值钻石一键升星？（优先扣除材料）"));
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_hat_upgrade_quick_tos use_gold: true"});

    // The last star of the last tier has no next row, so the steps are gone.
    record("jie: 10 star: 10 process: 0");
    EXPECT_TRUE(shows("已达最高等级"));
    EXPECT_EQ(find("redBtn"), nullptr);
    EXPECT_EQ(find("autoBtn"), nullptr);
    // Tiers that have no look are shown without one, and reported.
    const ExpectedFailures noLook;
    // Records far outside the table must not break the panel: no row is found for them, whether
    // the tier is 77 or the star is 2000000000.
    for (const char* absurd : {"jie: 77 star: 4", "jie: -1 star: 2000000000 process: -9"}) record(absurd);
    // Sex 1 and tier 77 make this name.
    EXPECT_TRUE(noLook.mention("16400077_1"));
}

TEST_F(Hat, SeveralChangesWithinAMomentRefreshOnce) {
    record("jie: 1 star: 3");
    // Stars 4, 5 and 6 arrive within one moment. The bar keeps star 3's goal of 30 after 0.2
    // seconds, and after 0.4 shows 48, the goal belonging to star 6, the last pushed.
    for (int change = 0; change < 3; ++change) deliver<m_hat_info_toc>(fmt::format("jie: 1 star: {}", 4 + change));
    EXPECT_EQ(textOf("bar"), "0/30");
    advance(0.2);
    EXPECT_EQ(textOf("bar"), "0/30");
    advance(0.2);
    EXPECT_EQ(textOf("bar"), "0/48");
}

TEST_F(Hat, TheSkinBoxFollowsTheRole) {
    record("jie: 2 star: 3");
    tap("显示皮肤");
    // The value is the tier of the record, 2.
    EXPECT_EQ(requests(), Texts{"m_skin_set_tos kind: 20 value: 2"});
    // Nothing answers the request here, so the role's skin is set by hand: the box must follow the
    // role, not the tap.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->mutable_skin()->set_hat(2); });
    EXPECT_TRUE(static_cast<CheckBox*>(find("skinBox"))->isSelected());
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->mutable_skin()->set_hat(0); });
    EXPECT_FALSE(static_cast<CheckBox*>(find("skinBox"))->isSelected());
}

TEST_F(Hat, ClosingStopsTheCultivation) {
    record("jie: 1 star: 3");
    tap("自动培养");
    tap("closeBtn");
    EXPECT_THAT(panels(), Not(Contains("HatPanel")));
    // Drops what was sent up to the closing; a timer still running would send again in the second
    // that follows.
    requests();
    skip(1);
    EXPECT_TRUE(requests().empty());
}

/// On the local server, the veteran's hat cultivated up a star.
class HatInWorld : public WorldTest {};

TEST_F(HatInWorld, CultivationRaisesTheStarAndTheStarsRowIsTheRoles) {
    openPanel(EventType::OPEN_CLOSE_HAT_VIEW);
    settle();
    advance(0.5);
    // The veteran starts on the third star; the rows compared below rely on it.
    ASSERT_EQ(model().getHatData().star(), 3);
    const RoleFigures before = RoleFigures::ofServer(player());
    tap("自动培养");
    // How many requests the star takes is left open, as progress depends on the server's replies.
    ASSERT_TRUE(advanceUntil([] { return model().getHatData().star() == 4; }));
    tap("停止培养");
    advance(0.5);  // the panel redraws a moment after a change
    // The fourth star's row takes the place of the third's.
    const auto& stars = gameconfig::cfg_hatByJie().at(1);
    // The list counts from 0, so index 2 is the third star.
    const auto& third = stars.at(2);
    const auto& fourth = stars.at(3);
    const RoleFigures gain = RoleFigures::ofServer(player()) - before;
    EXPECT_EQ(gain.attack, fourth.attack() - third.attack());
    EXPECT_EQ(gain.defence, fourth.defence() - third.defence());
    EXPECT_EQ(gain.magicDefence, fourth.defence() - third.defence()) << "双防 is both defences";
    EXPECT_EQ(gain.life, fourth.hp() - third.hp());
    EXPECT_GT(gain.power, 0);
    expectToldAndShown(player());
    EXPECT_EQ(textIn("currentAttrs", "attack"), "攻击：" + text::number(fourth.attack()));
}

// On the tenth star the next star is the next tier's first, reached by the advance once the progress is full: the
// one-step raise fills it, for what its box asked, and the panel offers the advance.
TEST_F(HatInWorld, TheOneStepRaiseOnTheTenthStarFillsTheProgressForTheAdvance) {
    // Changed in the server's own record before the window opens and asks for it.
    auto& hat = player().saved<m_hat_info_toc>("hat");
    hat.set_star(10);
    hat.set_process(0);
    openPanel(EventType::OPEN_CLOSE_HAT_VIEW);
    settle();
    advance(0.5);
    ASSERT_EQ(textOf("bar"), "0/72");
    // Taken before the raise, to compare the charge with the price that the box names.
    const int64_t diamonds = myRole().gold();
    tap("一键升星");
    ASSERT_TRUE(shows("18000"));
    tap("confirm");
    settle();
    advance(0.5);
    // The raise fills the bar but does not cross into the next tier: the star stays 10 and the
    // progress is 72 of 72.
    EXPECT_EQ(model().getHatData().star(), 10);
    EXPECT_EQ(model().getHatData().process(), 72);
    EXPECT_EQ(diamonds - myRole().gold(), 18000);
    EXPECT_EQ(textOf("redBtn"), "进阶");
    // A successful one-step raise shows no tip, unlike a single cultivation.
    EXPECT_TRUE(toasts().empty());
}

/// A new role, whose hat is locked, on the local server.
class HatOfANewRole : public WorldTest {
protected:
    void SetUp() override { enterWorld({.veteran = false, .level = 300}); }
};

TEST_F(HatOfANewRole, TheUnlockSaysWhatIsMissingAndUnlocksOnceTheBagHoldsIt) {
    openPanel(EventType::OPEN_CLOSE_HAT_VIEW);
    settle();
    advance(0.5);
    ASSERT_EQ(model().getHatData().star(), 0);
    // The same row and cost that the locked view shows.
    const config::Item cost = gameconfig::cfg_hatByJie().at(1).front().cost_item2();
    ASSERT_TRUE(cost);
    // Drops earlier tips, so that the refusal is the one compared.
    toasts();
    tap("unlock");
    settle();
    EXPECT_EQ(toasts(), Texts{"材料数量不足"}) << "a refusal that says nothing leaves the player guessing";
    EXPECT_EQ(model().getHatData().star(), 0);

    // Exactly the price is added, so an unlock that asked for more would fail here.
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), cost.typeid_, cost.num));
    settle();
    tap("unlock");
    settle();
    advance(0.5);
    // The unlock leads straight to the first star of the first tier.
    EXPECT_EQ(model().getHatData().jie(), 1);
    EXPECT_EQ(model().getHatData().star(), 1);
    EXPECT_TRUE(toasts().empty());
}

}  // namespace

}  // namespace hatTest
