/*
 * Holds what the server reports of the trial, the challenges left, and answers questions about its
 * stages and strength checks from the config tables. The lookups are static and keep no state, but
 * those that choose a boss or a text by class read the role of the moment, so their answers belong
 * to the player's own role.
 */
#include "features/bosses/hallOfFame/HallOfFameModel.h"

#include <array>

#include "base/Log.h"
#include "base/Text.h"
#include "config/derived/Bosses.h"
#include "game/role/RoleModel.h"
#include "tables/monsterVO.h"

namespace {

using CheckType = HallOfFameModel::CheckType;

/// By check type, from 1. A jump that names a type's own name reaches no panel.
constexpr std::array<CheckType, HallOfFameModel::CHECK_TYPES> CHECKS{{
    {"weapon", "获取武器", "hqwq", "OPEN_CLOSE_FIND_TREASURE_VIEW", std::nullopt},
    {"cloth", "获取衣服", "hqyf", "OPEN_CLOSE_FIND_TREASURE_VIEW", std::nullopt},
    {"mission", "获取装备", "hqzb", "OPEN_CLOSE_FIND_TREASURE_VIEW", std::nullopt},
    {"gongxun", "获取装备", "hqzb", "OPEN_CLOSE_FIND_TREASURE_VIEW", std::nullopt},
    {"shengshi", "获取神石", "hqss", "OPEN_CLOSE_GOODS_EXCHANGE_STONE_VIEW", std::nullopt},
    {"skillLv", "提升技能", "提升技能", "skillLv", std::nullopt},
    {"aoyiSkillLv", "提升奥义", "提升奥义", "aoyiSkillLv", std::nullopt},
    {"mount", "提升坐骑", "tszq", "OPEN_CLOSE_STRONGER_VIEW", 4},
    {"wing", "提升翅膀", "tscp", "OPEN_CLOSE_STRONGER_VIEW", 3},
    {"seal", "提升符箓", "tsys", "OPEN_CLOSE_STRONGER_VIEW", 2},
    {"jingjie", "提升境界", "提升境界", "jingjie", std::nullopt},
    {"xfire", "激活异火", "激活异火", "xfire", std::nullopt},
    {"refLv", "强化装备", "qhzb", "OPEN_CLOSE_FORGE_VIEW", 4},
    {"zhuling", "提升注灵", "tszl", "OPEN_CLOSE_STRONGER_VIEW", 1},
    {"mountFumo", "提升附魔", "提升附魔", "mountFumo", std::nullopt},
    {"wingFumo", "提升附魔", "提升附魔", "wingFumo", std::nullopt},
    {"sealFumo", "提升附魔", "提升附魔", "sealFumo", std::nullopt},
}};

}  // namespace

void HallOfFameModel::setRemainTimes(int64_t count) {
    // The count is stored before the signal is emitted, so a watcher that calls isNotice() gets
    // the new value. The signal is emitted even when the count has not changed.
    remain_times_ = count;
    rewardNotice.emit();
}

int64_t HallOfFameModel::isNotice() const {
    return myRole().level() < NOTICE_LEVEL ? 0 : remain_times_;
}

const CheckType* HallOfFameModel::getEventConfig(int64_t type) {
    // Types count from 1 and the array from 0: type 1 gives "weapon", type 17 gives "sealFumo",
    // and 0 or 18 gives null. The pointer leads into a constant table and stays valid.
    if (type < 1 || type > std::ssize(CHECKS)) return nullptr;
    return &CHECKS[type - 1];
}

std::optional<EventType> HallOfFameModel::jumpOf(int64_t type) {
    const CheckType* check = getEventConfig(type);
    // Only the event is returned; the tab stays in the CheckType. Type 8, "mount", gives
    // OPEN_CLOSE_STRONGER_VIEW here, and the caller reads its tab 4 from getEventConfig().
    return check ? findEvent(check->event) : std::nullopt;
}

std::optional<gameconfig::hallOfFameVORow> HallOfFameModel::stageOf(int64_t missionId) {
    if (auto row = gameconfig::hallOfFameVO().find(missionId)) return *row;
    return std::nullopt;
}

std::optional<gameconfig::hallOfFameVORow> HallOfFameModel::stageAt(int64_t place) {
    if (const auto* row = gameconfig::hallOfFameVO2().find(place)) return *row;
    return std::nullopt;
}

bool HallOfFameModel::isStageMap(int64_t mapId) {
    for (const auto& stage : gameconfig::hallOfFameVO()) {
        if (stage.mapid() == mapId) return true;
    }
    return false;
}

int64_t HallOfFameModel::bossOf(const gameconfig::hallOfFameVORow& stage) {
    // Categories 2 and 3 have columns of their own; any other value, not just 1, takes the first.
    switch (myRole().category()) {
        case 2: return stage.mid2();
        case 3: return stage.mid3();
        default: return stage.mid1();
    }
}

std::string HallOfFameModel::bossName(const gameconfig::hallOfFameVORow& stage) {
    const auto monster = gameconfig::monsterVO().find(bossOf(stage));
    return monster ? std::string(monster->displayName()) : std::string();
}

std::string HallOfFameModel::checkText(std::string_view text) {
    // Only the first '#' divides the text, and a text without one is returned whole. When the
    // class has no part, or an empty one, a warning is logged and the prefix alone is returned.
    const auto mark = text.find('#');
    if (mark == std::string_view::npos) return std::string(text);
    const auto parts = text::split(text.substr(mark + 1), "|");
    const auto part = ofMyClass(parts);
    if (part.empty()) logWarning("名人堂推荐实力文字没有职业{}的一段：{}", myRole().category(), text);
    return std::string(text.substr(0, mark)) + std::string(part);
}
