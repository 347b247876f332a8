/*
 * Drives the gem panels on the client alone, with the server's messages delivered by hand and the
 * outgoing requests compared as text. The fixture puts on a token and inlays two gems; a test then
 * fills the bag, opens a panel, taps and reads the texts, toasts and requests. A bare call of
 * requests() takes away what opening the panel has sent, so the next call returns what the tap
 * caused.
 */
#include "features/forge/gemstone/GemstoneEvents.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "proto/equip.pb.h"
#include "proto/equip_inlay.pb.h"
#include "proto/role.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "support/ListTaps.h"

namespace gemstoneTest {

using namespace moxproto;

namespace {

constexpr int64_t ATTACK_GEM_2 = 6015002, DEFENSE_GEM_3 = 6025003, CHARM = 811000;

/// The inlay reply once a third attack gem, of level 3, has joined the two of level 2.
constexpr char THIRD_GEM_INLAID[] =
    "hidden_equips { type: 171 typeid: 6015002 name: \"2级攻击晶石\" num: 1 }"
    "hidden_equips { type: 171 typeid: 6015002 name: \"2级攻击晶石\" num: 1 }"
    "hidden_equips { type: 171 typeid: 6015003 name: \"3级攻击晶石\" num: 1 }";

/// A role of class 2 wearing a realm token that holds three gems of a kind, with two attack gems inlaid.
class Gemstone : public WithListTaps<BagFixture> {
protected:
    // The two gems are separate records of one type, each with num 1, so the count reads 2 and the
    // list shows a single line with X2. Class 2 makes the attribute line use the magic name.
    void SetUp() override {
        WithListTaps::SetUp();
        enterGame();
        RoleModel::getInstance().setModel([](p_role_detail& detail) {
            detail.mutable_attr()->set_category(2);
            for (int n = 0; n < 2; ++n) {
                auto& gem = *detail.add_hidden_equips();
                gem.set_type(171);
                gem.set_typeid_(ATTACK_GEM_2);
                gem.set_name("2级攻击晶石");
                gem.set_num(1);
            }
        });
        // Position 170 is where inlayTarget() looks, and id 50 is what an inlay request must name.
        deliver<m_equip_list_toc>("equips { id: 50 typeid: 1700001 num: 1 loadposition: 170 }");
    }
};

TEST_F(Gemstone, InlaysTheChosenGemForItsCharms) {
    hold(1, ATTACK_GEM_2 + 1, 2);
    // One charm is held where the gem asks for 2; the text checked below gives the need, not the
    // stock.
    hold(2, CHARM, 1);
    openPanel(EventType::OPEN_CLOSE_GEMSTONE_VIEW);
    EXPECT_TRUE(shows("2/3"));
    EXPECT_TRUE(shows("2级攻击晶石X2"));
    EXPECT_EQ(textOf("gemName"), "3级攻击晶石");
    // Three attributes: named by the class's attack.
    EXPECT_EQ(textOf("attr"), "仙力: 720");
    EXPECT_EQ(textOf("charm"), "消耗：宝石镶嵌符X2");
    requests();
    // The second "镶嵌" is the button; the first is the tab.
    tap("镶嵌", 2);
    EXPECT_EQ(requests(), Texts{"m_equip_inlay_tos equip_id: 50 stone_id: 1 loaded: true op_type: 1 use_amulet: true"});

    // The message lists all three inlaid gems, not just the new one, and the count goes from 2/3
    // to 3/3.
    deliver<m_equip_inlay_toc>(THIRD_GEM_INLAID);
    EXPECT_EQ(lastToast(), "宝石镶嵌成功");
    EXPECT_TRUE(shows("3/3"));
}

TEST_F(Gemstone, AKindWithoutGemsInTheBagSendsNothing) {
    openPanel(EventType::OPEN_CLOSE_GEMSTONE_VIEW);
    // Cell 2 is kind 173, of which the fixture has neither bag gems nor inlaid ones.
    tapCell("kinds", 2);
    EXPECT_TRUE(shows("暂无"));
    EXPECT_TRUE(shows("当前还没有镶嵌"));
    EXPECT_EQ(textOf("charm"), "消耗：宝石镶嵌符X0");
    requests();
    tap("镶嵌", 2);
    EXPECT_EQ(lastToast(), "请选择镶嵌的宝石");
    EXPECT_TRUE(requests().empty());
}

TEST_F(Gemstone, InlayingTheLastGemOfTheKindEmptiesTheGrid) {
    hold(1, ATTACK_GEM_2 + 1, 1);
    openPanel(EventType::OPEN_CLOSE_GEMSTONE_VIEW);
    EXPECT_EQ(textOf("gemName"), "3级攻击晶石");
    hold(2, CHARM, 1);
    tap("镶嵌", 2);
    // The stack goes before the reply arrives, so the view has to cope with an empty list on the
    // bag change and again on the inlay event.
    hold(1, ATTACK_GEM_2 + 1, 0);
    deliver<m_equip_inlay_toc>(THIRD_GEM_INLAID);
    EXPECT_TRUE(shows("3/3"));
    EXPECT_TRUE(shows("暂无"));
    EXPECT_EQ(textOf("gemName"), "");
}

// Kind 173 is not the one the inlay starts on by default, so the name appears only if the used
// item's kind reached the view.
TEST_F(Gemstone, UsingAGemOpensTheInlayOnItsKind) {
    hold(1, DEFENSE_GEM_3);
    dispatchEvent<EventType::REQUEST_USE_GOODS>(bag().getBagGoodsById(1));
    EXPECT_EQ(textOf("gemName"), "3级防御晶石");
}

TEST_F(Gemstone, SynthesisCountsAreBoundByTheMaterials) {
    // Five pieces at 2 a compose are enough for 2 and not for 3, so the second tap on plus below
    // is refused and the count stays at 2.
    hold(1, 28610101, 5);
    openPanel(EventType::OPEN_CLOSE_GEMSTONE_VIEW_1);
    tap("plus");
    // No recipe is chosen yet, so the count cannot leave 1.
    EXPECT_EQ(lastToast(), "请先选择铸造的装备");
    tap("kind1");
    tapCell("list", 1);
    EXPECT_EQ(textOf("name"), "2级攻击宝石");
    tap("plus");
    tap("plus");
    EXPECT_EQ(lastToast(), "材料不足");
    requests();
    tap("compose");
    // The request follows the tap directly, with no confirmation between, as this recipe has no
    // gold to confirm.
    EXPECT_EQ(requests(), Texts{"m_item_compose_tos compose_id: 28610102 number: 2"});
}

TEST_F(Gemstone, AnotherKindShowsAndComposesTheRecipeOfItsChosenRow) {
    openPanel(EventType::OPEN_CLOSE_GEMSTONE_VIEW_1);
    tap("kind1");
    tapCell("list", 1);
    // Row 1 stays selected while the list changes under it, so the compose must name the new
    // kind's first recipe, with the count back at 1.
    tap("kind2");
    requests();
    tap("compose");
    EXPECT_EQ(requests(), Texts{"m_item_compose_tos compose_id: 28610402 number: 1"});
}

TEST_F(Gemstone, TheRealmPanelOffersTheNextInstanceAndItsSidePanelWarnsInTheLastSeconds) {
    // An empty list takes the token off, so the next instance is the first one, map 56011.
    deliver<m_equip_list_toc>("");
    openPanel(EventType::OPEN_CLOSE_REALM_COPY_PANEL);
    EXPECT_TRUE(shows("进入副本后须在30秒内击杀BOSS"));
    requests();
    tap("go");
    EXPECT_EQ(requests(), Texts{"m_copy_enter_tos map_id: 56011"});

    openPanel(EventType::OPEN_CLOSE_REALM_COPY_VIEW);
    // No end time has been delivered yet, so the view shows the full thirty seconds.
    EXPECT_EQ(textOf("time"), "剩余时间：00:00:30");
    dispatchEvent<EventType::UPDATE_SPARE_TIME>({.countdown = gameGlobal().serverTime + 12});
    // From 12 seconds, two whole seconds leave 10, which is not yet below the warning limit. The
    // next second leaves 9 and brings the toast.
    advance(2.5);
    EXPECT_TRUE(toasts().empty());
    advance(1);
    EXPECT_EQ(lastToast(), "境界令副本倒计时：9秒");
}

}  // namespace

}  // namespace gemstoneTest
