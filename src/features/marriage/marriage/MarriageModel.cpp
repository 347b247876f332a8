/*
 * Keeps the marriage info last received and answers questions about it, the costs and the
 * children. New info replaces the old as a whole and also updates the global flags for being
 * single and the number of children.
 */
#include "features/marriage/marriage/MarriageModel.h"

#include <algorithm>

#include "base/Containers.h"
#include "config/fixed/GameConstants.h"
#include "runtime/state/DataGlobal.h"
#include "tables/marriage.h"
#include "ui/notices/Tips.h"

namespace {

// Both proposal costs and the reward are read from this one row.
gameconfig::marriageRow firstRow() {
    return gameconfig::marriage().atRowNumber(1);
}

}  // namespace

GameUtil::OpenSysConditions MarriageModel::getOpenSysConditions() {
    auto conditions = GameUtil::getOpenSysConditions(MARRIAGE_SYSTEM_ID);
    // The level from the system's own conditions is replaced by the shared constant; the other
    // conditions stay.
    conditions.level = GameConstants::FucNojudgeLv;
    return conditions;
}

int64_t MarriageModel::getHighCost() {
    return firstRow().high_pay();
}

int64_t MarriageModel::getLowerCost() {
    return firstRow().lower_pay();
}

int64_t MarriageModel::getMarriageReward() {
    return firstRow().myself_reward();
}

void MarriageModel::setMarriageInfo(const MarriageInfo& info) {
    dataGlobal().isSingleMan = info.status() == MARRIAGE_STATUS_SINGLE;
    dataGlobal().childrenNum = info.children_list_size();
    marriage_info.set(info);
    battleChildrenId.set(info.cur_battle_id());
}

std::vector<ChildRecord> MarriageModel::getChildrenList() const {
    std::vector<ChildRecord> children(marriage_info->children_list().begin(), marriage_info->children_list().end());
    // Sorting by id makes a child's place independent of the order received: ids 30, 10, 20 come
    // out as 10, 20, 30. The view matches cells to children by this order. The result is a copy,
    // so sorting leaves the stored info alone.
    std::ranges::stable_sort(children, {}, &ChildRecord::children_id);
    return children;
}

// Returns null when no child has the id. Otherwise the pointer leads into the stored info, so it
// should not be kept past the next update.
const ChildRecord* MarriageModel::findChild(int64_t childId) const {
    return findIf(marriage_info->children_list(),
                  [childId](const auto& child) { return child.children_id() == childId; });
}

// Shows the reason itself when the child is fighting or still wears equipment; an id of 0 is
// refused without a tip.
bool MarriageModel::checkChildrenCanDiscard(int64_t childId) const {
    if (childId == 0) return false;
    if (childId == *battleChildrenId) {
        ui::showTip("出战的子女无法化灵");
        return false;
    }
    const ChildRecord* child = findChild(childId);
    if (child && child->children_equips_size() > 0) {
        ui::showTip("子女有装备未脱下");
        return false;
    }
    return true;
}
