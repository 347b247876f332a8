#pragma once

namespace AnimationManager {

// The folders that skins of each kind lie in.
inline constexpr char TYPE_EFFECT[] = "effect/";
inline constexpr char TYPE_PLAYER[] = "scene/player/";
inline constexpr char TYPE_MONSTER[] = "scene/monster/";
inline constexpr char TYPE_NPC[] = "scene/npc/";
inline constexpr char TYPE_OTHERS[] = "scene/othersEle/";
inline constexpr char TYPE_COLLECT[] = "scene/collect/";
inline constexpr char TYPE_PVR_CCZ[] = ".pvr.ccz";

inline constexpr char ACTION_STAND[] = "stand";
inline constexpr char ACTION_WALK[] = "walk";
inline constexpr char ACTION_RUN[] = "run";
inline constexpr char ACTION_ATTACK[] = "attack";
inline constexpr char ACTION_MAGIC[] = "magic";
inline constexpr char ACTION_SHOOT[] = "attack3";
inline constexpr char ACTION_HURT[] = "hurt";
inline constexpr char ACTION_DEAD[] = "dead";
inline constexpr char ACTION_DEFAULT[] = "default";

/// Directions run clockwise from 0, straight up the screen. This one faces the viewer.
inline constexpr int DIR_DOWN = 4;
inline constexpr int DIRECTION_COUNT = 8;

// Seconds a frame, for frames that have no interval of their own.
inline constexpr double DEAULT_GAP = 0.1;
inline constexpr double STAND_GAP = 0.2;
inline constexpr double WALK_GAP = 0.1, RUN_GAP = 0.1, ATTACK_GAP = 0.1, MAGIC_GAP = 0.1, HURT_GAP = 0.1,
                        DEAD_GAP = 0.1;

inline constexpr int DEFAULT_MOVE_SPEED = 200;

// What stands in for a skin that is not on the device.
inline constexpr int MONSTER_SKIN_BOSS = 70019;
inline constexpr int MONSTER_SKIN_NOBOSS = 50001;
inline constexpr char FALLBACK_EFFECT[] = "skillreplace";
inline constexpr char FALLBACK_MOUNT[] = "1240001";

}  // namespace AnimationManager
