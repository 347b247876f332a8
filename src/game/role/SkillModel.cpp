/*
 * Holds the learnt skills and answers questions about class and book skills from the config
 * tables. A new list supplies the levels, while the switches are carried over from the table it
 * replaces.
 */
#include "game/role/SkillModel.h"

#include "config/derived/Combat.h"
#include "proto/skill.pb.h"
#include "runtime/state/DataGlobal.h"

namespace {

/// The class's basic skill at a position counted from 1, or 0.
int64_t classSkill(int position) {
    const auto* row = nth(gameconfig::skillVO2()[dataGlobal().myCategory], position);
    return row ? row->sid() : 0;
}

}  // namespace

void SkillModel::setSkills(const moxproto::m_skill_list_toc& list) {
    std::map<int64_t, LearntSkill> skills;
    for (const auto& skill : list.skills()) {
        // A skill not known before starts switched on. One missing from the list loses its switch,
        // so it starts on again if it comes back.
        const LearntSkill* known = skill_list.find(skill.sid());
        skills[skill.sid()] = {.level = skill.level(), .opened = !known || known->opened};
    }
    skill_list.set(std::move(skills));
}

void SkillModel::setOpened(int64_t sid, bool opened) {
    if (const LearntSkill* skill = skill_list.find(sid)) skill_list.put(sid, {.level = skill->level, .opened = opened});
}

int64_t SkillModel::normalAttack() {
    return classSkill(1);
}

std::vector<int64_t> SkillModel::getDefaultSkillIdList() {
    std::vector<int64_t> ids;
    // Position 1 is the normal attack, so slot 1 takes position 2 and slot 6 takes position 7.
    for (int slot = 1; slot <= SKILL_SLOT_COUNT; ++slot) ids.push_back(classSkill(slot + 1));
    return ids;
}

int64_t SkillModel::getSidByBookid(int64_t bookTypeId) {
    if (bookTypeId == 0) return 0;
    for (const auto skill : gameconfig::skillVO()) {
        if (skill.skill_bookid() == bookTypeId) return skill.sid();
    }
    return 0;
}
