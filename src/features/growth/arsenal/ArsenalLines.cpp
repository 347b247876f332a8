/*
 * Writes the attributes of a level row into the named text lines of a view. The player's class
 * decides the five keys, and each key serves both to read the row's cell and to look up the line's
 * name.
 */
#include "features/growth/arsenal/ArsenalLines.h"

#include <array>

#include "base/Text.h"
#include "config/fixed/ChineseMapConfig.h"
#include "game/role/RoleModel.h"
#include "ui/windows/BaseLayer.h"

namespace arsenal {
namespace {

constexpr const char* POWER_KEY = "combat_power";
constexpr const char* POWER_NAME = "战力";

/// The class attack, defence, magic defence, the class life, and combat power.
std::array<std::string, ATTR_LINES> keysOfClass(int64_t category) {
    const std::string attack = category == 1 ? "attack" : category == 2 ? "magic" : "daoshu";
    // A category outside 1 to 3 reads "hp3", in step with the attack key, which falls back to
    // "daoshu".
    const int64_t lifeClass = category >= 1 && category <= 3 ? category : 3;
    return {attack, "defense", "mofang", "hp" + std::to_string(lifeClass), POWER_KEY};
}

std::string nameOf(const std::string& key) {
    const std::string_view name = chineseMapConfig::propertyMap(key).shortName;
    // The fixed name stands in only for combat power, and only when the map has none.
    return name.empty() && key == POWER_KEY ? POWER_NAME : std::string(name);
}

}  // namespace

std::string lineName(std::string_view box, int n) {
    return std::string(box) + "Line" + std::to_string(n);
}

void showLines(BaseLayer& view, std::string_view box, const std::optional<gameconfig::equip_fursuit_fightRow>& row,
               bool hideZero) {
    const auto keys = keysOfClass(myRole().category());
    for (int n = 1; n <= ATTR_LINES; ++n) {
        const std::string& key = keys.at(n - 1);
        const int64_t value = row ? row->cell(key).asInt() : 0;
        const bool shown = row && !(hideZero && value == 0);
        // Hidden lines are written as empty, not skipped, so text from an earlier row does not
        // stay.
        view.setText(lineName(box, n), shown ? nameOf(key) + "：+" + text::number(value) : "");
    }
}

}  // namespace arsenal
