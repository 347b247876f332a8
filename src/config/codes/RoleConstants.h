#pragma once

/// The coded values of a role's records, which the client and the local server share.

enum MoneyType {
    MONEY_TYPE_GOLD = 1,     ///< diamonds, bought by recharge
    MONEY_TYPE_BGOLD = 2,    ///< bound diamonds
    MONEY_TYPE_SILVER = 3,   ///< ingots
    MONEY_TYPE_BSILVER = 4,  ///< bound ingots
    MONEY_TYPE_MOJING = 5,   ///< magic crystals
};

enum RoleStatus { ROLE_STATUS_NORMAL = 0, ROLE_STATUS_DEAD = 1, ROLE_STATUS_PRACTISING = 6 };

enum PkMode {
    PK_MODE_PEACE = 0,
    PK_MODE_ALL = 1,
    PK_MODE_TEAM = 2,
    PK_MODE_FAMILY = 3,
    PK_MODE_GOOD_EVIL = 4,
    PK_MODE_BATTLE_TEAM = 5,
    PK_MODE_FACTION = 6,
};

/// Where a name turns red. With more points than this a role is fair game.
inline constexpr int RED_NAME_PK_POINTS = 200;

inline constexpr int SEX_MALE = 1, SEX_FEMALE = 2;
inline constexpr int CATEGORY_COUNT = 3;

/// The `kind` of m_skin_set_tos.
inline constexpr int SKIN_KIND_HAT = 20;
