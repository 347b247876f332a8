/*
 * Works out which rank of each set skill to show, and how far the worn pieces are from it.
 * wornStarCounts turns the ten positions into counts by star level, and learnedSkill finds where a
 * line stands. lineState starts from both and climbs the line as long as all ten pieces have the
 * stars asked for. The suit table links each set level to the skills it gives.
 */
#include "features/thunder/rizAvoEquip/ThunderSkillLines.h"

#include "game/items/WornModel.h"
#include "game/role/SkillModel.h"
#include "tables/equipLevelVo.h"
#include "tables/skillVO.h"
#include "tables/thunder_equip_suit.h"

namespace ThunderSkillLines {
namespace {

constexpr int64_t THUNDER_SKILL_LINES_FIRST_POSITION = 1201, THUNDER_SKILL_LINES_LAST_POSITION = 1210;
/// Ranks of a line without an activation level.
constexpr int64_t DEFAULT_RANKS = 4;
/// The ids a line's ranks may take beyond its base.
constexpr int64_t RANK_SPAN = 9;

int64_t skillOfRow(const gameconfig::thunder_equip_suitRow& row, int line) {
    return row.cell("skill_id" + std::to_string(line)).asInt();
}

}  // namespace

StarCounts wornStarCounts() {
    StarCounts counts{};
    for (int64_t position = THUNDER_SKILL_LINES_FIRST_POSITION; position <= THUNDER_SKILL_LINES_LAST_POSITION;
         ++position) {
        const GoodsPtr piece = WornModel::getInstance().getEquipsByLoadPosition(position);
        // An empty position adds nothing, so a set with a gap never reaches ten.
        if (!piece || piece->id() <= 0) continue;
        const auto level = gameconfig::equipLevelVo().find(piece->typeId());
        const int64_t stars = level ? level->level() : 0;
        // A piece counts for its own level and each one below: three stars add one at indices 0, 1
        // and 2.
        for (int64_t star = 1; star <= PIECES && star <= stars; ++star) ++counts[star - 1];
    }
    return counts;
}

int countAt(const StarCounts& counts, int64_t stars) {
    // A level outside 1 to 10 counts as no pieces instead of reading past the array.
    return stars >= 1 && stars <= PIECES ? counts[stars - 1] : 0;
}

int64_t activationLevel(int line) {
    int64_t before = -1;
    for (const auto row : gameconfig::thunder_equip_suit()) {
        const int64_t skill = skillOfRow(row, line);
        if (before == -1 && skill > 0) return 0;
        if (before == 0 && skill > 0) return row.level();
        before = skill;
    }
    return 0;
}

int64_t highestRank(int line) {
    const auto& table = gameconfig::thunder_equip_suit();
    if (activationLevel(line) == 0 || table.allcount() == 0) return DEFAULT_RANKS;
    // The last row holds the line's highest skill, so its distance from the base, plus one, is the
    // number of ranks.
    return skillOfRow(table.atRowNumber(table.allcount()), line) - BASE_SKILLS.at(line - 1) + 1;
}

int64_t learnedSkill(int line) {
    const int64_t base = BASE_SKILLS.at(line - 1);
    for (int64_t id = base; id <= base + RANK_SPAN; ++id)
        if (SkillModel::getInstance().hasSkill(id)) return id;
    return base;
}

LineState lineState(int line, int64_t learned, const StarCounts& counts) {
    LineState state{.skillId = learned, .stars = activationLevel(line)};
    // Level 0 means that the line is active from the start, and its first condition is then one
    // star.
    if (state.stars == 0) state.stars = 1;
    for (int64_t round = 0; round < highestRank(line); ++round) {
        if (countAt(counts, state.stars) < PIECES) break;
        ++state.skillId;
        state.met = false;
        // Past the last rank there is no such skill, so the step is taken back and the condition
        // counts as met.
        if (!gameconfig::skillVO().contains(state.skillId)) {
            --state.skillId;
            state.met = true;
        }
        for (const auto row : gameconfig::thunder_equip_suit()) {
            if (skillOfRow(row, line) != state.skillId) continue;
            state.stars = row.level();
            // The pieces already satisfy this rank too, so the next round may climb further.
            if (countAt(counts, state.stars) >= PIECES) state.met = true;
            break;
        }
    }
    // Read after the loop, so that it belongs to the star level finally shown.
    state.count = countAt(counts, state.stars);
    return state;
}

}  // namespace ThunderSkillLines
