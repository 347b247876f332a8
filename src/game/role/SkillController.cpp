/*
 * Stores an arriving skill list in SkillModel and only then announces it, so that a listener reads
 * the new skills. Clearing the shortcuts works on the settings and leaves the model alone.
 */
#include "game/role/SkillController.h"

#include "game/role/SkillModel.h"
#include "game/settings/SettingController.h"
#include "game/settings/SettingModel.h"
#include "proto/skill.pb.h"

FEATURE_ENTRY(SkillController)

void SkillController::init() {
    onMessage<moxproto::m_skill_list_toc>([](const auto& list) {
        SkillModel::getInstance().setSkills(list);
        dispatchEvent<EventType::UPDATE_MAIN_UI_SKILL_VIEW>();
    });
}

void SkillController::clearShortCutList() {
    std::vector<ConfigExt> cleared;
    for (int slot = 1; slot <= SkillModel::SKILL_SLOT_COUNT; ++slot) {
        const std::string key = SettingModel::shortcutKey(slot);
        // Slots whose setting is not on are left out, so the saved list may be empty.
        if (SettingModel::getInstance().isOn(key)) cleared.push_back({.key = key});
    }
    SettingController::save(cleared);
}
