/*
 * Tests the blood-line panel in two settings. The BloodSystem fixture plays the server by hand, so
 * a test decides which level is reported and when, and reads the texts and nodes that follow.
 * BloodSystemInWorld runs against the local server and follows a raise from the button through
 * payment and attributes back to the panel.
 */
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/growth/bloodSystem/BloodSystemModel.h"
#include "features/growth/bloodSystem/BloodSystemView.h"
#include "game/role/RoleModel.h"
#include "proto/blood2.pb.h"
#include "proto/role.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/BagFixture.h"
#include "support/ClientTest.h"
#include "support/PicturesAhead.h"
#include "support/WorldTest.h"

namespace bloodSystemTest {

using namespace moxproto;

namespace {

using testing::Contains;

BloodSystemModel& model() {
    return BloodSystemModel::getInstance();
}

/// A client whose server the test plays, with the blood-line panel open.
class BloodSystem : public BagFixture {
protected:
    // Leaves the panel open with no level reported yet, so a test sees the placeholders until it
    // calls report.
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        openPanel(EventType::OPEN_CLOSE_BLOOD_SYSTEM_VIEW);
        frame();
    }

    // The frame after the delivery lets the panel settle before its texts are read.
    void report(int level) {
        deliver<m_blood2_info_toc>("level: " + std::to_string(level));
        frame();
    }

    static bool hasEffect() { return find("tierEffect") != nullptr; }
};

TEST_F(BloodSystem, ThePanelAsksForTheLevelAndShowsPlaceholdersUntilItComes) {
    EXPECT_THAT(requests(), Contains("m_blood2_info_tos"));
    // These are the texts that build puts in, as no report has come. The raise button already
    // sends its request in this state.
    EXPECT_EQ(textOf("life"), "生命值：+100");
    EXPECT_EQ(textOf("cost"), "强化消耗：+28级血脉丹 * 1");
    tap("upBtn");
    EXPECT_THAT(requests(), Contains("m_blood2_up_tos"));
}

/// The blood-line panel not yet open.
using BloodSystemAhead = ClientTest;

// The level is drawn in a loose picture beside the atlas, which the panel waited for off the screen.
TEST_F(BloodSystemAhead, AnOpenerHasTheLevelsDigitsDecodedAhead) {
    offerFromAnOpener(EventType::OPEN_CLOSE_BLOOD_SYSTEM_VIEW);
    EXPECT_TRUE(decodedAhead(BloodSystemView::LEVEL_DIGITS));
}

TEST_F(BloodSystem, LevelZeroShowsOneGreyAndTheFirstRaisesCost) {
    report(0);
    EXPECT_EQ(textOf("number"), "1");
    EXPECT_TRUE(find("greyAnimation"));
    EXPECT_FALSE(hasEffect());
    EXPECT_EQ(textOf("life"), "生命值：+0");
    EXPECT_EQ(textOf("next"), "下级属性：+10000生命值");
    // The placeholder writes " * 1" with spaces, and refresh writes "*1" without, so this match
    // also proves that the line was replaced.
    EXPECT_THAT(textOf("cost"), testing::HasSubstr("*1"));
}

TEST_F(BloodSystem, TheEffectChangesWithTheTierAndTheTopHasNoNextLevel) {
    const struct {
        int level;
        // Level 5 starts the first effect, and 6 opens the second tier and renews it. Level 7 and
        // its repeat stay in that tier, so the same node must still be there.
        bool effectRenewed;
    } steps[] = {{5, true}, {6, true}, {7, false}, {7, false}};
    const Node* effect = nullptr;
    for (const auto& step : steps) {
        report(step.level);
        ASSERT_TRUE(hasEffect()) << step.level;
        // Compares node addresses: a different pointer means the effect was built anew, an equal
        // one that it ran on.
        EXPECT_EQ(find("tierEffect") != effect, step.effectRenewed) << step.level;
        effect = find("tierEffect");
    }
    report(31);
    EXPECT_EQ(textOf("next"), "下级属性：暂无");
    EXPECT_THAT(textOf("cost"), testing::HasSubstr("*1"));
    EXPECT_EQ(model().level.get(), 31);
}

TEST_F(BloodSystem, ARoleOfTheSecondClassSeesItsOwnLifeAndAbsurdLevelsShowNoRow) {
    // Set before the reports, because the panel reads the class when a report arrives and not when
    // the class changes.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_category(2); });
    report(0);
    report(1);
    EXPECT_EQ(textOf("life"), "生命值：+5000");
    EXPECT_EQ(textOf("next"), "下级属性：+7916生命值");
    // One value below the table, one above it and one huge: each must give zero life and no next
    // level instead of failing on the missing row.
    for (const int absurd : {-4, 99, 2'000'000'000}) {
        report(absurd);
        EXPECT_EQ(textOf("life"), "生命值：+0") << absurd;
        EXPECT_EQ(textOf("next"), "下级属性：暂无") << absurd;
    }
}

/// On the local server, with raising material enough for every level.
class BloodSystemInWorld : public WorldTest {};

TEST_F(BloodSystemInWorld, TheLineRisesToItsCapAndNoFurther) {
    // Adds one item for each level whose row names one, the top included, so a lack of material
    // can't be what stops the last tap.
    for (int level = 0; level <= BloodSystemModel::TOP_LEVEL; ++level) {
        const auto row = gameconfig::blood().find(level);
        if (row && row->need_item()) ASSERT_TRUE(domain<devserver::Bag>().add(player(), row->need_item().typeid_, 1));
    }
    tap("menuArrow");
    settle();
    tap("blood");  // the button of the main screen's function menu
    settle();
    ASSERT_THAT(panels(), testing::Contains("BloodSystemView"));
    EXPECT_EQ(model().level.get(), 0);
    // Each level gives the role the life of its class, and its power rises with it.
    const auto& role = devserver::Roles::of(player());
    // Copied as numbers before the first raise, since role is a reference and shows the new values
    // afterwards.
    const int64_t life = role.fight().max_hp(), power = role.attr().combat_power();
    tap("upBtn");
    settle();
    const int64_t gain = gameconfig::blood().at(1).cell("hp" + std::to_string(role.attr().category())).asInt();
    EXPECT_EQ(role.fight().max_hp(), life + gain);
    EXPECT_GT(role.attr().combat_power(), power);
    EXPECT_EQ(myRole().combat_power(), role.attr().combat_power()) << "the client is told";
    // The first raise is done above, so thirty more, raise 1 to 30, bring the line to 31.
    for (int raise = 1; raise < BloodSystemModel::TOP_LEVEL; ++raise) {
        tap("upBtn");
        settle();
    }
    EXPECT_EQ(model().level.get(), 31);
    EXPECT_EQ(textOf("next"), "下级属性：暂无");
    // A tap at the cap must leave the level alone and tell the player something, so the test looks
    // for a toast.
    tap("upBtn");
    settle();
    EXPECT_EQ(model().level.get(), 31);
    EXPECT_FALSE(toasts().empty());
}

}  // namespace

}  // namespace bloodSystemTest
