#pragma once

#include <cstdint>

/// The numbers by which client, server and the `mission` table speak of quests.
namespace MissionConstant {

enum Status : int { STATUS_CANNOT_ACCEPT = 0, STATUS_ACCEPT = 1, STATUS_INDO = 2, STATUS_FINISH = 3 };

enum Type : int {
    MISSION_TYPE_MAIN = 1,
    MISSION_TYPE_BRANCH = 2,
    MISSION_TYPE_DAILY = 3,
    MISSION_TYPE_STAR = 4,  ///< a bounty
    MISSION_TYPE_FB = 5,
    MISSION_TYPE_DIALOG = 6,
    MISSION_TYPE_SPECIAL = 7,
    // The tracker's lines that are no quests.
    ENTRY_TYPE_ACTIVITY = 10,
    ENTRY_TYPE_GOLD_OFFER = 11,
    ENTRY_TYPE_VIP_UP = 12,
    ENTRY_TYPE_REDBAG = 13,
};

/// The kind of goal.
enum Model : int {
    MODEL_1 = 1,    ///< talk
    MODEL_2 = 2,    ///< kill
    MODEL_3 = 3,    ///< enter a map
    MODEL_4 = 4,    ///< collect
    MODEL_5 = 5,    ///< kill for drops
    MODEL_7 = 7,    ///< reach a level
    MODEL_8 = 8,    ///< strengthen
    MODEL_9 = 9,    ///< upgrade the mount
    MODEL_18 = 18,  ///< join a guild
    MODEL_29 = 29,  ///< idle practice
    MODEL_30 = 30,  ///< inherit equipment
    MODEL_31 = 31,  ///< the hero instance
    MODEL_32 = 32,  ///< raise the realm
    MODEL_42 = 42,  ///< the war-god instance
    MODEL_43 = 43,  ///< wear equipment of a quality
    MODEL_44 = 44,  ///< ... of a level
    MODEL_45 = 45,  ///< ... of a rebirth tier
    MODEL_60 = 60,  ///< recycle
    MODEL_61 = 61,  ///< sublimate
    MODEL_62 = 62,  ///< escort a prisoner
    MODEL_63 = 63,  ///< smelt
    MODEL_65 = 65,  ///< join a camp
    MODEL_67 = 67,  ///< kill bosses of a rebirth tier
    MODEL_68 = 68,  ///< ... of a level
    MODEL_69 = 69,  ///< upgrade the battle pet
};

/// What a goal counts. The server has further kinds, on which the client does not act.
enum ListenerType : int {
    LISTENER_TYPE_OTHER = 0,
    LISTENER_TYPE_FIND_NPC = 1,
    LISTENER_TYPE_MONSTOR = 2,
    LISTENER_TYPE_MONSTER_COLLECT = 3,
    LISTENER_TYPE_COLLECT = 4,
};

/// How a quest is accepted or handed in.
enum Option : int {
    MISSION_OPTION_NORMAL = 0,
    MISSION_OPTION_SWEEP = 1,  ///< only in replies
    MISSION_OPTION_MULTI_REWARD = 4,
    MISSION_OPTION_ONE_KEY_STAR = 6,
    MISSION_OPTION_MULTI_REWARD_FESTIVAL = 7,
};

/// The kinds of follow link, what a tap on a tracker line does. They never leave the client; each is the index of its
/// alternative in `FollowLink`.
enum FollowLinkType : int {
    FOLLOW_LINK_TYPE_NPC,
    FOLLOW_LINK_TYPE_MONSTER,
    FollOW_LINK_TYPE_RANDOM_MONSTER,
    FOLLOW_LINK_TYPE_COLLECT,
    FOLLOW_LINK_TYPE_OPEN_PANEL,
    FOLLOW_LINK_TYPE_EQUIP_LOAD,
    FOLLOW_LINK_TYPE_CALLFUNC,
};

enum TouchStatus : int { TOUCH_START = 1, TOUCH_DONE = 2, TOUCH_FAILED = 3 };

/// The newcomers' levelling instance, and the level at which they leave it.
inline constexpr int64_t NEW_FB_ID = 100001;
inline constexpr int NEW_FB_LEAVE_LEVEL = 100;
/// Up to this role level quests run by themselves.
inline constexpr int AUTO_MISSION_LEVEL = 200;

inline constexpr int64_t CREATE_GIFT_MISSION_ID = 80000101, CREATE_GIFT_NPC_ID = 40002006;
/// The main quest that opens the bounties, and who hands them out.
inline constexpr int64_t FIRST_BOUNTY_MISSION_ID = 10000168, BOUNTY_NPC_ID = 85100777;
/// The quest that teaches the map panel.
inline constexpr int64_t MAP_GUIDE_MISSION_ID = 10000233;
inline constexpr int64_t TRIAL_NPC_ID = 85100888;
/// The id of the tracker's worship entry, under which it also has tip rows.
inline constexpr int64_t WORSHIP_ENTRY_ID = 3;

constexpr bool isMainLine(int64_t type) {
    return type == MISSION_TYPE_MAIN || type == MISSION_TYPE_DIALOG || type == MISSION_TYPE_SPECIAL;
}

}  // namespace MissionConstant
