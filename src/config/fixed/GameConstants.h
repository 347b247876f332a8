#pragma once

#include <cstdint>
#include <string>

#include "base/Geometry.h"

/// Fixed texts and layout numbers that many panels share.
namespace GameConstants {

// Names by a number that counts from 1; empty for any other number.
const std::string& categoryName(std::int64_t category);
const std::string& factionName(std::int64_t faction);
const std::string& factionName2(std::int64_t faction);  ///< one character
const std::string& zodiacEquipPreTab(std::int64_t grade);

/// In a level, rebirth or opening-day column: there is no such condition.
inline constexpr int FucNojudgeLv = 9999;
inline constexpr int GRADE_MAX = 50;

inline constexpr char MONEY_GOLD_NAME[] = "钻石";
inline constexpr char MONEY_UNBINDGOLD_NAME[] = "钻石";
inline constexpr char MONEY_BGOLD_NAME[] = "钻石";
inline constexpr char MONEY_SILVER_NAME[] = "元宝";
inline constexpr char MONEY_BSILVER_NAME[] = "元宝";
inline constexpr char NOT_ENOUGH_GOLD[] = "钻石不足";
inline constexpr char NOT_ENOUGH_BGOLD[] = "钻石不足";
inline constexpr char NOT_ENOUGH_SILVER[] = "元宝不足";
inline constexpr char NOT_ENOUGH_BSILVER[] = "元宝不足";
inline constexpr char PAYRATE_STR[] = "1RMB=5000钻石";

inline constexpr float FLOOR_SPC_WIDTH = 72;
inline constexpr float FLOOR_SPC_HEIGHT = 65;
inline constexpr float FLOOR_SPC_WIDTH2 = 105;
inline constexpr float FLOOR_SPC_HEIGHT2 = 96;

// The side tab bar of a panel.
struct TabOffset {
    float l = 0, t = 0, x = 0, y = 0;
};
inline constexpr TabOffset COMMON_TAB_OFFSET{.l = -57, .x = -28};
inline constexpr float COMMON_TAB_OFFSET_X = -17;
inline constexpr float COMMON_TAB_OFFSET_Y = 518;
inline constexpr float COMMON_TAB_OFFSET_H = 90;  ///< from one button down to the next
inline constexpr Vec2 COMMON_TAB_LABEL_POS{0, 4};

}  // namespace GameConstants
