/*
 * Plays both forms of the skill bar against a test world and checks what a player would notice:
 * casts, toasts, buttons and their looks. The fixture enters the world at level 30 and shows a bar
 * alone on the UI layer. A test then changes level, bag, map or shortcuts, lets time pass with
 * `settle` or `advance`, and taps. Casts are observed through SKILL_START, so they are checked as
 * ids and not by their effect.
 */
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/skillBar/MainUISkillView.h"
#include "features/mainScreen/skillBar/MainUISkillView1.h"
#include "features/mainScreen/skillBar/ShortcutSlot.h"
#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleModule.h"
#include "game/items/ItemEvents.h"
#include "game/scene/LockedTarget.h"
#include "game/settings/SettingModel.h"
#include "game/util/Equipment.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/time/CoolingManager.h"
#include "support/WorldTest.h"
#include "ui/basics/RedPoint.h"
#include "ui/notices/GuideTip.h"

namespace skillBarTest {

namespace {

using devserver::Bag;
using testing::Contains;
using Ids = std::vector<int64_t>;

// The first two repeat constants that SkillBar.cpp keeps in its unnamed namespace, where a test
// cannot reach them; the values must stay equal.
constexpr int64_t MEDICINE = 24000101, MEDICINE_PACK = 20500101, TOWN_STONE = 20400101;

class SkillBars : public WorldTest {
protected:
    void SetUp() override {
        enterWorld({.veteran = false, .level = 30});
        listen<EventType::SKILL_START>(this, [this](int64_t sid) { casts.push_back(sid); });
        showAlone(Node::make<MainUISkillView>());
    }

    // Empties the layer first, so that a lookup by name cannot meet a button of an earlier bar.
    // References to slots of that earlier bar must not be used afterwards.
    void showAlone(std::unique_ptr<Node> made) {
        PanelManager::clearView();
        LayerManager::uiLayer().removeAllChildren();
        bar = &ui::addChild(LayerManager::uiLayer(), std::move(made), {900, 20});
    }

    ShortcutSlot& slot(int index) {
        // A missing name would dereference null here, so call this for slots that the bar has; a
        // node of another type makes the cast throw.
        return dynamic_cast<ShortcutSlot&>(*bar->findByName(fmt::format("shortcutbtn{}", index)));
    }

    void setShortcut(int index, int64_t id) {
        SettingModel::getInstance().setConfigExtInfo(
            {{.key = SettingModel::shortcutKey(index), .val1 = id, .val3 = true}});
        // Storing the setting is not enough: the bar reads it again when this event comes.
        dispatchEvent<EventType::SYSTEM_CONFIG_CHANGE>();
    }

    // Leaves exactly `num` of the item, whatever was held before, and then gives the bar time to
    // follow the bag.
    void hold(int64_t typeId, int64_t num) {
        domain<Bag>().remove(player(), typeId, Bag::count(player(), typeId));
        // A failed ASSERT leaves this helper but not the test that called it.
        if (num > 0) ASSERT_TRUE(domain<Bag>().add(player(), typeId, num));
        advance(0.6);
    }

    void goTo(int64_t mapId, std::optional<Cell> cell = {}) {
        domain<devserver::Maps>().moveTo(player(), mapId, cell);
        settle();
    }

    // `way` is the offset from the centre of the normal attack button to the point where the
    // finger lifts.
    void swipe(Vec2 way) {
        const Vec2 start = find("normalAttack")->getWorldBox().center();
        Stage::getInstance().touchDown(start);
        Stage::getInstance().touchMove(start + way);
        Stage::getInstance().touchUp(start + way);
        advance(0.1);
    }

    // Owned by the UI layer; `showAlone` points it at the new bar.
    Node* bar = nullptr;
    // Grows through the whole test and is not reset, so each expectation lists the earlier casts
    // too.
    Ids casts;
};

TEST_F(SkillBars, ASlotCastsUnlessItIsLockedOrCooling) {
    tap(slot(1));
    tap(slot(3));
    EXPECT_EQ(casts, Ids{102}) << "the third skill comes at level 45";

    domain<devserver::Roles>().setLevel(player(), 45);
    settle();
    // The cool-down starts before slot 2 gets the skill, so that slot can learn of it only by
    // resuming it when drawn. Both taps below are then refused, and the wait of 2.1 seconds
    // outlasts the 2000 ms.
    CoolingManager::startSkillCooling(104, 2000);
    setShortcut(2, 104);
    tap(slot(2));
    tap(slot(3));
    EXPECT_EQ(casts.size(), 1u);
    advance(2.1);
    tap(slot(3));
    EXPECT_EQ(casts, (Ids{102, 104}));
}

TEST_F(SkillBars, AnEmptiedSlotComesBackWithItsSkill) {
    // A saved id of 0 stands for no skill, so the slot loses its icon.
    setShortcut(1, 0);
    EXPECT_EQ(slot(1).btnImg(), nullptr);
    tap(slot(1));
    setShortcut(1, 102);
    tap(slot(1));
    EXPECT_EQ(casts, Ids{102});

    // Unlike the emptied slot above, this one may keep its icon, yet the tap must add no cast.
    dispatchEvent<EventType::CLEAR_SKILL_SHORT_CUT>();
    tap(slot(1));
    EXPECT_EQ(casts.size(), 1u);
}

TEST_F(SkillBars, ItemSlotsFollowTheBag) {
    hold(MEDICINE, 0);
    EXPECT_TRUE(slot(7).btnImg()->isGrey());
    // The slot is still that of the medicine; the pack alone is enough to take the grey away, and
    // the tap uses the pack up.
    hold(MEDICINE_PACK, 1);
    EXPECT_FALSE(slot(7).btnImg()->isGrey());
    tap(slot(7));
    settle();
    EXPECT_EQ(Bag::count(player(), MEDICINE_PACK), 0);

    dispatchEvent<EventType::USED_ITEM_SERVER_TIME>(MEDICINE);
    // The settings event makes the bar look at its slots again. Slot 7 must be passed over, or its
    // cool-down would be lost.
    dispatchEvent<EventType::SYSTEM_CONFIG_CHANGE>();
    EXPECT_TRUE(slot(7).isCooling());

    // With no stone left the slot shows a count of 0, and a tap offers to buy one.
    hold(TOWN_STONE, 0);
    EXPECT_THAT(texts(slot(8)), Contains("0"));
    tap(slot(8));
    settle();
    EXPECT_EQ(panels().size(), 1u) << "the quick-buy dialog";
}

TEST_F(SkillBars, TheNormalAttackTellsTapsFromSwipes) {
    // An offset of 5 and 4, about 6.4 long, still counts as a tap and casts 101. The one of 30
    // sideways casts nothing, so there is one cast after both.
    swipe({5, 4});
    swipe({30, 0});
    EXPECT_EQ(casts, Ids{101});
    // Ten along the vertical is already a swipe: the positive way looks for a player, the negative
    // way for a monster. Here neither is found, and the toasts tell the two apart.
    swipe({0, 10});
    EXPECT_THAT(toasts(), Contains("找不到玩家"));
    swipe({0, -10});
    EXPECT_THAT(toasts(), Contains("找不到怪物"));

    goTo(100003, Cell{36, 20});
    swipe({0, -40});
    EXPECT_NE(ElementsManager::getLockTarget(), nullptr);
}

TEST_F(SkillBars, AutoFightStartsByItselfOnGuideMaps) {
    // This map starts the fight without the tip, the next one goes through the count-down.
    goTo(520001);
    EXPECT_TRUE(BattleModule::isAutoFight());

    goTo(100001);
    EXPECT_FALSE(BattleModule::isAutoFight());
    EXPECT_TRUE(shows("秒后自动挂机"));
    // Just over the three seconds of the count-down.
    advance(3.2);
    EXPECT_TRUE(BattleModule::isAutoFight());
    tap("guajiBtn");
    EXPECT_FALSE(BattleModule::isAutoFight());
}

TEST_F(SkillBars, CrossServerMapsHideItemsAndSideButtons) {
    EXPECT_FALSE(find("bagBtn"));
    domain<devserver::Roles>().setLevel(player(), 100);
    settle();
    EXPECT_TRUE(find("bagBtn") && find("kbzqBtn"));

    goTo(12004);
    EXPECT_FALSE(find("bagBtn") || find("shortcutbtn7") || find("shortcutbtn8"));
    // This map hides less than the one before: slot 7 is back while slot 8 stays away.
    goTo(400021);
    EXPECT_TRUE(find("shortcutbtn7") && !find("shortcutbtn8"));
}

TEST_F(SkillBars, TheComposeButtonHasItsDotWhileTheBagHoldsWhatARecipeOfTheComposePanelNeeds) {
    constexpr int64_t ARMOUR = 10021002, SCALE = 40600001;
    domain<devserver::Roles>().setLevel(player(), 100);
    settle();
    ASSERT_TRUE(find("bagBtn"));
    EXPECT_FALSE(ui::hasRedPoint(*find("bagBtn")));
    // The recipe needs both materials, so taking the scales away later is enough to clear the dot.
    hold(ARMOUR, 2);
    hold(SCALE, 20);
    EXPECT_TRUE(ui::hasRedPoint(*find("bagBtn")));
    hold(SCALE, 0);
    EXPECT_FALSE(ui::hasRedPoint(*find("bagBtn")));
}

TEST_F(SkillBars, TheLevelDrugHandPointsOnlyAtARolePanelThatIsThere) {
    // The button shows only while the bag holds level drugs; the hand is on it from its making.
    const auto pointed = [this] {
        const Node* button = bar->getChildByName("lvdrugBtn");
        return button && std::ranges::any_of(button->getChildren(),
                                             [](const Node* child) { return dynamic_cast<const GuideTip*>(child); });
    };
    domain<devserver::Roles>().setLevel(player(), 100);
    settle();
    ASSERT_TRUE(bar->getChildByName("lvdrugBtn"));
    EXPECT_FALSE(pointed());
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), GameUtil::getLevelDrug()->typeId(), 1));
    advance(1);
    ASSERT_TRUE(bar->getChildByName("lvdrugBtn")->isVisible())
        << GameUtil::getLevelDrugNum() << " drugs of " << GameUtil::getLevelDrug()->typeId();
    toasts();
    tap(*bar->getChildByName("lvdrugBtn"));
    EXPECT_THAT(toasts(), Contains("该功能暂未开放")) << "a tap says that the character panel is not open";

    // A listener that does nothing is enough for the panel to count as there. The bar is then made
    // anew, because the old one was built without the listener.
    listen<EventType::OPEN_CLOSE_ROLE_VIEW>(this, [](const OpenCloseRequest&) {});
    showAlone(Node::make<MainUISkillView>());
    settle();
    EXPECT_TRUE(pointed());
}

TEST_F(SkillBars, TheGodOfWarPushCommandsByState) {
    domain<devserver::Roles>().setLevel(player(), 100);
    settle();
    const auto* push =
        findIf(MainUIModel::getInstance().getPushList(), [](auto& each) { return each.type == PUSH_TYPE_GOD_OF_WAR; });
    ASSERT_TRUE(push);

    std::string order;
    SkillBarHooks& hooks = skillBarHooks();
    hooks.m_zhanshen_summon_tos = [&] { order += "summon "; };
    hooks.m_zhanshen_reset_tos = [&] { order += "rest "; };
    hooks.m_zhanshen_merge_start_tos = [&] { order += "merge "; };
    hooks.m_zhanshen_merge_end_tos = [&] { order += "part "; };
    // Six combinations are tried but four commands are expected, so at least two of them must send
    // nothing.
    for (const bool merges : {false, true}) {
        for (const auto state : {GodOfWarState::Resting, GodOfWarState::Summoned, GodOfWarState::Merged}) {
            hooks.getIsOpenHeTi = [=] { return merges; };
            hooks.getGodOfWarState = [=] { return state; };
            push->callback();
        }
    }
    EXPECT_EQ(order, "summon rest merge part ");
}

TEST_F(SkillBars, ABombNeedsAMonster) {
    skillBarHooks().getBombItems = [] {
        return std::vector<BombItem>{{MEDICINE, 0, "bianpao"}, {1011005, 3002003, "yanhua"}};
    };
    Ids thrown;
    skillBarHooks().m_jieri_nianshou_bomb_tos = [&](int64_t typeId, int64_t monsterId) {
        thrown = {typeId, monsterId};
    };
    goTo(400009);
    // The second bomb has shop goods, and its button offers to buy it.
    EXPECT_EQ(textOf("bombbtn2"), "购买");
    tap("bombbtn1");
    EXPECT_THAT(toasts(), Contains("请选择目标"));

    // Puts a monster near the role, which gives the same tap a target; its id 9001 must come out
    // as the second argument.
    deliver<moxproto::m_map_slice_enter_toc>("contents { monsters { monsterid: 9001 typeid: 10030001 hp: 9 } }");
    tap("bombbtn1");
    EXPECT_EQ(thrown, (Ids{MEDICINE, 9001}));
    goTo(100002);
    EXPECT_FALSE(find("bombbtn1"));
}

TEST_F(SkillBars, TheReviewBarHasItsOwnPlacesCoolDownAndSwitches) {
    showAlone(Node::make<MainUISkillView1>(11));
    EXPECT_EQ(find("centerBtn")->getPosition(), Vec2(55, 74));
    EXPECT_EQ(find("guajiBtn")->getPosition(), Vec2(175, 232));

    // Two cool-downs of the same skill start together, of 500 and 5000 ms. Of the two taps, 0.6
    // seconds apart, exactly one may cast.
    CoolingManager::startSkillCooling(101, 500);
    CoolingManager::startSkillCooling(101, 5000);
    tap("centerBtn");
    advance(0.6);
    tap("centerBtn");
    EXPECT_EQ(casts, Ids{101});

    EXPECT_TRUE(slot(2).findByName("skillopeneffect"));
    tap(slot(2));  // with no enemy near
    EXPECT_FALSE(slot(2).findByName("skillopeneffect"));
}

}  // namespace

}  // namespace skillBarTest
