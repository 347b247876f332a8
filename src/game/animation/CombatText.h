#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Geometry.h"

class Node;

namespace AnimationManager {

/// Where a plain hit number flies, by direction.
inline constexpr Vec2 DIRECTION_OFFSET[8] = {{0, 150},  {75, 75},   {150, 0},  {75, -75},
                                             {0, -150}, {-75, -75}, {-150, 0}, {-75, 75}};
/// Four such places for each direction.
inline constexpr Vec2 DIRECTION_OFFSET2[8][4] = {
    {{0, 100}, {0, 150}, {-75, 120}, {75, 120}},     {{75, 75}, {45, 105}, {45, 45}, {105, 105}},
    {{100, 0}, {150, 0}, {150, 40}, {150, -40}},     {{75, -75}, {45, -75}, {75, -35}, {75, -105}},
    {{0, -100}, {0, -150}, {-75, -120}, {75, -120}}, {{-75, -75}, {-45, -75}, {-35, -75}, {-105, -75}},
    {{-150, 0}, {-120, 0}, {-150, 40}, {-150, -40}}, {{-75, 75}, {-75, 35}, {-75, 105}, {-105, 75}},
};

// The kinds of hit that are shown in a way of their own.
inline constexpr int HURT_WORD_ONLY = 1, HURT_WORD_ONLY_2 = 34;
inline constexpr int HURT_MONSTER = 2;
inline constexpr int HURT_GOD_OF_WAR = 4;
inline constexpr int HURT_DRIFT_LEFT = 132, HURT_DRIFT_RIGHT = 1001;
inline constexpr int HURT_RAISED = 1002, HURT_HIGH = 137, HURT_HIGH_2 = 138;

struct NumberStyle {
    std::string charMap;
    /// A sign, shown before the number; none when empty.
    std::string tail;
    Size glyph;
};

/// Life lost by the player, life regained, a plain blow of his, and a critical one.
NumberStyle roleHurtStyle();
NumberStyle healStyle();
NumberStyle blowStyle();
NumberStyle criticalStyle();

struct HurtText {
    /// A picture in front, such as "#hwn/baoji.png" or "#hwn/shanbi.png".
    std::string prefix;
    std::optional<NumberStyle> style;
    int kind = 0;
    /// Takes the place of the number and the kind.
    std::string picture;
    int64_t value = 0;
    Vec2 position;
    bool straightUp = false;
    int dir = 0;
    /// The numbers of a blow that hits several times fan out.
    int hits = 1;
    int criticalMultiplier = 1;
    float extraRise = 0;
};

/// The number that floats from a hit, in a node named "hurt".
Node& showHurtEffect(Node& parent, const HurtText& hit);
Node& showHurtHpEffectByDir(int64_t value, Node& parent, Vec2 position, int dir);
/// The picture of a skill's name, swelling and drifting off.
void showSkillWordEffect(const std::string& word, Node& parent, Vec2 position);

}  // namespace AnimationManager
