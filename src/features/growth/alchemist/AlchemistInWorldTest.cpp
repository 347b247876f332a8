#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Roles.h"
#include "features/growth/alchemist/AlchemistModel.h"
#include "features/growth/alchemist/server/Alchemy.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "runtime/events/Dispatcher.h"
#include "support/RoleFigures.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"
#include "tables/alchemist_attr.h"

namespace alchemistInWorldTest {

using namespace moxproto;

namespace {

using testing::Contains;

constexpr int64_t POTION = AlchemistModel::POTION, ENHANCER_1 = AlchemistModel::ENHANCER_1;
/// A rebirth weapon of class 1.
constexpr int64_t BLADE = 1011012;

AlchemistModel& model() {
    return AlchemistModel::getInstance();
}

/// On the local server, with a role that wears rebirth equipment.
class AlchemistInWorld : public WorldTest {
    void SetUp() override {
        enterWorld({.prepare = [](devserver::Server& server, devserver::Player& player) {
            devserver::Alchemy::prepareAdept(server, player);
        }});
        advance(3.5);
    }
};

TEST_F(AlchemistInWorld, AWeaponIsReRolledWithItsSpecializationAndTheResetStripsIt) {
    ASSERT_EQ(model().getSpecialization(), 1);
    openPanel(EventType::OPEN_CLOSE_ALCHEMIST_VIEW);
    settle();
    const GoodsPtr weapon = WornModel::getInstance().getEquipsByLoadPosition(101);
    ASSERT_TRUE(weapon);
    tap("icon");
    tap("洗炼");
    settle();
    EXPECT_FALSE(weapon->p_goods().alchemist_prop_list.empty());
    EXPECT_TRUE(shows("洗炼属性"));
    EXPECT_TRUE(shows("（3段"));
    closePanel(EventType::OPEN_CLOSE_CHEMISTRESULT_VIEW);

    tap("tab4");
    settle();
    EXPECT_TRUE(shows("云中客"));

    closePanel(EventType::OPEN_CLOSE_ALCHEMIST_VIEW);
    openPanel(EventType::OPEN_CLOSE_CHEMISTRESET_VIEW);
    settle();
    const GoodsList rolled = model().getRinsedEquip(0);
    ASSERT_EQ(rolled.size(), 2u);
    // The bag's badge stands clear of the rebirth tier that the icon marks in its corner.
    Node& firstIcon = *find("icon");
    const Rect badge = pictureBox(*firstIcon.getParent(), "#alchemist/bagBadge.png");
    const Rect tier = pictureBox(firstIcon, "#common/grade.png");
    ASSERT_FALSE(badge.empty());
    ASSERT_FALSE(tier.empty());
    EXPECT_FALSE(badge.intersects(tier));
    EXPECT_TRUE(firstIcon.getWorldBox().contains(badge));
    tap("icon");
    tap("重置");
    tap("confirm");
    settle();
    EXPECT_THAT(toasts(), Contains("重置成功"));
    EXPECT_TRUE(BagModel::getInstance().getBagGoodsById(rolled.front()->id())->p_goods().alchemist_prop_list.empty());
    EXPECT_EQ(model().getRinsedEquip(0).size(), 1u);
}

TEST_F(AlchemistInWorld, ARollRefusedForWantOfIngotsSaysSoAndTakesNothing) {
    // A new role's ingots come nowhere near a roll's price; the materials are all there.
    for (const MoneyType kind : {MONEY_TYPE_SILVER, MONEY_TYPE_BSILVER})
        domain<devserver::Roles>().addMoney(player(), kind, -devserver::Roles::money(player(), kind));
    settle();
    openPanel(EventType::OPEN_CLOSE_ALCHEMIST_VIEW);
    settle();
    const int64_t potions = devserver::Bag::count(player(), POTION);
    ASSERT_GT(potions, 0);
    tap("icon");
    toasts();
    for (const std::string_view button : {"洗炼", "一键洗炼"}) {
        tap(button);
        settle();
        EXPECT_THAT(toasts(), Contains(testing::HasSubstr("元宝不足"))) << button;
    }
    EXPECT_EQ(devserver::Bag::count(player(), POTION), potions);
    EXPECT_TRUE(WornModel::getInstance().getEquipsByLoadPosition(101)->p_goods().alchemist_prop_list.empty());
}

/// The rolled attack of the worn pieces, as the server keeps them (a roll may hold an attribute twice); the last
/// one met in `last`.
int64_t rolledAttack(devserver::Player& player, int64_t* last = nullptr) {
    constexpr int64_t ATTACK_OF_CLASS_1 = 1;
    int64_t sum = 0;
    for (const devserver::Goods& worn : devserver::Equipment::worn(player))
        for (const auto& prop : worn.alchemist_prop_list())
            if (prop.key() == ATTACK_OF_CLASS_1) {
                sum += prop.value();
                if (last) *last = prop.value();
            }
    return sum;
}

TEST_F(AlchemistInWorld, TheRankingsOwnRowShowsTheRolesSegmentSpecializationAndPoints) {
    openPanel(EventType::OPEN_CLOSE_ALCHEMIST_VIEW);
    settle();
    tap("tab4");
    settle();
    ASSERT_TRUE(find("list"));
    const Texts shown = texts(*find("list"));
    const auto own = std::ranges::find(shown, myRole().role_name());
    ASSERT_NE(own, shown.end());
    ASSERT_GE(shown.end() - own, 4);
    EXPECT_EQ(Texts(own + 1, own + 4),
              (Texts{text::number(model().getLevel()), "武器专精", text::number(model().getAchievement())}))
        << "the role's specialisation is the weapon's";
}

TEST_F(AlchemistInWorld, TheWornPiecesRolledAttackIsTheRolesUntilRolledAgain) {
    ASSERT_EQ(myRole().category(), 1);
    openPanel(EventType::OPEN_CLOSE_ALCHEMIST_VIEW);
    // The adept's rebirth pieces were put on before the role entered, behind its attributes' back.
    domain<devserver::Roles>().refresh(player());
    settle();
    const RoleFigures before = RoleFigures::ofServer(player());
    tap("icon");
    // A roll holds an attack by chance: roll until it does, with materials enough.
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), {{POTION, 600}, {ENHANCER_1, 30}}));
    settle();
    int64_t attack = 0, shown = 0;
    for (int roll = 0; roll < 30 && attack == 0; ++roll) {
        closePanel(EventType::OPEN_CLOSE_CHEMISTRESULT_VIEW);
        tap("洗炼");
        settle();
        attack = rolledAttack(player(), &shown);
    }
    ASSERT_GT(attack, 0);
    EXPECT_TRUE(shows(gameconfig::alchemist_attr().at(1).attr_name() + "：" + text::number(shown)));
    const RoleFigures gain = RoleFigures::ofServer(player()) - before;
    EXPECT_EQ(gain.attack, attack);
    EXPECT_EQ(gain.power, attack * 10);
    expectToldAndShown(player());
    // The roll is kept with the piece: the attributes worked out anew, as at a new login, hold it.
    domain<devserver::Roles>().refresh(player());
    EXPECT_EQ(RoleFigures::ofServer(player()) - before, gain);
    closePanel(EventType::OPEN_CLOSE_CHEMISTRESULT_VIEW);

    // A second roll takes the place of the first.
    tap("洗炼");
    settle();
    EXPECT_EQ((RoleFigures::ofServer(player()) - before).attack, rolledAttack(player()));
    expectToldAndShown(player());
}

/// The veteran as a player meets the alchemist: nothing it wears or holds can be re-rolled until the developer's kit.
class AlchemistForTheVeteran : public WorldTest {
protected:
    std::string command(const std::string& line) { return domain<devserver::GameMaster>().run(player(), line); }
};

TEST_F(AlchemistForTheVeteran, TheDevelopersKitIsWornAndReRolledThroughThePanels) {
    ASSERT_EQ(command("t4_grade=22"), "");
    ASSERT_EQ(command("alchemist"), "");
    settle();
    // 21转星陨战刀 and its kin of the other classes, for the rebirth tier at which the alchemist opens.
    const int64_t rebirthWeapon = 1010020 + myRole().attr().category() * 1000;
    const GoodsPtr weapon = BagModel::getInstance().getKindOfGoodsModelByTypeid(rebirthWeapon);
    ASSERT_TRUE(weapon) << "the kit's weapon of the role's class lies in the bag";
    EXPECT_EQ(BagModel::getInstance().getBagGoodsByTypeid(ItemId::ALCHEMY_POTION).size(), 1u);
    dispatchEvent<EventType::REQUEST_LOAD_EQUIP>(weapon);
    ASSERT_TRUE(advanceUntil(
        [&] {
            const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(101);
            return worn && worn->p_goods().typeid_ == rebirthWeapon;
        },
        5))
        << testing::PrintToString(requests()) << testing::PrintToString(toasts());

    openPanel(EventType::OPEN_CLOSE_ALCHEMIST_VIEW);
    settle();
    tap("focus1");
    frame();
    tap("选择");
    tap("confirm");
    settle();
    tap("tab1");
    settle();
    tap("icon");
    tap("洗炼");
    settle();
    EXPECT_FALSE(WornModel::getInstance().getEquipsByLoadPosition(101)->p_goods().alchemist_prop_list.empty());
    EXPECT_TRUE(shows("洗炼属性"));
    closePanel(EventType::OPEN_CLOSE_CHEMISTRESULT_VIEW);
    closePanel(EventType::OPEN_CLOSE_ALCHEMIST_VIEW);
    openPanel(EventType::OPEN_CLOSE_CHEMISTRESET_VIEW);
    settle();
    EXPECT_EQ(model().getRinsedEquip(0).size(), 2u) << "the kit's two re-rolled weapons lie in the bag to be reset";
    tap("icon");
    EXPECT_TRUE(shows("制作者：" + myRole().role_name())) << "the re-roll is signed, as one in the panel is";
}

TEST_F(AlchemistForTheVeteran, TheKitAsksForRoomInTheBag) {
    while (devserver::Bag::container(player()).freeCells() >= 8)
        domain<devserver::Bag>().put(player(), devserver::Bag::make(player(), {BLADE, 1}));
    EXPECT_EQ(command("alchemist"), "背包空间不足，请先清理出8格");
}

}  // namespace

}  // namespace alchemistInWorldTest
