#include "base/Random.h"
#include "base/Text.h"
#include "config/derived/Forge.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/Roles.h"
#include "features/forge/ForgeEvents.h"
#include "features/forge/forge/ForgeController.h"
#include "features/forge/forge/ForgeModel.h"
#include "game/items/BagModel.h"
#include "game/items/ItemConstant.h"
#include "game/items/SuitController.h"
#include "game/items/SuitModel.h"
#include "game/role/RoleModel.h"
#include "proto/equip_slot_deify.pb.h"
#include "support/RoleFigures.h"
#include "support/WorldTest.h"
#include "tables/itemVO.h"

namespace forgeInWorldTest {

namespace {

using ForgeInWorld = WorldTest;

TEST_F(ForgeInWorld, AStrengtheningCostsItsPriceAndRaisesTheSlotOnTheServer) {
    auto& model = ForgeModel::getInstance();
    ASSERT_TRUE(advanceUntil([&] { return model.getSlotData().size() == ForgeSlotOrder::SLOTS; }));
    const int64_t before = model.getSlotInfoByKind(106)->reinforce_lv;
    const int64_t silver = myRole().allSilver(), stones = myRole().strong();
    const auto* price = gameconfig::equipSlotReinforceBySlot()[106].find(before);
    ASSERT_NE(price, nullptr);

    ForgeController::m_equip_slot_foster_tos(1, 106, 0, 1);
    ASSERT_TRUE(advanceUntil([&] { return model.getSlotInfoByKind(106)->reinforce_lv == before + 1; }));
    settle();
    EXPECT_EQ(myRole().allSilver(), silver - price->silver());
    EXPECT_EQ(myRole().strong(), stones - price->strong());
}

// Strengthening every slot at once stops when the stones or the money run out, and a try that raises nothing says
// which of them is short, as the chosen slot's does.
TEST_F(ForgeInWorld, AStrengtheningOfEverySlotThatRaisesNothingSaysWhatIsShort) {
    auto& model = ForgeModel::getInstance();
    ASSERT_TRUE(advanceUntil([&] { return model.getSlotData().size() == ForgeSlotOrder::SLOTS; }));
    domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_attr()->set_strong(0); });
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW);
    settle();
    const auto slots = model.getSlotData();
    for (const char* button : {"强化", "一键强化"}) {
        SCOPED_TRACE(button);
        tap(button);
        settle();
        ASSERT_FALSE(toasts().empty());
        EXPECT_EQ(toasts().back(), "材料数量不足");
    }
    EXPECT_EQ(model.getSlotData(), slots);
}

// Stones that come as a reward are the count that the forge reads and spends, even into a full bag; before, they lay
// in the bag as goods, and a role holding 22 of them read "当前拥有：0强化石" and was refused "材料数量不足".
TEST_F(ForgeInWorld, StonesGivenAsARewardAreTheCountThatTheStrengtheningSpends) {
    auto& model = ForgeModel::getInstance();
    ASSERT_TRUE(advanceUntil([&] { return model.getSlotData().size() == ForgeSlotOrder::SLOTS; }));
    const auto slots = model.getSlotData();
    domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_attr()->set_strong(0); });
    devserver::Container cells = devserver::Bag::container(player());
    cells.setOpened(static_cast<int>(cells.goods().size()));
    constexpr int64_t given = 5'000;
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), ItemId::RECYCLE_STONE, given, true));
    settle();
    EXPECT_EQ(myRole().strong(), given);
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(ItemId::RECYCLE_STONE), 0);

    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW);
    settle();
    tap("强化");
    settle();
    EXPECT_NE(model.getSlotData(), slots);
    EXPECT_LT(myRole().strong(), given);
    EXPECT_TRUE(shows("（当前拥有：" + text::number(myRole().strong()) + "强化石)"));
}

/// The attack and defences that the rows of the slots' levels give, as the forge's tables have them.
RoleFigures slotRowsFigures() {
    RoleFigures sum;
    for (const auto& [index, slot] : ForgeModel::getInstance().getSlotData()) {
        const auto& strengthening = gameconfig::equipSlotReinforceBySlot()[slot.slot].at(slot.reinforce_lv);
        const auto& sublimation = gameconfig::equipSlotShenghuaBySlot()[slot.slot].at(slot.shenghua_lv);
        sum.attack += strengthening.attack() + sublimation.attack();
        sum.defence += strengthening.defense() + sublimation.defense();
    }
    sum.magicDefence = sum.defence;
    return sum;
}

// Each level of a slot's strengthening or sublimation adds the attack and defences of its row to the role, whose
// power follows, whether raised by the chosen slot's button or by the one for every slot.
TEST_F(ForgeInWorld, ASlotsLevelAddsItsRowsAttackAndDefencesToTheRole) {
    struct Case {
        const char* tab;
        const char* button;
    };
    auto& model = ForgeModel::getInstance();
    ASSERT_TRUE(advanceUntil([&] { return model.getSlotData().size() == ForgeSlotOrder::SLOTS; }));
    expectToldAndShown(player());
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW);
    settle();
    for (const Case& each : {Case{"升\n华", "升 华"}, Case{"强\n化", "一键强化"}}) {
        SCOPED_TRACE(each.button);
        tap(each.tab);
        settle();
        const RoleFigures before = RoleFigures::ofServer(player()), rowsBefore = slotRowsFigures();
        const auto slots = model.getSlotData();
        tap(each.button);
        ASSERT_TRUE(advanceUntil([&] { return model.getSlotData() != slots; }));
        settle();
        const RoleFigures rowsGain = slotRowsFigures() - rowsBefore;
        EXPECT_GT(rowsGain.attack, 0);
        expectGained(player(), before, rowsGain);
    }
}

// A position's level of quality adds that level's entry of its row's attack and defences to the role, in place of the
// level before's.
TEST_F(ForgeInWorld, AQualityRaiseAddsItsLevelsAttackAndDefencesToTheRole) {
    constexpr int64_t WEAPON = 101;
    constexpr int QUALITY_LINE = 2;
    const auto& row = gameconfig::cfg_slot_deify_byId()[QUALITY_LINE].at(WEAPON);
    // A column that the position does not have ("0") has no entries.
    const auto entry = [](const std::vector<int64_t>& values, int level) {
        return level > 0 && level <= std::ssize(values) ? values[level - 1] : 0;
    };
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_TIPIN});
    settle();
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(domain<devserver::Bag>().add(player(), row.cost_id(), row.num().at(level - 1)));
        settle();
        const RoleFigures before = RoleFigures::ofServer(player());
        tap("提品");
        settle();
        const bool warrior = myRole().attr().category() == 1;
        const RoleFigures gain{
            .attack = warrior ? entry(row.attack(), level) - entry(row.attack(), level - 1) : 0,
            .defence = entry(row.defense(), level) - entry(row.defense(), level - 1),
            .magicDefence = entry(row.mofang(), level) - entry(row.mofang(), level - 1),
        };
        expectGained(player(), before, gain);
    }
}

// When the last of the ten positions reaches a line's level, that line's suit of the level is added to the role:
// the quality suit's life by the role's class, the deification suit's crit.
TEST_F(ForgeInWorld, TheTenthPositionAtALevelAddsItsLinesSuitToTheRole) {
    constexpr int64_t WEAPON = 101;
    constexpr int DEIFY_LINE = 1, QUALITY_LINE = 2;
    auto& lines = player().saved<moxproto::m_equip_slot_deify_info_toc>("forge.lines");
    ASSERT_EQ(lines.deify_list_size(), 2);
    for (auto& line : *lines.mutable_deify_list()) {
        for (auto& slot : *line.mutable_list()) slot.set_level(slot.slot() == WEAPON ? 0 : 1);
    }
    domain<devserver::Roles>().refresh(player());
    player().send(lines);
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_TIPIN});
    settle();
    const auto crit = [&] { return devserver::Roles::further(player(), "crit"); };
    const auto critDamage = [&] { return devserver::Roles::further(player(), "crit_damage"); };
    for (const int line : {QUALITY_LINE, DEIFY_LINE}) {
        SCOPED_TRACE(line);
        const auto& row = gameconfig::cfg_slot_deify_byId()[line].at(WEAPON);
        const auto& suit = gameconfig::cfg_slot_deify_suit_byId()[line].at(1);
        ASSERT_TRUE(domain<devserver::Bag>().add(player(), row.cost_id(), row.num().at(0)));
        settle();
        const RoleFigures before = RoleFigures::ofServer(player());
        const int64_t critBefore = crit(), critDamageBefore = critDamage();
        if (line == QUALITY_LINE) {
            tap("提品");
        } else {
            SuitController::m_equip_slot_deify_tos(WEAPON, SuitModel::TYPE_SHEN_HUA, false);
        }
        settle();
        const int64_t life = suit.cell("hp" + std::to_string(myRole().attr().category())).asInt();
        EXPECT_EQ((RoleFigures::ofServer(player()) - before).life, life);
        EXPECT_EQ(crit() - critBefore, suit.crit());
        EXPECT_EQ(critDamage() - critDamageBefore, suit.crit_damage());
        expectToldAndShown(player());
    }
    // The quality tab counts the same suit.
    EXPECT_EQ(SuitModel::getInstance().getTiPinSuitLevel(), 1);
}

// A failed try at more luck loses a level as the row of the level it was made at says: not at +5, +9 and +15, one
// elsewhere. The weapon is one of 35转, which takes luck.
TEST_F(ForgeInWorld, AFailedLuckTryLosesALevelOnlyWhereItsLevelsRowSaysSo) {
    constexpr int64_t WEAPON = 101, LUCKY_BLADE = 1011027, OIL = 1222110;
    constexpr int MOST_TRIES = 40;
    Random::seed(7);
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), OIL, MOST_TRIES * 2));
    auto& worn = devserver::Equipment::worn(player());
    const auto weapon = std::ranges::find_if(worn, [](const auto& goods) { return goods.loadposition() == WEAPON; });
    ASSERT_NE(weapon, worn.end());
    weapon->set_typeid_(LUCKY_BLADE);
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_LUCKY});
    settle();
    const auto levels = gameconfig::cfg_equip_lucky_levelByKind()[WEAPON];
    for (const int level : {4, 5}) {
        SCOPED_TRACE(level);
        std::string failure;
        for (int tries = 0; tries < MOST_TRIES && failure.empty(); ++tries) {
            weapon->set_lucky_level(level);
            moxproto::m_equip_list_toc list;
            *list.mutable_equips() = worn;
            player().send(list);
            skip(1);
            settle();
            tap("升 级");
            settle();
            if (!toasts().empty() && toasts().back().starts_with("升级失败")) failure = toasts().back();
        }
        const bool loses = levels.at(level).reduce() != 0;
        EXPECT_EQ(failure, loses ? "升级失败，幸运-1" : "升级失败，幸运不变");
        EXPECT_EQ(weapon->lucky_level(), loses ? level - 1 : level);
    }
}

TEST_F(ForgeInWorld, AComposeTakesTheMaterialsAndGivesTheProduct) {
    constexpr int64_t GEM1 = 28610101, GEM2 = 28610102;
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), GEM1, 5));
    settle();
    const int64_t held = BagModel::getInstance().getAllGoodsBy410(GEM2);
    ForgeController::sendCastingRequest(GEM2, 2);
    ASSERT_TRUE(advanceUntil([&] { return BagModel::getInstance().getAllGoodsBy410(GEM2) == held + 2; }));
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(GEM1), 1);
    EXPECT_EQ(toasts().back(), "恭喜，合成成功！");

    // The refusal names the material that is short, not the product.
    ForgeController::sendCastingRequest(GEM2, 1);
    settle();
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(GEM1), 1);
    EXPECT_EQ(toasts().back(), gameconfig::itemVO().at(GEM1).name() + "数量不足");
}

}  // namespace

}  // namespace forgeInWorldTest
