/*
 * Checks the token panel from two sides. The first fixture puts tokens and material straight into
 * the client's models and delivers replies by hand, so each state of the button can be examined
 * alone. The second runs the upgrade through the local server, which must take the material and
 * exchange the worn token. In both, the tokens have to be worn before the panel is opened, since
 * its gate asks for them.
 */
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "features/guild/FamilyEvents.h"
#include "game/items/WornModel.h"
#include "support/BagFixture.h"
#include "support/GuildMember.h"
#include "support/WorldTest.h"
#include "ui/controls/UIButton.h"

namespace familyDecreeTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int64_t MATERIAL = 23501301;

/// A warrior of guild 900 wearing guild token `familyLevel` and glory token 1; the 25th guild token needs 700 pieces.
class FamilyDecreePanel : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        joinTestGuild(1, [](auto& role) { role.mutable_attr()->set_category(1); });
    }

    // The last digits of the guild token's type are its level: 24 gives 8011024. The glory token
    // stays at level 1, there because the gate wants both.
    void wear(int64_t familyLevel, int index = 1) {
        WornModel::getInstance().putOn(makeRecord({.id = 80, .typeid_ = 8011000 + familyLevel, .loadposition = 801}));
        WornModel::getInstance().putOn(makeRecord({.id = 81, .typeid_ = 8021001, .loadposition = 802}));
        openPanel(EventType::OPEN_CLOSE_FAMILY_DECREE_VIEW, {.index = index});
        frame();
    }

    static bool upgradeGrey() { return dynamic_cast<UIButton&>(*find("upgrade")).isGrey(); }
};

TEST_F(FamilyDecreePanel, IsRefusedWithoutBothTokens) {
    openPanel(EventType::OPEN_CLOSE_FAMILY_DECREE_VIEW);
    EXPECT_THAT(toasts(), Contains("未穿戴帮派令"));
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(FamilyDecreePanel, BelowTheTopTheNextLevelFollowsTheMaterial) {
    hold(1, MATERIAL, 699);
    wear(24);
    EXPECT_TRUE(shows("24级帮派令"));
    EXPECT_TRUE(shows("25级帮派令"));
    EXPECT_TRUE(shows("获取途径"));
    EXPECT_TRUE(shows("参加跨服帮派争霸赛可获得"));
    EXPECT_TRUE(shows("699 / 700"));
    EXPECT_TRUE(upgradeGrey());
    // The tab may have no red point at all or a hidden one; either counts as unlit.
    EXPECT_FALSE(find("tab1")->getChildByName("redPoint") && find("tab1")->getChildByName("redPoint")->isVisible());

    // One more piece lights the tab and, drawn again after an upgrade, the button.
    hold(1, MATERIAL, 700);
    frame();
    // The new piece refreshes the tab's badge only. The page keeps its old figures until a
    // successful reply for position 801 makes it draw again.
    EXPECT_TRUE(shows("699 / 700"));
    deliver<m_equip_token_level_up_toc>("type: 801");
    frame();
    EXPECT_TRUE(shows("700 / 700"));
    EXPECT_FALSE(upgradeGrey());
    tap("升 级");
    EXPECT_THAT(requests(), ElementsAre("m_equip_token_level_up_tos type: 801"));
    EXPECT_TRUE(upgradeGrey());
    // A refusal redraws nothing but gives the button back, so that the player can try again.
    deliver<m_equip_token_level_up_toc>("err_code: 5 type: 801");
    EXPECT_FALSE(upgradeGrey());
}

TEST_F(FamilyDecreePanel, AtTheTopBothColumnsShowTheSameTokenAndTheButtonStaysGrey) {
    hold(1, MATERIAL, 5000);
    // The table ends at level 26, so the next level is held at min(27, 26) = 26 and no 27th token
    // may appear.
    wear(26);
    EXPECT_TRUE(shows("已达到最高等级"));
    EXPECT_FALSE(shows("27级帮派令"));
    EXPECT_TRUE(upgradeGrey());
}

TEST_F(FamilyDecreePanel, OpensOnTheGloryTokenWithIndexTwo) {
    wear(1, 2);
    EXPECT_TRUE(shows("1级荣耀令"));
    EXPECT_TRUE(shows("跨服帮派争霸赛胜方奖励"));
    // No material is held, so the button is grey and the tap must send nothing.
    tap("upgrade");
    EXPECT_THAT(requests(), IsEmpty());
}

}  // namespace

namespace {

/// The player leads a guild of the local server and wears the 24th guild token, with 700 pieces of material.
class FamilyDecreeInWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        domain<devserver::Peers>().foundGuild(player());
        domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_attr()->set_category(1); });
        for (const auto& [id, typeId, position] : {std::tuple{80, 8011024, 801}, std::tuple{81, 8021001, 802}}) {
            auto goods = devserver::Bag::make(player(), {typeId, 1, true});
            goods.set_id(id);
            goods.set_loadposition(position);
            *devserver::Equipment::worn(player()).Add() = goods;
            // Server and client keep separate records of what is worn, so each token is entered in
            // both under the same id.
            WornModel::getInstance().putOn(makeRecord(goods));
        }
        ASSERT_TRUE(domain<devserver::Bag>().add(player(), MATERIAL, 700));
        settle();
    }
};

TEST_F(FamilyDecreeInWorld, TheWornTokenIsExchangedForTheNextForItsMaterial) {
    openPanel(EventType::OPEN_CLOSE_FAMILY_DECREE_VIEW);
    ASSERT_TRUE(advanceUntil([] { return shows("700 / 700"); }, 5));
    tap("升 级");
    // Before the upgrade the panel shows levels 24 and 25, so only the 26 proves that it was drawn
    // again with the new token.
    ASSERT_TRUE(advanceUntil([] { return shows("26级帮派令"); }, 5));
    EXPECT_TRUE(shows("25级帮派令"));
    EXPECT_THAT(toasts(), Contains("兑换成功"));
    EXPECT_EQ(WornModel::getInstance().getEquipsByLoadPosition(801)->typeId(), 8011025);
    EXPECT_EQ(devserver::Bag::count(player(), MATERIAL), 0);
}

}  // namespace

}  // namespace familyDecreeTest
