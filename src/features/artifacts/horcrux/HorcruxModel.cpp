/*
 * Keeps the role's worn and depot artifacts as two lists that server replies replace or edit, and
 * answers the panel's questions from them and the game tables. Combined lists, tabs and red dots
 * are worked out anew at each call, so they follow the lists without upkeep; the album order and
 * the per-kind catalogue are built once and stored. Stable sorting underlies the lookups, because
 * a type can be held more than once and copies must keep their relative order. The catalogue has
 * to be initialised before a kind's tab can show types that the role lacks.
 */
#include "features/artifacts/horcrux/HorcruxModel.h"

#include <algorithm>

#include "base/Text.h"
#include "config/derived/EquipmentLines.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/util/OpenGate.h"
#include "platform/storage/UserDefault.h"
#include "proto/hunqi.pb.h"
#include "runtime/state/DataGlobal.h"
#include "tables/itemVO.h"
#include "ui/basics/Colors.h"

SoulArtifactRecord SoulArtifactRecord::from(const moxproto::p_hunqi& message) {
    return {.typeid_ = message.typeid_(),
            .type = message.type(),
            .name = message.name(),
            .reinforce_result = message.reinforce_result(),
            .exp = message.exp(),
            .wuxing = message.wuxing(),
            .bind = message.bind(),
            .loadposition = message.loadposition()};
}

SoulArtifactRecord SoulArtifactRecord::placeholder(int64_t typeId) {
    return {.typeid_ = typeId, .type = HorcruxModel::kindOf(typeId), .isNotLight = true};
}

namespace {

// A type without an item row also gives 0, so it sorts among the class-free ones.
int64_t categoryOf(int64_t typeId) {
    const auto row = gameconfig::itemVO().find(typeId);
    return row ? row->category_limit() : 0;
}

void sortByClass(SoulArtifacts& list) {
    // Two copies of one type compare equal, so stability keeps the earlier copy first;
    // getHorcruxInfo() relies on that.
    std::ranges::stable_sort(list, [](const SoulArtifactRecord& a, const SoulArtifactRecord& b) {
        return HorcruxModel::compareByClass(a.typeid_, b.typeid_);
    });
}

void sortByHole(SoulArtifacts& list) {
    std::ranges::stable_sort(list, {}, &SoulArtifactRecord::loadposition);
}

SoulArtifacts recordsOf(const auto& messages) {
    SoulArtifacts records;
    for (const auto& message : messages) records.push_back(SoulArtifactRecord::from(message));
    return records;
}

bool holdsType(const SoulArtifacts& list, int64_t typeId) {
    return std::ranges::find(list, typeId, &SoulArtifactRecord::typeid_) != list.end();
}

// The pointer goes into the vector, so it holds only until the list is next changed.
SoulArtifactRecord* firstOfType(SoulArtifacts& list, int64_t typeId) {
    const auto found = std::ranges::find(list, typeId, &SoulArtifactRecord::typeid_);
    return found == list.end() ? nullptr : &*found;
}

// Removes a single copy; further copies of the type stay in the list.
void eraseFirstOfType(SoulArtifacts& list, int64_t typeId) {
    const auto found = std::ranges::find(list, typeId, &SoulArtifactRecord::typeid_);
    if (found != list.end()) list.erase(found);
}

std::string guideKey(int key) {
    // The role id keeps the flags of several roles in one settings store apart: role 7 and key 2
    // give "7Horcrux2".
    return text::number(myRole().role_id()) + "Horcrux" + text::number(key);
}

}  // namespace

// --- Lookups

std::optional<gameconfig::hunqi_upRow> HorcruxModel::getHunqiUpInfo(int64_t typeId, int64_t level) {
    // The row key leaves two digits for the level: type 1430006 at level 2 is 143000602. A level
    // of 100 would run into the key of type 1430007 at level 0.
    return gameconfig::hunqi_up().find(typeId * 100 + level);
}

bool HorcruxModel::isHunQiType(int64_t kind) {
    // The range test works because the five kinds are consecutive numbers.
    return kind >= HUNQI_TYPE_GONG && kind <= HUNQI_TYPE_HUI;
}

int64_t HorcruxModel::getCurHunQiPower(const SoulArtifactRecord& record) {
    // This is the level row's base power; the element's share is not in it.
    const auto row = getHunqiUpInfo(record.typeid_, record.reinforce_result);
    return row ? row->combat_power() : 0;
}

std::string HorcruxModel::getCurHunQiEvaluat(int64_t typeId, int64_t element) {
    using soulArtifactElements::Rating;
    switch (soulArtifactElements::ratingOf(typeId, element)) {
        case Rating::Optimal: return "(最优)";
        case Rating::Worst: return "(最差)";
        case Rating::Neither: return "(一般)";
    }
    return {};
}

ElementBonus HorcruxModel::getHunQiJiaCheng(const SoulArtifactRecord& record) {
    const auto basic = settings();
    using soulArtifactElements::Rating;
    const Rating rating = soulArtifactElements::ratingOf(record.typeid_, record.wuxing);
    // The settings are percentages of the plain effect: 110 for the best element reads "+10%", and
    // 90 for the worst reads "-10%".
    if (rating == Rating::Optimal) return {"+" + text::number(basic.optimal_add() - 100) + "%", ui::color::green};
    if (rating == Rating::Worst) return {"-" + text::number(100 - basic.worst_add()) + "%", ui::color::red};
    // The neither-element bonus keeps its sign: a setting below 100 weakens.
    const int64_t general = basic.general_add() - 100;
    // A negative number brings its own minus, so only the plus is added by hand: 95 gives "-5%" in
    // red, 100 gives "+0%" in green.
    return {(general < 0 ? "" : "+") + text::number(general) + "%", general < 0 ? ui::color::red : ui::color::green};
}

gameconfig::hunqiBasicRow HorcruxModel::settings() {
    return soulArtifactElements::settings();
}

std::string HorcruxModel::elementName(int64_t element) {
    return element >= 1 && element <= static_cast<int64_t>(WUHANG_NAME.size()) ? WUHANG_NAME[element - 1] : "";
}

int64_t HorcruxModel::maxLevel(int64_t typeId) {
    const auto row = gameconfig::hunqiVO().find(typeId);
    // With 0 for an unknown type, getSelectIndex() never takes that type as one that can still be
    // raised.
    return row ? row->max_level() : 0;
}

int HorcruxModel::kindOf(int64_t typeId) {
    const auto row = gameconfig::itemVO().find(typeId);
    return row ? static_cast<int>(row->kind()) : 0;
}

bool HorcruxModel::compareByClass(int64_t a, int64_t b) {
    const int64_t classA = categoryOf(a), classB = categoryOf(b);
    // For a role of class 2 the order is 0, 2, 1, 3. Each step decides only when the two sides
    // differ, and equal ids give false both ways, as the sort requires of its comparison.
    if ((classA == 0) != (classB == 0)) return classA == 0;
    const int64_t mine = dataGlobal().myCategory;
    if ((classA == mine) != (classB == mine)) return classA == mine;
    if (classA == classB) return a < b;
    return classA < classB;
}

// --- What the role owns

bool HorcruxModel::hasLoadedHunQi(int64_t typeId) const {
    return holdsType(worn_, typeId);
}

bool HorcruxModel::hasHunQi(int64_t typeId) const {
    return hasLoadedHunQi(typeId) || (depot_ && holdsType(*depot_, typeId));
}

SoulArtifactRecord HorcruxModel::getHorcruxInfo(int64_t typeId) const {
    const SoulArtifacts all = getTotalHunqiInfo();
    // Searches from the back: the combined list has worn copies before depot copies of the same
    // type, so the depot copy is the one found when both exist. The result is a copy, and changing
    // it leaves the model as it was.
    const auto found = std::ranges::find(all.rbegin(), all.rend(), typeId, &SoulArtifactRecord::typeid_);
    return found == all.rend() ? SoulArtifactRecord{} : *found;
}

int64_t HorcruxModel::getHaveHunQiNum() const {
    return static_cast<int64_t>(worn_.size() + (depot_ ? depot_->size() : 0));
}

std::map<int, SoulArtifactRecord> HorcruxModel::getEquipByPositionIndex() const {
    std::map<int, SoulArtifactRecord> byPosition;
    for (const auto& record : worn_) byPosition[record.loadposition] = record;
    return byPosition;
}

std::optional<int> HorcruxModel::getDefaultHole(const std::map<int, SoulArtifactRecord>& byPosition) const {
    if (!holes_) return std::nullopt;
    // Holes count from 1 and the vector from 0. With holes 1 to 3 open and artifacts in 2 and 3,
    // the result is 2.
    for (size_t i = 0; i < holes_->hole_info.size(); ++i) {
        const int hole = static_cast<int>(i) + 1;
        if (holes_->hole_info[i].is_open && byPosition.contains(hole)) return hole;
    }
    return std::nullopt;
}

// --- Kept records

void HorcruxModel::setHunQiInfo(const moxproto::m_hunqi_info_toc& reply) {
    worn_ = recordsOf(reply.equip_list());
    sortByHole(worn_);
}

void HorcruxModel::setHunQiDepotInfo(const moxproto::m_hunqi_depot_info_toc& reply) {
    // An empty reply still leaves a depot present, which is how "loaded but empty" differs from
    // "not loaded yet".
    depot_ = recordsOf(reply.goods_lst());
    sortByClass(*depot_);
}

void HorcruxModel::addHunQiDepotInfo(const SoulArtifactRecord& record) {
    if (!depot_) return;
    depot_->push_back(record);
    sortByClass(*depot_);
}

void HorcruxModel::changHunQiInfo(int type, const SoulArtifactRecord& record) {
    // Only 1 means put on; any other value is handled as a take-off.
    if (type == 1) {
        worn_.push_back(record);
        sortByHole(worn_);
        if (depot_) eraseFirstOfType(*depot_, record.typeid_);
    } else {
        eraseFirstOfType(worn_, record.typeid_);
        sortByHole(worn_);
        // Unlike addHunQiDepotInfo(), a take-off creates a depot that is still absent, so the
        // artifact is not lost from the model.
        if (!depot_) depot_.emplace();
        depot_->push_back(record);
        sortByClass(*depot_);
    }
    // Comes after both lists are changed, so that listeners read the new state. The setters that
    // replace whole lists or the holes do not emit this signal.
    announceStronger();
}

void HorcruxModel::changeLevel(int64_t typeId, int level, int64_t exp) {
    // In each list only the first copy of the type is changed. An absent depot is passed as null
    // and skipped.
    for (SoulArtifacts* list : {&worn_, depot_ ? &*depot_ : nullptr}) {
        if (!list) continue;
        if (SoulArtifactRecord* record = firstOfType(*list, typeId)) {
            record->reinforce_result = level;
            record->exp = exp;
        }
    }
}

void HorcruxModel::changeElement(int64_t typeId, int element) {
    if (SoulArtifactRecord* record = firstOfType(worn_, typeId)) record->wuxing = element;
}

void HorcruxModel::setHunQiHoleInfo(SoulArtifactHoleInfo info) {
    holes_ = std::move(info);
}

void HorcruxModel::setHunQiLeftTimes(int64_t times) {
    // Before the first hole reply this creates hole info without any holes, so a present value
    // does not prove that holes are known; isWearNotice() then finds none to fill.
    if (!holes_) holes_.emplace();
    holes_->unlock_times = times;
}

void HorcruxModel::setLeftRefineTimes(int64_t times) {
    leftRefineTimes_ = times;
    // Emitted even when the number is unchanged. The signal and the stored number differ in name
    // only by the trailing underscore.
    leftRefineTimes.emit();
}

void HorcruxModel::setHorcruxShareData(SoulArtifacts list) {
    // Sorted before the copy, so the share list and the depot get the same order. The list
    // replaces the depot as well, so it must be the whole depot and not a selection.
    sortByClass(list);
    shareList_ = list;
    depot_ = std::move(list);
}

// --- Derived lists

SoulArtifacts HorcruxModel::getTotalHunqiInfo() const {
    SoulArtifacts all;
    // Iterates by value, so the isEquip mark is set on copies and the stored lists stay unmarked.
    for (SoulArtifactRecord record : worn_) {
        record.isEquip = true;
        all.push_back(std::move(record));
    }
    if (depot_) {
        for (SoulArtifactRecord record : *depot_) {
            record.isEquip = false;
            all.push_back(std::move(record));
        }
    }
    sortByClass(all);
    return all;
}

int HorcruxModel::getSelectIndex() const {
    const SoulArtifacts all = getTotalHunqiInfo();
    // Worn artifacts get the first pass over the whole list, so a worn one below its top level
    // wins even if a depot one stands before it.
    for (bool worn : {true, false}) {
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].isEquip == worn && all[i].reinforce_result < maxLevel(all[i].typeid_))
                return static_cast<int>(i) + 1;
        }
    }
    // Also the answer for an empty list, so the caller cannot take it as proof that an entry
    // exists.
    return 1;
}

const std::vector<gameconfig::hunqiVORow>& HorcruxModel::getAllHunqiInfo() {
    // The order is fixed by the role's class at the first call, so that class must be known by
    // then.
    if (album_) return *album_;
    constexpr int GROUPS = 5;
    std::array<std::vector<gameconfig::hunqiVORow>, GROUPS> groups;  // groups 5, 4, 3, 2, 1 in that order
    const int64_t mine = myRole().category();
    for (const auto& row : gameconfig::all_hunqi()) {
        const int64_t category = categoryOf(row.type_id());
        // Higher groups come first. For a role of class 2, free types get 5, class 2 gets 4, class
        // 1 gets 3 and class 3 gets 1. A foreign class above 3 falls below 1 and is left out by
        // the range check.
        const int64_t group = category == 0 ? 5 : category == mine ? 4 : 4 - category;
        if (group >= 1 && group <= GROUPS) groups[static_cast<size_t>(GROUPS - group)].push_back(row);
    }
    album_.emplace();
    for (auto& group : groups) album_->insert(album_->end(), group.begin(), group.end());
    return *album_;
}

void HorcruxModel::initTypeHunQiInfo() {
    // Without clearing, a second call would list every type twice.
    catalogue_.clear();
    for (const auto row : gameconfig::hunqiVO()) {
        const SoulArtifactRecord placeholder = SoulArtifactRecord::placeholder(row.type_id());
        catalogue_[placeholder.type].push_back(placeholder);
    }
    for (auto& [kind, list] : catalogue_) sortByClass(list);
}

SoulArtifacts HorcruxModel::getHunQiTypeTab(int kind) const {
    SoulArtifacts tab;
    for (const SoulArtifacts* list : {&worn_, depot_ ? &*depot_ : nullptr}) {
        if (!list) continue;
        for (const auto& record : *list) {
            if (record.type == kind) tab.push_back(record);
        }
    }
    // Placeholders follow the owned artifacts and stand only for types not yet in the tab, while
    // two owned copies of a type both appear.
    if (const auto* placeholders = findIn(catalogue_, kind)) {
        for (const auto& placeholder : *placeholders) {
            if (!holdsType(tab, placeholder.typeid_)) tab.push_back(placeholder);
        }
    }
    return tab;
}

// Gives the entries to search in; the search text is not applied here. The tabs other than 1, 2
// and 4 search worn and depot artifacts together.
SoulArtifacts HorcruxModel::getSearchList(int tab) const {
    if (tab == 4) {
        SoulArtifacts album;
        for (const auto& row : gameconfig::all_hunqi())
            album.push_back({.typeid_ = row.type_id(), .type = kindOf(row.type_id())});
        return album;
    }
    if (tab == 1 || tab == 2) return depot_ ? *depot_ : SoulArtifacts{};
    return getTotalHunqiInfo();
}

// --- Reset selection

bool HorcruxModel::updateResetTbl(int64_t typeId) {
    // A type seen for the first time is inserted as false, so its first flip selects it. The key
    // is the type, so copies of one type share a selection.
    bool& selected = resetSet_[typeId];
    selected = !selected;
    return selected;
}

bool HorcruxModel::isInResetTbl(int64_t typeId) const {
    const bool* selected = findIn(resetSet_, typeId);
    return selected && *selected;
}

std::vector<int64_t> HorcruxModel::getResetList() const {
    std::vector<int64_t> list;
    // Deselected types stay in the map as false and must be filtered out. The ids come out in
    // ascending order.
    for (const auto& [typeId, selected] : resetSet_) {
        if (selected) list.push_back(typeId);
    }
    return list;
}

// --- Guide flags

void HorcruxModel::setGuideTagByKey(int key) {
    UserDefault::setInt(guideKey(key), 1);
}

int64_t HorcruxModel::getGuideTagByKey(int key) {
    return UserDefault::getInt(guideKey(key), 0);
}

// --- Red dots

bool HorcruxModel::isWearNotice() const {
    if (!depot_ || depot_->empty() || !holes_) return false;
    for (size_t i = 0; i < holes_->hole_info.size(); ++i) {
        const int hole = static_cast<int>(i) + 1;
        // With holes 1 to 3 open and 1 and 3 worn, hole 2 raises the dot. Any artifact in the
        // depot is enough; its class is not compared.
        const bool filled = std::ranges::find(worn_, hole, &SoulArtifactRecord::loadposition) != worn_.end();
        if (holes_->hole_info[i].is_open && !filled) return true;
    }
    return false;
}

bool HorcruxModel::isLianHunNotice() const {
    // Worn artifacts count too, so an empty depot alone does not suppress this dot.
    if (getHaveHunQiNum() == 0) return false;
    return BagModel::getInstance().getKindOfGoodsModelByTypeid(settings().refine_consume_item())->num() > 0;
}

bool HorcruxModel::isNoticeByIndex(int index) const {
    // These are the wear and cultivation tabs. The opening conditions are tested only in
    // isNotice().
    if (index == 2) return isWearNotice();
    if (index == 3) return isLianHunNotice();
    return false;
}

bool HorcruxModel::isNotice() const {
    const auto open = GameUtil::getOpenSysConditions(OPEN_SYSTEM);
    // Rebuilds the conditions with level 0, so the row's own level has no say in whether the dot
    // may show.
    if (!GameUtil::OpenSysConditions{.zhuansheng = open.zhuansheng, .days = open.days, .level = 0}.isOpen())
        return false;
    return isWearNotice() || isLianHunNotice();
}
