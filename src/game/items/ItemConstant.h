#pragma once

#include <cstdint>
#include <string>

/// The containers that goods lie in.
enum BagId { BAG_ID_EQUIPPED = 0, BAG_ID_MAIN = 1, BAG_ID_DEPOT = 6, BAG_ID_TREASURE_DEPOT = 7 };

/// Wear positions. Equipment is worn at the position that equals its kind.
enum WearPosition {
    EQUIP_POS_WEAPON = 101,
    EQUIP_POS_CLOTHES = 102,
    EQUIP_POS_BRACELET_RIGHT = 110,
    WING_LOADPOSITION = 123,
    MOUNT_LOADPOSITION = 124,
    SEAL_LOADPOSITION = 125,
    EQUIP_POS_TELEPORT_ITEM = 151,
    EQUIP_POS_FAMILY_TOKEN = 801,
    EQUIP_POS_GLORY_TOKEN = 802,
};

/// Items that the client treats in a way of their own, which the local server's rules name as well.
namespace ItemId {
inline constexpr int64_t MEDICINE = 24000101;
inline constexpr int64_t MEDICINE_PACK = 20500101;
inline constexpr int64_t RANDOM_STONE = 20200101;
inline constexpr int64_t HOME_STONE = 20400101;
inline constexpr int64_t TRANSFER_STONE = 23900001;
inline constexpr int64_t EXP_BEAD = 22800107;
inline constexpr int64_t BAG_EXTENSION = 20000101;
inline constexpr int64_t ALCHEMY_SCROLL = 20000635;
inline constexpr int64_t RENAME_CARD = 1261320;
inline constexpr int64_t CLASS_CHANGE_TOKEN = 21700201;
inline constexpr int64_t HORN = 2450004;
inline constexpr int64_t DEPOT_EXTENSION = 20000201;
inline constexpr int64_t TRACE_CARD = 1261321;
inline constexpr int64_t FORGING_STONE = 20000603;
inline constexpr int64_t RECYCLE_STONE = 22010001;
inline constexpr int64_t ALCHEMY_POTION = 20000632;
inline constexpr int64_t GROUP_BUY_VOUCHER = 1222102;
/// The festival's token, which buys in its exchange and is the feast's meal ticket.
inline constexpr int64_t HOLIDAY_TOKEN = 20503004;
inline constexpr int64_t HOLIDAY_BOMB = 20503007;
/// Gives the no-fight protection (`gameconfig::NO_FIGHT_BUFF`).
inline constexpr int64_t NO_FIGHT_TOKEN = 29600000;
}  // namespace ItemId

/// Values of the item table's `kind`.
namespace ItemKind {
inline constexpr int64_t BUFF = 203;
inline constexpr int64_t SKILL_BOOK = 211;
inline constexpr int64_t GEM = 286;
inline constexpr int64_t BATTLE_PET = 287;
inline constexpr int64_t LOGIN_WELFARE = 292;
inline constexpr int64_t TREASURE_MAP = 294;
inline constexpr int64_t FLOWER = 295;
inline constexpr int64_t MARRIAGE_FLOWER = 297;
inline constexpr int64_t CHOICE_BOX = 299;
inline constexpr int64_t PAID_BOX = 300;
inline constexpr int64_t TRIAL_CARD = 318;
inline constexpr int64_t CHILD_SKILL_BOOK = 399;
inline constexpr int64_t SEX_CHANGE = 400;
inline constexpr int64_t SECRET_SCROLL = 951;
}  // namespace ItemKind

namespace ItemConstant {

/// The name of a wear position from 101 to 120, without a left or right mark; empty for any other.
std::string posName(int64_t position);

}  // namespace ItemConstant
