#pragma once

#include <cstdint>
#include <string>

struct GoodsRecord;

namespace GameUtil {

/// The frame and colour index of an item grade: the gradients from 10 on reuse those from 1.
constexpr int64_t getIndexByItemColor(int64_t grade) {
    return grade < 10 ? grade : grade - 9;
}

// Each is empty when its table has no such row.
std::string getFlyRaiseName(int64_t grade);
std::string getNpcName(int64_t npcId);
std::string getMonsterName(int64_t monsterTypeId);
std::string getMapName(int64_t mapId);
std::string getItemName(int64_t typeId);

std::string getNameWithRonglian(const std::string& name, int64_t smeltLevel);
std::string getNameWithFursuitLevel(const std::string& name, int64_t level);
std::string getNameWithSuit(const std::string& name, bool isSuit, int64_t level = 0);
/// With every mark that the record earns.
std::string getEquipName(const std::string& name, const GoodsRecord& record);

}  // namespace GameUtil
