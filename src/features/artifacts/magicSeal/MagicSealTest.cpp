/*
 * Tests the seal system at two levels. The MagicSeal tests fill a bag by hand, tap through the
 * panel and deliver the server's answers themselves, so they can check the exact request texts and
 * a refused answer. The MagicSealInWorld tests play against a development server and wait for its
 * real answers, then compare the bag, the worn pieces, the panel and the role's figures. Because
 * those answers arrive over time, each step there waits for a visible change with advanceUntil and
 * lets the rest settle before it compares.
 */
#include "features/artifacts/magicSeal/MagicSealController.h"
#include "features/artifacts/magicSeal/MagicSealModel.h"
#include "features/artifacts/magicSeal/MagicSealView.h"
#include "features/artifacts/magicSeal/SealList.h"
#include "features/inventory/bag/BagHooks.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/gm.send.h"
#include "proto/moyin.pb.h"
#include "proto/role.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "support/ListTaps.h"
#include "support/RoleFigures.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"
#include "tables/functionopenday.h"
#include "tables/moyin_attr.h"
#include "ui/windows/PanelOpener.h"

namespace magicSealTest {

using namespace moxproto;
using testing::Contains;

namespace {

// The last digit follows the grade: kind 803 at grade 2 is 8031002. TOP is the sixth and last
// grade, which cannot be upgraded.
constexpr int64_t GRADE1 = 8031001, GRADE2 = 8031002, GRADE3 = 8031003, GRADE5 = 8031005, TOP = 8031006;

class MagicSeal : public WithListTaps<BagFixture> {
protected:
    // Puts the role past the opening conditions, so that the tests can open the panel at once.
    // Nine days back is server day 10, as seven days back is day 8 in the first test.
    void SetUp() override {
        WithListTaps::SetUp();
        setGrade(40);
        gameGlobal().openedTime = gameGlobal().serverTime - 9 * 24 * 3600;
    }
    static bool isOpen() { return PanelRegistry::find("MagicSealView")->isOpen(); }
    // Goods ids run from FIRST_ID in the order given: the first seal is 10, the second 11. The
    // request texts below rely on this.
    void holdSeals(const std::vector<int64_t>& typeIds) {
        for (size_t i = 0; i < typeIds.size(); ++i) hold(static_cast<int>(FIRST_ID + i), typeIds[i]);
    }
    static constexpr int FIRST_ID = 10;
};

// Goes from closed to open one condition at a time, and asks both the panel's gate and the bag's
// hook while it is closed.
TEST_F(MagicSeal, TheSystemOpensByTierThenServerDay) {
    setGrade(34);
    gameGlobal().openedTime = gameGlobal().serverTime;
    openPanel(EventType::OPEN_CLOSE_MAGIC_SEAL_VIEW);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(BagHooks::getInstance().isMagicSealOpen());
    setGrade(35);
    // The tier is now met, so what still holds the panel shut is the server day.
    gameGlobal().openedTime = gameGlobal().serverTime - 7 * 24 * 3600;
    openPanel(EventType::OPEN_CLOSE_MAGIC_SEAL_VIEW);
    EXPECT_FALSE(isOpen()) << "server day 8";
    // On a merged server the same tier and day are enough.
    gameGlobal().isMerge = true;
    openPanel(EventType::OPEN_CLOSE_MAGIC_SEAL_VIEW);
    EXPECT_TRUE(isOpen());
    // The new table has a row for system 99 only, so the lookup for system 10 finds none. It takes
    // effect at once because the model keeps no copy of the conditions.
    config::substitute(gameconfig::functionopenday, "xuhao,zhuansheng,level,days,xitong\n1,1,1,1,99\n");
    EXPECT_EQ(MagicSealModel::getOpenSysConditions().zhuansheng, 12) << "no row: the fallback";
}

// Pins values of the shipped tables, so a change to the seal tables can fail here without any
// change to the code.
TEST_F(MagicSeal, TheModelReadsTheGradesAndTheRandomAttributes) {
    const MagicSealModel& model = MagicSealModel::getInstance();
    EXPECT_EQ(model.getMaxUpgradeLv(), 6);
    EXPECT_EQ(model.getRandomAttrValue(GRADE1).size(), 17u);
    EXPECT_EQ(model.getUpgradeInfo(803, 2)->type_id(), GRADE2);
    EXPECT_EQ(MagicSealModel::getCurrInfoById(GRADE1)->upgrade_cost(), (config::Item{20000616, 16}));
}

TEST_F(MagicSeal, AGradeOneUpgradeIsConfirmedAndTheTopGradeIsLeftOut) {
    holdSeals({GRADE1, GRADE2, TOP});
    openPanel(EventType::OPEN_CLOSE_MAGIC_SEAL_VIEW, {.index = 2});
    tap("升 阶");
    // Nothing is chosen yet, so the button only asks for a choice.
    EXPECT_THAT(toasts(), Contains("请选择需要升阶的魔印！"));
    auto* list = dynamic_cast<SealList*>(find("list"));
    ASSERT_TRUE(list);
    // Three seals are held and two are listed.
    EXPECT_EQ(list->seals().size(), 2u) << "the top grade cannot go up";
    tap("icon");
    tap("升 阶");
    // The first tap on the button opens the question; the request leaves only after the
    // confirmation, and names id 10, the first seal held.
    EXPECT_TRUE(requests().empty()) << "grade 1 asks first";
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_moyin_upgrade_tos equip_id: 10"});
    // Delivered by hand, this runs the controller's handler, whose event makes the panel drop its
    // choice.
    deliver<m_moyin_upgrade_toc>();
    EXPECT_THAT(toasts(), Contains("升阶成功！"));
    EXPECT_TRUE(shows("当前魔印")) << "back to no choice";
}

TEST_F(MagicSeal, RecyclingSumsTheYieldsByStone) {
    holdSeals({GRADE2, GRADE3, GRADE5});
    // Both seals yield the same stone, so the text has one entry with the summed count, 145, and
    // not one entry for each seal.
    EXPECT_EQ(sealRecycleText({GoodsModel::create(GRADE2), GoodsModel::create(GRADE3)}),
              "回收成功可获得1阶魔印石×145，确认回收选中装备？");
    openPanel(EventType::OPEN_CLOSE_MAGIC_SEAL_VIEW, {.index = 4});
    tap("确 定");
    EXPECT_THAT(toasts(), Contains("请先选择要回收的魔印！"));
    // Two taps in a row still leave one seal chosen: the request below lists id 10 once.
    tap("icon");
    tap("icon");
    tap("确 定");
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_moyin_recycle_tos goods_id_list: [10]"});
    // The controller only passes this answer on as an event, so the tip expected next comes from
    // outside it.
    deliver<m_moyin_recycle_toc>();
    EXPECT_THAT(toasts(), Contains("回收物品成功！"));
}

TEST_F(MagicSeal, ASealTakenBackFromTheChosenListIsDrawnPlainInTheGridAgain) {
    holdSeals({GRADE2, GRADE3});
    openPanel(EventType::OPEN_CLOSE_MAGIC_SEAL_VIEW, {.index = 4});
    const auto cellOf = [](int index) -> TableCell& {
        return *dynamic_cast<TableView&>(*find("grid")).getCellByIndex(index);
    };
    // Plain means full opacity and no selection mark. Both are checked, since either one left
    // behind would make a released seal look chosen.
    const auto drawnPlain = [&](int index) {
        return cellOf(index).get<Node>("icon").getOpacity() == 255 && !cellOf(index).get<Node>("selected").isVisible();
    };
    // Cells are counted from 1. The second cell is the telling one: it is both chosen and the last
    // one tapped, so releasing it has to clear both traces.
    tapCell("grid", 1);
    tapCell("grid", 2);
    EXPECT_FALSE(drawnPlain(1));
    EXPECT_FALSE(drawnPlain(2)) << "the last one tapped";
    tapCell("chosen", 2);
    EXPECT_TRUE(drawnPlain(2)) << "let go, though it was the last one tapped";
    EXPECT_FALSE(drawnPlain(1)) << "still chosen";
    // The chosen list has closed up, so the seal left in it is now at place 1.
    tapCell("chosen", 1);
    EXPECT_TRUE(drawnPlain(1));
    // The request for a choice shows that the choice itself is empty, and not just drawn so.
    tap("确 定");
    EXPECT_THAT(toasts(), Contains("请先选择要回收的魔印！"));
}

TEST_F(MagicSeal, ARecastAsksFirstAndAFailureShowsOnlyTheError) {
    holdSeals({GRADE1});
    openPanel(EventType::OPEN_CLOSE_MAGIC_SEAL_VIEW, {.index = 3});
    tap("重 铸");
    EXPECT_THAT(toasts(), Contains("请选择需要重铸的魔印！"));
    tap("icon");
    tap("重 铸");
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_moyin_recast_tos equip_id: 10"});
    // The controller's handler shows its tip without looking at err_code, so this holds only if an
    // answer with an error is stopped before it.
    deliver<m_moyin_recast_toc>("err_code: 8");
    EXPECT_THAT(toasts(), testing::Not(Contains("重铸成功！")));
}

// Enters the world with a role whose saved record is changed first: a tier high enough for the
// system, and gold enough for an upgrade.
class MagicSealInWorld : public WithListTaps<WorldTest> {
    void SetUp() override {
        enterWorld({.prepare = [](devserver::Server&, devserver::Player& player) {
            auto& attr = *player.saved<p_role_detail>().mutable_attr();
            attr.set_grade(40);
            attr.set_gold(2'000'000);  // a first upgrade costs 1,750,000 diamonds
        }});
    }
};

TEST_F(MagicSealInWorld, AnUpgradeRaisesTheSealAGradeAndBindsIt) {
    const auto seals = MagicSealModel::bagSeals();
    ASSERT_FALSE(seals.empty());
    const GoodsPtr& seal = seals.front();
    // Kept by value, so that the old type is still known after the upgrade.
    const int64_t before = seal->typeId();
    // Calls the controller directly, past the panel and its question. The seal keeps its goods id
    // through the upgrade, so the bag can be asked for it again by that id.
    MagicSealController::m_moyin_upgrade_tos(seal->id(), false);
    ASSERT_TRUE(advanceUntil([&] { return BagModel::getInstance().getBagGoodsById(seal->id())->typeId() != before; }));
    EXPECT_EQ(BagModel::getInstance().getBagGoodsById(seal->id())->typeId(), before + 1);
    EXPECT_THAT(toasts(), Contains("升阶成功！"));
}

// Played in a window: the list drawn again on the answer still showed the seal at its old grade, and choosing it
// again offered the upgrade that had just been made.
TEST_F(MagicSealInWorld, TheUpgradeTabListsAnUpgradedSealAtItsNewGradeAndChoosesItThere) {
    openPanel(EventType::OPEN_CLOSE_MAGIC_SEAL_VIEW, {.index = 2});
    // Gives the place counted from 1, as tapCell takes it, and 0 when the list is missing or
    // nothing fits. A seal at vector index 2 gives 3.
    const auto indexOf = [](const std::function<bool(const GoodsModel&)>& fits) {
        const auto* list = dynamic_cast<SealList*>(find("list"));
        const auto& seals = list ? list->seals() : GoodsList{};
        const auto found = std::ranges::find_if(seals, [&](const GoodsPtr& seal) { return fits(*seal); });
        return found == seals.end() ? 0 : static_cast<int>(found - seals.begin()) + 1;
    };
    // Worn seals are passed over, so that the one upgraded lies in the bag.
    const int first = indexOf([](const GoodsModel& seal) { return seal.typeId() == GRADE1 && !seal.isEquiped(); });
    ASSERT_GT(first, 0);
    // The id is remembered, not the place, because the list drawn after the answer may order the
    // seals differently.
    const int64_t id = dynamic_cast<SealList&>(*find("list")).seals()[first - 1]->id();
    tapCell("grid", first);
    tap("升 阶");
    tap("confirm");
    ASSERT_TRUE(advanceUntil([] { return shows("升阶成功！"); }));
    settle();
    // The answer has cleared the choice, so the seal must be found and tapped again.
    EXPECT_EQ(textOf("sealCaption"), "当前魔印");
    const int again = indexOf([id](const GoodsModel& seal) { return seal.id() == id; });
    ASSERT_GT(again, 0);
    tapCell("grid", again);
    // Choosing it again must name grade 2 and preview grade 3; a list with the old data would name
    // grades 1 and 2.
    EXPECT_EQ(textOf("sealCaption"), GameUtil::getItemName(GRADE2));
    EXPECT_EQ(textOf("previewCaption"), GameUtil::getItemName(GRADE3));
}

// Played in a window: a seal taken off from the wear tab left its slot and never came into the tab's list, which is
// drawn again on the change of the worn pieces, told before the bag took the seal.
TEST_F(MagicSealInWorld, ASealTakenOffComesIntoTheWearTabsListAtOnce) {
    openPanel(EventType::OPEN_CLOSE_MAGIC_SEAL_VIEW);
    const auto worn = MagicSealModel::wornSeals();
    ASSERT_FALSE(worn.empty());
    const int64_t id = worn.front()->id();
    const auto& positions = MagicSealModel::magicSealposition;
    // The slots on the panel are named by their place in magicSealposition, counted from 1:
    // position 804 has index 1 and is slot2.
    const auto slot = std::ranges::find(positions, worn.front()->p_goods().loadposition);
    ASSERT_NE(slot, positions.end());
    tap(*find("slot" + std::to_string(slot - positions.begin() + 1)));
    tap("卸 下");
    // Waits until no seal at all is worn, so the role has to enter wearing exactly one.
    ASSERT_TRUE(advanceUntil([] { return MagicSealModel::wornSeals().empty(); }));
    // The worn pieces change before the bag takes the seal, so the list is read only after both
    // have happened.
    settle();
    const auto listed = [id] {
        const auto* list = dynamic_cast<SealList*>(find("list"));
        return list && std::ranges::any_of(list->seals(), [id](const GoodsPtr& seal) { return seal->id() == id; });
    };
    EXPECT_TRUE(listed());
    EXPECT_EQ(textOf("slot" + std::to_string(slot - positions.begin() + 1) + "Name"), "");
}

TEST_F(MagicSealInWorld, EverySealCarriesItsRandomAttributesHoweverItCameIntoTheBag) {
    // Collects the names of bag seals without random attributes; compared with an empty list, a
    // failure prints which seals they are.
    const auto bare = [] {
        Texts found;
        for (const GoodsPtr& seal : MagicSealModel::bagSeals())
            if (seal->p_goods().moyin_attr_list.empty()) found.push_back(seal->itemConfig().name());
        return found;
    };
    EXPECT_EQ(bare(), Texts{}) << "the ready-made role's, those of its full bag among them";
    // Counted before the command, so that the wait can tell when both new seals are in.
    const size_t held = MagicSealModel::bagSeals().size();
    send::m_gm_command_tos("give 8031001 2");
    ASSERT_TRUE(advanceUntil([&] { return MagicSealModel::bagSeals().size() == held + 2; }));
    settle();
    EXPECT_EQ(bare(), Texts{}) << "given ones";
    const GoodsPtr seal = MagicSealModel::bagSeals().back();
    GoodsTip::showGoodsTip(seal);
    frame();
    const MoYinInfo info = seal->getMoYinInfo();
    // Guards the front() below, which needs at least one base attribute.
    ASSERT_FALSE(info.base.empty());
    EXPECT_TRUE(shows(fmt::format("{}:{}", info.base.front().name, info.base.front().baseVal)));
    // Only the names of the random attributes are looked for, not their values.
    for (const auto& line : info.random) EXPECT_TRUE(shows(line.name + ":"));
}

/// What a worn seal of this type gives a role of `category`: its class's attack, its defences and its life.
RoleFigures sealGives(int64_t typeId, int category) {
    const auto row = gameconfig::moyin_attr().at(typeId);
    // Categories run from 1 to 3 and the array from 0: category 2 takes attacks[1], the max_magic
    // column, and its life from max_hp_2. Power is left unset, so callers compare without it.
    const int64_t attacks[] = {row.max_attack(), row.max_magic(), row.max_daoshu()};
    return {.attack = attacks[category - 1],
            .defence = row.defence(),
            .magicDefence = row.magic_defence(),
            .life = row.cell("max_hp_" + std::to_string(category)).asInt()};
}

TEST_F(MagicSealInWorld, WearingUpgradingAndTakingOffASealMoveTheRolesFiguresAsItsGradesRowSays) {
    const int category = myRole().category();
    // The baseline for the whole test; each later step is compared with it and not with the step
    // before.
    const RoleFigures bare = RoleFigures::ofServer(player());
    // Looks the seal up anew at each call and gives null while it is not worn, so the waits can
    // use it for both putting on and taking off.
    const auto sealOf = [](int64_t id) {
        for (const GoodsPtr& seal : MagicSealModel::wornSeals())
            if (seal->id() == id) return seal;
        return GoodsPtr();
    };
    const GoodsPtr held = MagicSealModel::bagSeals([](const auto& row) { return row.type_id() == GRADE1; }).front();
    const int64_t id = held->id();
    dispatchEvent<EventType::REQUEST_USE_GOODS>(held);
    ASSERT_TRUE(advanceUntil([&] { return sealOf(id) != nullptr; }));
    settle();
    // sealGives knows no power, so it is zeroed before the comparison and checked on its own to
    // have grown.
    const auto withoutPower = [](RoleFigures figures) { return figures.power = 0, figures; };
    const RoleFigures worn = RoleFigures::ofServer(player());
    EXPECT_EQ(withoutPower(worn - bare), sealGives(GRADE1, category));
    EXPECT_GT(worn.power, bare.power);
    expectToldAndShown(player());

    // `worn` is true because the seal now sits in a slot and not in the bag.
    MagicSealController::m_moyin_upgrade_tos(id, true);
    ASSERT_TRUE(advanceUntil([&] { return sealOf(id) && sealOf(id)->typeId() == GRADE2; }));
    settle();
    // Measured from the bare role, this shows that grade 2's figures replace those of grade 1;
    // added on top, they would exceed the row.
    EXPECT_EQ(withoutPower(RoleFigures::ofServer(player()) - bare), sealGives(GRADE2, category));
    expectToldAndShown(player());

    dispatchEvent<EventType::REQUEST_UNLOAD_EQUIP>(sealOf(id));
    ASSERT_TRUE(advanceUntil([&] { return sealOf(id) == nullptr; }));
    settle();
    // Power is compared here too, since nothing of the seal may remain.
    EXPECT_EQ(RoleFigures::ofServer(player()), bare) << "taken off, it gives nothing";
    expectToldAndShown(player());
}

using Attributes = std::map<std::string, int64_t>;

Attributes furtherOf(const p_role_fight& fight) {
    // Copied into an ordered map so that two records can be compared whole, whatever order the
    // entries came in.
    return {fight.further().begin(), fight.further().end()};
}

/// A seal's random attributes under their ids in the role's record.
Attributes randomOf(const GoodsModel& seal) {
    Attributes random;
    for (const auto& attr : seal.p_goods().moyin_attr_list)
        random["moyin" + std::to_string(attr.skill_id)] = attr.value;
    return random;
}

/// What the role had, with `gained` added and the attributes of `lost` kept, at 0 where it had none of them.
Attributes withGains(Attributes had, const Attributes& gained, const Attributes& lost = {}) {
    // With had {a: 5}, gained {a: 3} and lost {a: 1, b: 2} the result is {a: 8, b: 0}: try_emplace
    // leaves a present attribute alone and adds a missing one at 0.
    for (const auto& [attribute, value] : gained) had[attribute] += value;
    for (const auto& [attribute, value] : lost) had.try_emplace(attribute, 0);
    return had;
}

// The veteran wears other seals and artifacts, whose further attributes stay as they are. The tip of the worn seal says
// what it is worth; a recast rolls its attributes anew.
TEST_F(MagicSealInWorld, AWornSealsRandomAttributesAndTheTipsPowerArePartOfTheRole) {
    const RoleFigures bare = RoleFigures::ofServer(player());
    const Attributes had = furtherOf(devserver::Roles::of(player()).fight());
    // The veteran's bag holds seals of its own making, whose attributes were drawn, beside plain ones.
    const auto seals = MagicSealModel::bagSeals([](const auto& row) { return row.type_id() == GRADE1; });
    // Needs a seal with attributes: with a plain one, the record would be expected to stay as it
    // was and the test would show little.
    const auto drawn = std::ranges::find_if(seals, [](const GoodsPtr& seal) { return !randomOf(*seal).empty(); });
    ASSERT_NE(drawn, seals.end());
    const int64_t id = (*drawn)->id();
    // Read anew at each call, because the recast changes the attributes of the worn seal.
    const auto worn = [id] {
        for (const GoodsPtr& seal : MagicSealModel::wornSeals())
            if (seal->id() == id) return seal;
        return GoodsPtr();
    };
    dispatchEvent<EventType::REQUEST_USE_GOODS>(*drawn);
    ASSERT_TRUE(advanceUntil([&] { return worn() != nullptr; }));
    settle();
    const Attributes first = randomOf(*worn());
    EXPECT_EQ(furtherOf(devserver::Roles::of(player()).fight()), withGains(had, first));
    EXPECT_EQ(furtherOf(myRole().fight()), withGains(had, first)) << "the client is told";

    openPanel(EventType::OPEN_CLOSE_MAGIC_SEAL_VIEW, {.index = 1});
    settle();
    tap("slot1");
    settle();
    // The seal is the only thing changed since `bare`, so the gain in power is its own and must
    // equal the number on the tip.
    EXPECT_EQ(text::number(RoleFigures::ofServer(player()).power - bare.power), textOf("zonghepower"))
        << "the tip's whole power";

    MagicSealController::m_moyin_recast_tos(id, true);
    // Waits for the tip, since the seal is worn before and after the recast and its presence says
    // nothing about the answer.
    ASSERT_TRUE(advanceUntil([&] { return std::ranges::count(toasts(), "重铸成功！") > 0; }));
    settle();
    // The new roll replaces the first one: its values are added to `had`, and attributes found
    // only in the first roll stay as keys at 0.
    const Attributes second = randomOf(*worn());
    EXPECT_EQ(furtherOf(devserver::Roles::of(player()).fight()), withGains(had, second, first))
        << "those it lost are kept at 0";
    EXPECT_EQ(furtherOf(myRole().fight()), withGains(had, second, first));

    tap("卸 下");  // on the tip, still open
    ASSERT_TRUE(advanceUntil([&] { return worn() == nullptr; }));
    settle();
    EXPECT_EQ(RoleFigures::ofServer(player()), bare);
    // The inner call serves only to join the keys of both rolls; as `lost` its values are ignored.
    // If the rolls gave moyin1 and then moyin2, and the role had neither before, both remain at 0.
    EXPECT_EQ(furtherOf(myRole().fight()), withGains(had, {}, withGains(first, second)));
    expectToldAndShown(player());
}

}  // namespace

}  // namespace magicSealTest
