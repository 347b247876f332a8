#pragma once

#include <cstdint>

// The maps that have rules of their own.

inline constexpr int64_t VALLEY_DEFENCE_MAP_ID = 52102;
inline constexpr int64_t TOWER_DEFENCE_MAP_ID = 52103;
inline constexpr int64_t WAVES_MAP_ID = 64001;
inline constexpr int64_t GOD_STONE_MAP_ID = 56003;  ///< its entry tier also opens the god-stone exchange
inline constexpr int64_t SECRET_REALM_MAP_ID = 65001;
/// The treasure map that only a supreme VIP enters.
inline constexpr int64_t SUPREME_VIP_TREASURE_MAP_ID = 60707;
inline constexpr int64_t BATTLE_OF_HONOR_MAP_ID = 66001;
/// Where the New Year beast is fought.
inline constexpr int64_t NEW_YEAR_BEAST_MAP_ID = 10001;
inline constexpr int64_t ANCIENT_BATTLEFIELD_MAP_ID = 900001;

inline constexpr int64_t CROSS_BOSS_COPY_MAP_ID = 10533;
inline constexpr int64_t CROSS_3V3_MAP_ID = 11001;
inline constexpr int64_t CROSS_CHEST_MAP_ID = 12004;
inline constexpr int64_t CROSS_BOSS_COPY_MAP_ID_2 = 12005;
inline constexpr int64_t CROSS_ESCORT_MAP_ID = 12006;
inline constexpr int64_t CROSS_TOWER_FIRST_MAP_ID = 60811;
inline constexpr int64_t CROSS_TOWER_TOP_MAP_ID = 60830;
inline constexpr int64_t CROSS_TEMPLE_BOSS_MAP_ID = 300008;
/// The first of the divine dragon's maps.
inline constexpr int64_t CROSS_DRAGON_MAP_ID = 913001;
inline constexpr int64_t DEVIL_ISLAND_MAP_ID = 400020;
inline constexpr int64_t DEVIL_ISLAND_FIELD_MAP_ID = 400021;
inline constexpr int64_t DEVIL_ABYSS_MAP_ID = 400022;
inline constexpr int64_t THUNDER_LAND_MAP_ID = 400024;

// The NPCs who run the boss events.

inline constexpr int64_t GUILD_BOSS_NPC_ID = 10000227;
inline constexpr int64_t WORLD_BOSS_NPC_ID = 10000307;

// The maps that other rules name, by the rule that names them.

/// A run of consecutive map ids.
struct MapRange {
    int64_t first = 0, last = 0;
    constexpr bool contains(int64_t mapId) const { return mapId >= first && mapId <= last; }
};

inline constexpr int64_t STORY_MAP_IDS[] = {100004, 100005, 100006};
inline constexpr int64_t SOCIAL_MAP_ID = 100003;
inline constexpr MapRange TEAM_BOSS_MAPS{640001, 640006};
/// The divine artifact's instances.
inline constexpr MapRange DIVINE_ARTIFACT_MAPS{640007, 640009};
inline constexpr int64_t PROTECTED_MAP_IDS[] = {51003, 51007, 51012, 51040, 51041, 51043, 51044};
inline constexpr int64_t TREASURE_EXIT_MAP_ID = 51003;
inline constexpr int64_t MAIN_UI_RESETTING_MAP_IDS[] = {10531, TOWER_DEFENCE_MAP_ID, 51007, 51040, 51041};
inline constexpr int64_t STORY_STAGE_MAP_IDS[] = {51042, 51045};
inline constexpr int64_t GUILD_MAP_ID = 67001;
/// Where the guild escort hands its cart in.
inline constexpr int64_t ESCORT_DELIVERY_MAP_ID = 760001;
/// One copy for each guild, which only its members enter.
inline constexpr int64_t GUILD_INSTANCE_MAP_ID = 52101;
/// Where the guild's leader and deputy fight for the guardian.
inline constexpr int64_t GUARDIAN_CHALLENGE_MAP_ID = 59003;
/// Where the guild-quest NPC stands.
inline constexpr int64_t GUILD_QUEST_MAP_ID = 51003;
/// Where a guild team kills the demon's boss.
inline constexpr int64_t DEMON_SLAYING_MAP_ID = 640011;

inline constexpr int64_t QUIZ_MAP_ID = 300001;
/// The maps of the weekly cross-server contests: the melee, the guild flag battle ("帮派战"), the guild championship
/// and its final, the ranked ladder's fight, and the faction war.
inline constexpr int64_t CROSS_MELEE_MAP_ID = 300006, CROSS_GVG_MAP_ID = 300007, CROSS_CONFLICT_MAP_ID = 300009,
                         CROSS_CONFLICT_FINAL_MAP_ID = 310007, CROSS_QUALIFYING_MAP_ID = 300010,
                         CROSS_FACTION_WAR_MAP_ID = 300011;
inline constexpr int64_t CROSS_MAPS_WITH_MENU[] = {10533, 11001, 12001, 12002, 12003, 12004};
/// The cross-server hero meeting's maps, where the soul artifacts cannot be handled.
inline constexpr int64_t HERO_MEETING_MAPS[] = {12001, 12002, 12003};
/// The holiday instances: the big boss, the rabbit god, the fireworks and the Nian beast (whose bombs name the map).
inline constexpr int64_t HOLIDAY_BIG_BOSS_MAP_ID = 400006, HOLIDAY_RABBIT_MAP_ID = 400007,
                         HOLIDAY_FIREWORKS_MAP_ID = 400008;
inline constexpr int64_t BOMB_MAP_ID = 400009;
/// Where a secret scroll's treasure spots and boxes lie.
inline constexpr int64_t SECRET_TREASURE_MAP_ID = 400023;
inline constexpr int64_t CONTEST_MASKED_MAP_ID = 21001, CONTEST_MYSTERY_MAP_ID = 21002;

/// Left by the instance quit request.
inline constexpr MapRange COMMON_INSTANCE_MAPS{400001, 400005};
inline constexpr int64_t COPY_QUIT_MAP_IDS[] = {530001, 400023};
inline constexpr int64_t LEFT_BY_COPY_QUIT_MAP_IDS[] = {650001, 640010, DEMON_SLAYING_MAP_ID, 640012};
/// Entered without counting against the day's entries.
inline constexpr int64_t ENTER_COUNT_EXEMPT_MAP_IDS[] = {520001, 52103,  530001, 630003, 640001, 640002, 640003,
                                                         640004, 640007, 640008, 640009, 640010, 640012, 650001};
inline constexpr int64_t GATHERING_MAP_WITHOUT_GAIN_TIP = 530001;
/// Left by the hall of fame's own quit request.
inline constexpr MapRange HALL_OF_FAME_MAPS{500000, 599999};
/// Those of them where the role fights alone.
inline constexpr MapRange SOLO_HALL_MAPS{510001, 510010};
inline constexpr MapRange BEAST_BATTLEFIELD_MAPS{850001, 850008};
/// Where the role stands alone, so that the fly shoe does not take it away.
inline constexpr MapRange SINGLE_PLAYER_MAPS[] = {
    {620001, 630009}, SOLO_HALL_MAPS, BEAST_BATTLEFIELD_MAPS, {640001, 640004}};
inline constexpr int64_t PREMIUM_MOUNT_MAP_ID = 640010;
inline constexpr int64_t MYSTERY_LAND_MAP_ID = 640012;
inline constexpr int64_t PREROGATIVE_BOSS_MAP_ID = 650001;
/// The rebirth boss's map that the entry asks for before the server has assigned one, and the one whose shortcuts a
/// defeat shows when no entry was asked for.
inline constexpr int64_t GRADE_BOSS_FIRST_MAP_ID = 620001, GRADE_BOSS_DEFAULT_MAP_ID = 620007;
inline constexpr int64_t RUNE_TOWER_MAP_ID = 660001;
inline constexpr int64_t CONTEST_MAP_ID = 890001;
inline constexpr int64_t MERGE_BOSS_MAP_ID = 915001;
inline constexpr int64_t FORTUNE_MAP_ID = 930001;

inline constexpr int64_t REBIRTH_TEMPLE_MAP_ID = 810001, VIP_MAP_ID = 810005, MONTH_CARD_MAP_ID = 810011,
                         NEWCOMER_MAP_ID = 810013, DEMON_REALM_MAP_ID = 810017;
inline constexpr int64_t VIP_TREASURE_MAP_IDS[] = {810005, 810006, 810007};
inline constexpr int64_t MONTH_CARD_TREASURE_MAP_IDS[] = {810011, 810014};
/// The boss maps that only month-card holders enter.
inline constexpr int64_t MONTH_CARD_BOSS_MAP_IDS[] = {810011, 810014, 810015, 810016};
inline constexpr int64_t WILD_BOSS_MAP_IDS[] = {700001, 710001, 720001, 730001, 740001, 750001,
                                                760001, 770001, 780001, 790001, 800001, 800003};
inline constexpr int64_t MAPS_WITHOUT_AUTO_MEDICINE[] = {CROSS_MELEE_MAP_ID, SECRET_REALM_MAP_ID};
