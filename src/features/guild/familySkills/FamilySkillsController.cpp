#include "features/guild/familySkills/FamilySkillsController.h"

#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/FamilyHooks.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/familySkills/FamilyNewSkillsView.h"

FEATURE_ENTRY(FamilySkillsController)

void FamilySkillsController::init() {
    familyHooks().skillsPage = [] { return Node::make<FamilyNewSkillsView>(); };
    // The list is asked for on entering the world in a guild; a role that joins one later asks with the guild's
    // first record, so that the skill tab has entries to show.
    listen<EventType::M_FAMILY_SELF_TOC>([](const moxproto::m_family_self_toc&) {
        if (FamilyModel::getInstance().getFamilyNewSkillDatas().empty()) FamilyController::m_family_skill_list_tos();
    });
}
