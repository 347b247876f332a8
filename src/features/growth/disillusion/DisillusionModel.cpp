/*
 * Keeps the awakening state of each skill by id and answers from it which skills and groups have
 * something to awaken. Both updateData overloads write the one map and then emit the signal, so
 * listeners already read the new states. Whether a skill is ready comes from the server's states
 * alone; the measures of getConditionByType are read afresh from the role, forge and exchange
 * models and decide nothing here.
 */
#include "features/growth/disillusion/DisillusionModel.h"

#include <algorithm>

#include "features/forge/forge/ForgeModel.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/role/RoleModel.h"
#include "game/util/OpenGate.h"

namespace {

constexpr int STRENGTHEN = 1, SUBLIMATE = 2;

// A condition on the order of one upgraded part: position finds the part in the role's upgrade
// infos, and name goes into both the text and the prompt.
struct DisillusionModelPart {
    int64_t kind;
    const char* name;
    int64_t position;
};
constexpr DisillusionModelPart PARTS[] = {{5, "坐骑", 124}, {6, "翅膀", 123},  {7, "符箓", 125}, {8, "魔环", 140},
                                          {9, "灵火", 169}, {10, "灵魂", 170}, {11, "经脉", 171}};

}  // namespace

void DisillusionModel::updateData(const moxproto::m_disillusion_info_toc& info) {
    isOpen_ = info.is_open();
    // Entries are merged, so a skill missing from a later list keeps its state.
    for (const auto& entry : info.list()) disillusionSkillInfo_[entry.key()] = entry.val();
    disillusion_data_update.emit();
}

void DisillusionModel::updateData(const moxproto::m_disillusion_active_toc& active) {
    if (active.is_active_succ()) disillusionSkillInfo_[active.skill_id()] = AWAKENING_DONE;
    disillusion_data_update.emit();
}

int DisillusionModel::stateOf(int64_t skillId) const {
    const auto found = disillusionSkillInfo_.find(skillId);
    return found == disillusionSkillInfo_.end() ? AWAKENING_UNMET : found->second;
}

const std::vector<DisillusionModel::GroupTab>& DisillusionModel::getDisillusionItemConfig() {
    static const std::vector<GroupTab> groups = {{"转生觉醒", ITEM_ZHUANSHEN},
                                                 {"强化觉醒", ITEM_QIANGHUA},
                                                 {"升华觉醒", ITEM_SHENHUA},
                                                 {"战功觉醒", ITEM_ZHANGONG},
                                                 {"进阶觉醒", ITEM_JINJIE}};
    return groups;
}

std::vector<gameconfig::disillusionRow> DisillusionModel::rowsOfGroup(int tag) {
    std::vector<gameconfig::disillusionRow> rows;
    for (const auto row : gameconfig::disillusion()) {
        if (row.arousal_paging() == tag) rows.push_back(row);
    }
    // Stable, so rows with an equal sort value stay in table order.
    std::ranges::stable_sort(rows, {}, &gameconfig::disillusionRow::sort);
    return rows;
}

DisillusionModel::Condition DisillusionModel::getConditionByType(int64_t kind) {
    const auto& role = myRole();
    switch (kind) {
        case 2:
            return {"强化总等级达%s级", ForgeModel::getInstance().getLevelSumByType(STRENGTHEN),
                    "您的强化总等级不足%s级,无法觉醒,是否前往强化？"};
        case 3:
            return {"升华总等级达%s级", ForgeModel::getInstance().getLevelSumByType(SUBLIMATE),
                    "您的升华总等级不足%s级,无法觉醒,是否前往升华？"};
        case 4:
            return {"跨服战功达%s", ExchangeShopModel::getInstance().getScoreByType(ScoreType::ZHANGONG),
                    "您的跨服战功不足%s,无法觉醒,是否前往参与战功？"};
        default: break;
    }
    for (const DisillusionModelPart& part : PARTS) {
        if (part.kind != kind) continue;
        // A part without upgrade infos counts as order 1. Kind 6 with its part at order 3 gives
        // the text "翅膀%s阶" and the measure 3.
        const auto* upgrade = role.getEquipUpgradeInfos(part.position);
        return {std::string(part.name) + "%s阶", upgrade ? upgrade->order() : 1,
                std::string("您的") + part.name + "不足%s阶,无法觉醒,是否前往进阶？"};
    }
    // Any kind outside 2 to 11 ends here and asks for the rebirth grade.
    return {"转生%s转", role.grade(), "您的转生等级不足%s级,无法觉醒,是否前往转生？"};
}

bool DisillusionModel::groupHasReady(int tag) const {
    return std::ranges::any_of(rowsOfGroup(tag),
                               [this](const auto& row) { return stateOf(row.skillid()) == AWAKENING_READY; });
}

// The system opens as the other growth lines do, a 9999 being no condition.
bool DisillusionModel::isNotice() const {
    // Ready states may be stored before the system opens, and must not light the mark until then.
    // The window's gate in the controller repeats these two numbers, so change them together.
    if (!GameUtil::getOpenSysConditions(OPEN_SYSTEM, {.zhuansheng = 8, .days = 16}).isOpen()) return false;
    return std::ranges::any_of(disillusionSkillInfo_,
                               [](const auto& entry) { return entry.second == AWAKENING_READY; });
}
