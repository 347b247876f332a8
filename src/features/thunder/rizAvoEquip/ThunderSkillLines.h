#pragma once

#include <array>
#include <cstdint>

/// The three set skills of a full thunder set, whose rank follows the star level of all ten worn pieces.
namespace ThunderSkillLines {

constexpr int LINES = 3;
constexpr int PIECES = 10;
constexpr std::array<int64_t, LINES> BASE_SKILLS{96001, 97001, 98001};

/// For star level i (1 to 10) at index i - 1, how many worn pieces have at least that many stars.
using StarCounts = std::array<int, PIECES>;
StarCounts wornStarCounts();
int countAt(const StarCounts& counts, int64_t stars);

/// The set level from which a line has a skill; 0 for a line that has one from the first level.
int64_t activationLevel(int line);
/// How many ranks a line has.
int64_t highestRank(int line);
/// The learned skill of the line, or its base skill.
int64_t learnedSkill(int line);

/// What the skill tab shows of a line.
struct LineState {
    int64_t skillId = 0;
    int64_t stars = 0;  ///< that all ten pieces need
    int count = 0;      ///< of the pieces that have them
    bool met = false;
};
LineState lineState(int line, int64_t learned, const StarCounts& counts);

}  // namespace ThunderSkillLines
