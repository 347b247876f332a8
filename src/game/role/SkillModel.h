#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/Singleton.h"
#include "runtime/events/EventArgs.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_skill_list_toc;
}

/// The learnt skills or the shortcuts have changed.
DECLARE_EVENT(UPDATE_MAIN_UI_SKILL_VIEW);

struct LearntSkill {
    int level = 1;
    /// For a skill with a switch: whether the player has it on. Always true for the others.
    bool opened = true;
};

/// The skills that the own role has learnt.
class SkillModel : public BaseModel, public Singleton<SkillModel> {
public:
    static constexpr int SKILL_SLOT_COUNT = 6;

    /// By skill id.
    TableField<int64_t, LearntSkill> skill_list;

    /// Keeps the switches of the skills that stay.
    void setSkills(const moxproto::m_skill_list_toc& list);
    bool hasSkill(int64_t sid) const { return skill_list.find(sid) != nullptr; }
    /// Does nothing for a skill that is not learnt.
    void setOpened(int64_t sid, bool opened);

    /// The normal attack of the role's class; 0 for an unknown class.
    static int64_t normalAttack();
    /// The class's skill for each of the six slots, learnt or not; 0 where it has none.
    static std::vector<int64_t> getDefaultSkillIdList();
    /// The skill that a book teaches; 0 when the item is no such book.
    static int64_t getSidByBookid(int64_t bookTypeId);
};
