/*
 * Holds the children list as one server message and answers questions about it, next to lookups in
 * the children's tables and builders of item grids. A change of one child goes through
 * `editChild`, which edits the held message first and emits `childChanged` afterwards, so
 * listeners read the new state. `loadEquip` keeps the same order by itself, because the bag has to
 * refresh in between. The grid builders read the bag at the moment of the call and publish new
 * cells, so they must run again after the bag changes.
 */
#include "features/marriage/children/ChildrenModel.h"

#include "config/codes/MarriageKinds.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Containers.h"
#include "features/marriage/marriage/MarriageModel.h"
#include "game/items/BagModel.h"
#include "tables/children_create.h"
#include "tables/children_equip_lv.h"
#include "tables/children_equip_recycle.h"
#include "tables/children_level.h"
#include "ui/notices/Tips.h"

namespace {

// Both least counts are multiples of the column count (18 = 6 * 3, 12 = 4 * 3), so a short list
// still fills whole rows.
constexpr int EQUIP_GRID_LEAST = 18, SKILL_GRID_LEAST = 12, GRID_COLUMNS = 3;
constexpr int RECYCLE_GRID_SPARE = 20, RECYCLE_COLUMNS = 4;

gameconfig::children_createRow createRow() {
    return gameconfig::children_create().atRowNumber(1);
}

/// Cells of a grid of `columns` that shows `items`, at least `least`.
int cellsFor(size_t items, int least, int columns) {
    const int count = static_cast<int>(items);
    // Rounds up to whole rows once the list outgrows the least: 19 items in 3 columns give 3 *
    // ((19 + 2) / 3) = 21 cells, while 18 or fewer stay at 18.
    return count <= least ? least : columns * ((count + columns - 1) / columns);
}

// A filled cell gets its own copy of the item's record, so marking the cell leaves the bag's model
// alone. Items beyond `cells` would be dropped, so callers pass at least the item count.
std::vector<GoodsPtr> gridOf(const GoodsList& items, int cells, bool inChildrenBag = false) {
    std::vector<GoodsPtr> grid;
    for (int index = 0; index < cells; ++index) {
        // `nth` counts from 1, hence the shift; past the end it gives null and the cell stays
        // empty.
        const auto* item = nth(items, index + 1);
        auto cell = item ? GoodsModel::createWithPGoods(std::make_shared<GoodsRecord>(*(*item)->record()))
                         : GoodsModel::create();
        cell->isInChildrenBag = inChildrenBag;
        grid.push_back(std::move(cell));
    }
    return grid;
}

Markup changeTip(const ChildRecord& child, ChildrenModel::Change change, int64_t amount) {
    switch (change) {
        case ChildrenModel::Change::Experience:
            return HtmlUtil::format("恭喜您的子女【{}】获得{}点升级经验", child.children_name(), amount);
        case ChildrenModel::Change::Level:
            return HtmlUtil::format("恭喜您的子女【{}】升到{}级", child.children_name(), child.children_level());
        case ChildrenModel::Change::Talent:
            return HtmlUtil::format("恭喜您的子女【{}】悟性提升至{}", child.children_name(), child.children_talent());
    }
    return {};
}

}  // namespace

// Replaces the whole list and emits no `childChanged`, which is kept for changes of a single
// child.
void ChildrenModel::setChildrenInfo(const moxproto::m_children_info_toc& reply) {
    children_info.set(reply);
}

// The pointer leads into the held message, so look the child up again after a change of the list
// rather than keeping it.
const ChildRecord* ChildrenModel::getChildrenDataByID(int64_t childId) const {
    return findIf(getChildrenList(), [childId](const ChildRecord& child) { return child.children_id() == childId; });
}

ChildRecord* ChildrenModel::findChild(int64_t childId) {
    ChildRecord* found = nullptr;
    children_info.edit([&](auto& info) {
        for (auto& child : *info.mutable_children_list())
            if (child.children_id() == childId) found = &child;
    });
    return found;
}

// `change` must leave the child's id alone, since the child is looked up by that id again
// afterwards and the result is dereferenced.
void ChildrenModel::editChild(int64_t childId, const std::function<void(ChildRecord&)>& change) {
    // An unknown id edits nothing but still emits, with no child.
    if (!getChildrenDataByID(childId)) return childChanged.emit(std::nullopt);
    children_info.edit([&](auto& info) {
        for (auto& child : *info.mutable_children_list())
            if (child.children_id() == childId) change(child);
    });
    childChanged.emit(*getChildrenDataByID(childId));
}

void ChildrenModel::setOneChildrenInfo(const ChildRecord& record, Change change, int64_t amount) {
    // An experience message with an amount of 0 updates the record silently; a level or talent
    // change is told whatever the amount.
    const bool told = change != Change::Experience || amount > 0;
    if (told && getChildrenDataByID(record.children_id())) ui::showTip(changeTip(record, change, amount));
    editChild(record.children_id(), [&](ChildRecord& child) { child = record; });
}

// An empty list gives false. A first child of level 1 is measured against the row of level 2, as
// `getMaxExpByLevel` reads it.
bool ChildrenModel::isChildUpgrade() const {
    const ChildRecord* first = nth(getChildrenList(), 1);
    return first && first->children_exp() >= getMaxExpByLevel(first->children_level());
}

void ChildrenModel::setChildrenSkill(int64_t childId, const ChildSkillRecord& skill) {
    editChild(childId, [&](ChildRecord& child) {
        auto& skills = *child.mutable_children_skill();
        // An entry of the same `skill_type` is overwritten, its hole included; a new entry is
        // appended only where the child has none of that type.
        auto* same = findIf(skills, [&](const auto& each) { return each.skill_type() == skill.skill_type(); });
        *(same ? same : child.add_children_skill()) = skill;
    });
}

void ChildrenModel::delChildrenSkill(int64_t childId, const ChildSkillRecord& skill) {
    editChild(childId, [&](ChildRecord& child) {
        auto& skills = *child.mutable_children_skill();
        // Matches by hole, unlike `setChildrenSkill`, so nothing but the hole id of `skill`
        // matters. If no skill sits there the list stays as it is, yet `childChanged` is still
        // emitted.
        const auto hole = std::ranges::find_if(
            skills, [&](const auto& each) { return each.skill_hole_id() == skill.skill_hole_id(); });
        if (hole != skills.end()) skills.erase(hole);
    });
}

void ChildrenModel::setChildrenSkillHole(int64_t childId, int holes) {
    editChild(childId, [holes](ChildRecord& child) { child.set_skill_hole_num(holes); });
}

const ChildSkillRecord* ChildrenModel::getSkillInfoByHole(int64_t childId, int hole) const {
    const ChildRecord* child = getChildrenDataByID(childId);
    // Null covers both an unknown child and an empty hole; the caller cannot tell them apart.
    return child ? findIf(child->children_skill(), [hole](const auto& each) { return each.skill_hole_id() == hole; })
                 : nullptr;
}

int ChildrenModel::getChildrenSkillHoleNum(int64_t childId) const {
    const ChildRecord* child = getChildrenDataByID(childId);
    return child ? child->skill_hole_num() : 0;
}

const std::vector<ChildWearPosition>& ChildrenModel::getLoadpositionConfig() {
    static const std::vector<ChildWearPosition> positions{
        {901, "武器"}, {902, "衣服"}, {903, "头饰"}, {904, "项链"}, {905, "腰带"}, {906, "鞋子"},
    };
    return positions;
}

std::string ChildrenModel::getNameByPosition(int loadposition) {
    const auto* found =
        findIf(getLoadpositionConfig(), [&](const auto& each) { return each.loadposition == loadposition; });
    return found ? found->name : "";
}

moxproto::p_goods ChildrenModel::getPgoodsByLoadposition(int64_t childId, int loadposition, bool fromMarriage) const {
    const ChildRecord* child =
        fromMarriage ? MarriageModel::getInstance().findChild(childId) : getChildrenDataByID(childId);
    if (child) {
        const auto* worn =
            findIf(child->children_equips(), [&](const auto& each) { return each.loadposition() == loadposition; });
        if (worn) return *worn;
    }
    // The empty record still names its position while its type id stays 0, the protobuf default.
    // `getChildrenSkin` relies on that 0.
    moxproto::p_goods empty;
    empty.set_loadposition(loadposition);
    return empty;
}

void ChildrenModel::loadEquip(const ChildRecord& record) {
    // An unknown child ends the call without a signal, unlike in `editChild`.
    if (!getChildrenDataByID(record.children_id())) return;
    children_info.edit([&](auto& info) {
        for (auto& child : *info.mutable_children_list())
            if (child.children_id() == record.children_id()) child = record;
    });
    // Runs after the record is replaced and before `childChanged`, so listeners are called when
    // both steps have been taken.
    BagModel::getInstance().refreshEquips();
    childChanged.emit(record);
}

RoleSkin ChildrenModel::getChildrenSkin(int64_t childId, bool fromMarriage) {
    const auto& model = getInstance();
    // A type id of 0 means that no clothes are worn and becomes the default clothes; the weapon
    // has no such fallback and is passed on as 0.
    const int64_t clothes = model.getPgoodsByLoadposition(childId, CHILD_CLOTHES_POSITION, fromMarriage).typeid_();
    return {.skinid = CHILD_FIGURE_SKIN,
            .weapon = model.getPgoodsByLoadposition(childId, CHILD_WEAPON_POSITION, fromMarriage).typeid_(),
            .clothes = clothes ? clothes : CHILD_DEFAULT_CLOTHES};
}

RoleSkin ChildrenModel::getChildrenDefaultSkin() {
    return {.skinid = CHILD_FIGURE_SKIN, .clothes = CHILD_DEFAULT_CLOTHES};
}

GoodsList ChildrenModel::getChildrenEquipListInBag() {
    GoodsList items = BagModel::getInstance().getEquipInBag();
    std::erase_if(items, [](const GoodsPtr& item) { return !gameconfig::children_equip_lv().find(item->typeId()); });
    // Higher colour comes first, then higher kind; the stable sort leaves equal items in the order
    // in which the bag gave them.
    std::ranges::stable_sort(items, [](const GoodsPtr& a, const GoodsPtr& b) {
        if (a->record()->current_colour != b->record()->current_colour)
            return a->record()->current_colour > b->record()->current_colour;
        return a->kind() > b->kind();
    });
    return items;
}

void ChildrenModel::setEquipViewGridData() {
    const GoodsList items = getChildrenEquipListInBag();
    equipGridList.set(gridOf(items, cellsFor(items.size(), EQUIP_GRID_LEAST, GRID_COLUMNS), true));
}

void ChildrenModel::setFenJieData() {
    const GoodsList items = BagModel::getInstance().getAllGodds(
        [](const GoodsModel& item) { return gameconfig::children_equip_recycle().find(item.typeId()).has_value(); });
    const int count = static_cast<int>(items.size());
    // Whole rows of 4 plus 20 spare cells: 7 items give 4 * 1 + 20 = 24 cells and 8 give 28, so at
    // least 17 stay empty.
    fenjieGridList.set(gridOf(items, RECYCLE_COLUMNS * (count / RECYCLE_COLUMNS) + RECYCLE_GRID_SPARE));
}

void ChildrenModel::setSkillGridData() {
    const GoodsList books = BagModel::getInstance().getBagGoodsByKind({SKILL_BOOK_KIND});
    skillGridList.set(gridOf(books, cellsFor(books.size(), SKILL_GRID_LEAST, GRID_COLUMNS)));
}

int ChildrenModel::getMaxChildrenNum() {
    return static_cast<int>(createRow().number());
}

std::optional<int64_t> ChildrenModel::getNeedAiyizhi(int n) {
    const auto love = createRow().love();
    const auto* need = nth(love, n);
    return need ? std::optional(*need) : std::nullopt;
}

int64_t ChildrenModel::getFefreshGold() {
    return createRow().expend().amount;
}

// Grades are row numbers from 1, so the row count is also the highest grade. The range check in
// `getDatasByZizhi` rests on this.
int ChildrenModel::getMaxZizhi() {
    return static_cast<int>(gameconfig::children_quality().size());
}

std::optional<gameconfig::children_qualityRow> ChildrenModel::getDatasByZizhi(int grade) {
    if (grade < 1 || grade > getMaxZizhi()) return std::nullopt;
    return gameconfig::children_quality().atRowNumber(grade);
}

std::vector<int64_t> ChildrenModel::getValueByZizhi(int grade) {
    const auto row = getDatasByZizhi(grade);
    return row ? row->value() : std::vector<int64_t>{};
}

int64_t ChildrenModel::getMaxWuxing() {
    // Takes the last row as the highest, so the table has to be ordered by grade. An empty table
    // asks for grade 0, which has no row, and gives 0.
    const auto last = getDatasByZizhi(getMaxZizhi());
    return last ? last->talent_max() : 0;
}

int64_t ChildrenModel::getMinWuxingByZizhi(int grade) {
    const auto row = getDatasByZizhi(grade);
    return row ? row->talent_min() : -1;
}

// Both ends belong to a range and the first row that fits wins. With ranges of 1001 to 1150 and
// 1151 to 1300, talent 1150 falls in the first and 1151 in the second.
std::optional<gameconfig::children_qualityRow> ChildrenModel::getZizhiDataByWuxing(int64_t talent) {
    for (const auto row : gameconfig::children_quality())
        if (row.talent_min() <= talent && talent <= row.talent_max()) return row;
    return std::nullopt;
}

std::optional<gameconfig::children_upgrade_talentRow> ChildrenModel::getLevelupDataByWuxing(int64_t talent) {
    for (const auto row : gameconfig::children_upgrade_talent())
        if (row.talent_min() <= talent && talent <= row.talent_max()) return row;
    return std::nullopt;
}

std::vector<double> ChildrenModel::getWuxingProgress(int64_t talent) {
    const auto own = getZizhiDataByWuxing(talent);
    if (!own) return {};
    std::vector<double> progress;
    for (const auto row : gameconfig::children_quality()) {
        if (row.quality_lv() < own->quality_lv()) {
            progress.push_back(100);
        } else if (row.quality_lv() > own->quality_lv()) {
            progress.push_back(0);
        } else {
            // In a range of 2001 to 2500, talent 2100 gives 99 / 499 * 100, about 19.8; the lowest
            // talent gives 0 and the highest 100. A range of one value would divide by zero, so it
            // counts as full.
            const double span = static_cast<double>(row.talent_max() - row.talent_min());
            progress.push_back(span > 0 ? static_cast<double>(talent - row.talent_min()) / span * 100 : 100);
        }
    }
    return progress;
}

std::vector<std::string> ChildrenModel::getZizhiNameList() {
    std::vector<std::string> names;
    for (int grade = 1; grade <= getMaxZizhi(); ++grade) {
        const auto row = getDatasByZizhi(grade);
        names.push_back(row ? fmt::format("{}{}", row->name(), row->talent_min()) : "配置错误");
    }
    return names;
}

int64_t ChildrenModel::getMaxExpByLevel(int64_t level) {
    // What a child needs to leave `level` stands in the row of the level after it. Without such a
    // row the result is 0.
    const auto row = gameconfig::children_level().find(level + 1);
    return row ? row->exp() : 0;
}

std::optional<gameconfig::children_skill_holeRow> ChildrenModel::getSkillHoleData(int hole) {
    return gameconfig::children_skill_hole().find(hole);
}

std::optional<gameconfig::children_skill_learnRow> ChildrenModel::getSkillLearnRateData(int64_t acrossLevel) {
    for (const auto row : gameconfig::children_skill_learn())
        if (row.across_level() == acrossLevel) return row;
    return std::nullopt;
}
