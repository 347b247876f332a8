/*
 * Turns ids into display names and adds marks to equipment names. The lookups share rowOrBlank, so
 * an unknown id needs no check by the caller. The marking functions each put one mark in front of
 * the name they are given, and getEquipName nests them, which fixes the order of the marks.
 */
#include "game/util/Names.h"

#include "base/Text.h"
#include "game/items/GoodsRecord.h"
#include "tables/flyRaiseVO.h"
#include "tables/itemVO.h"
#include "tables/mapClientVO.h"
#include "tables/monsterVO.h"
#include "tables/npcBaseVo.h"
#include "tables/ronglian.h"

namespace GameUtil {
namespace {

template <class Row>
Row rowOrBlank(const config::Table<Row>& table, int64_t key) {
    // A default-made row stands in for a missing one, so its name can be read without testing the
    // result.
    return table.find(key).value_or(Row());
}

}  // namespace

std::string getFlyRaiseName(int64_t grade) {
    return rowOrBlank(gameconfig::flyRaiseVO(), grade).name();
}

std::string getNpcName(int64_t npcId) {
    return rowOrBlank(gameconfig::npcBaseVo(), npcId).name();
}

std::string getMonsterName(int64_t monsterTypeId) {
    return rowOrBlank(gameconfig::monsterVO(), monsterTypeId).displayName();
}

std::string getMapName(int64_t mapId) {
    return rowOrBlank(gameconfig::mapClientVO(), mapId).mapName();
}

std::string getItemName(int64_t typeId) {
    return rowOrBlank(gameconfig::itemVO(), typeId).name();
}

std::string getNameWithRonglian(const std::string& name, int64_t smeltLevel) {
    // A level of 0 or less skips the lookup, and a level without a row leaves the name unmarked.
    const auto row = smeltLevel > 0 ? gameconfig::ronglian().find(smeltLevel) : std::nullopt;
    return row ? row->name() + "·" + name : name;
}

std::string getNameWithFursuitLevel(const std::string& name, int64_t level) {
    return level > 0 ? text::number(level) + "阶" + name : name;
}

std::string getNameWithSuit(const std::string& name, bool isSuit, int64_t level) {
    if (!isSuit) return name;
    // Level 5 gives "【神5级】" before the name; without a level the mark is just "【神】".
    return level > 0 ? "【神" + text::number(level) + "级】" + name : "【神】" + name;
}

std::string getEquipName(const std::string& name, const GoodsRecord& record) {
    // The fursuit level counts only for kinds 921 to 930; for others 0 is passed, which adds no
    // mark.
    const bool isBeastSoul = record.type >= 921 && record.type <= 930;
    const std::string marked = getNameWithSuit(name, record.is_suit);
    // The innermost call marks first, so the smelt mark ends up in front: "X·3阶【神】" and then the
    // name, where X is the smelt row's name.
    return getNameWithRonglian(getNameWithFursuitLevel(marked, isBeastSoul ? record.fursuit_level : 0),
                               record.ronglian);
}

}  // namespace GameUtil
