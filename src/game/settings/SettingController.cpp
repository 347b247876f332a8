/*
 * Passes option lists between the server, SettingModel and listeners. Lists received and lists
 * saved here both end in store, which updates the model before raising events, so that listeners
 * read the new values. init registers the handlers and also lets the sound settings query the
 * model.
 */
#include "game/settings/SettingController.h"

#include "game/settings/SettingModel.h"
#include "proto/setting.pb.h"
#include "proto/setting.send.h"
#include "runtime/sound/GameMusicManager.h"

FEATURE_ENTRY(SettingController)

namespace {

SettingModel& model() {
    return SettingModel::getInstance();
}

void store(const std::vector<ConfigExt>& list) {
    // A HideType missing from this list would be stored without HIDE_SETTING_UPDATE being raised
    // for it.
    constexpr HideType HIDE_TYPES[] = {HideType::Role,      HideType::Monster,     HideType::RoleTitle,
                                       HideType::SelfTitle, HideType::SkillEffect, HideType::GodWar};
    model().setConfigExtInfo(list);
    for (const HideType type : HIDE_TYPES) {
        // Switches that the list does not name stay quiet: a list with just the key "monster"
        // raises one HIDE_SETTING_UPDATE, then SYSTEM_CONFIG_CHANGE.
        if (!findIf(list, [&](const auto& option) { return option.key == SettingModel::hideKey(type); })) continue;
        dispatchEvent<EventType::HIDE_SETTING_UPDATE>({.hideType = type, .isHide = model().isHidden(type)});
    }
    dispatchEvent<EventType::SYSTEM_CONFIG_CHANGE>();
}

void m_system_config_ext_toc(const moxproto::m_system_config_ext_toc& reply) {
    std::vector<ConfigExt> list;
    for (const auto& option : reply.list()) list.push_back({option.key(), option.val1(), option.val2(), option.val3()});
    store(list);
}

}  // namespace

void SettingController::init() {
    onMessage<moxproto::m_system_config_ext_toc>(m_system_config_ext_toc);
    onMessage<moxproto::m_lxgj_info_toc>([](const auto& reply) { model().lxgj_left_time.set(reply.left_time()); });
    listen<EventType::REQUEST_SYSTEM_CONFIG_EXT_CHANGE>(save);
    // Functions are handed over, not values, so each query sees the option as it stands then.
    SoundSettings::getInstance().back_sound = [] { return model().back_sound(); };
    SoundSettings::getInstance().isPlayAttackMusic = [] { return model().isPlayAttackMusic(); };
}

void SettingController::save(const std::vector<ConfigExt>& list) {
    if (list.empty()) return;
    std::vector<moxproto::p_config_ext> entries(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        entries[i].set_key(list[i].key);
        entries[i].set_val1(list[i].val1);
        entries[i].set_val2(list[i].val2);
        entries[i].set_val3(list[i].val3);
    }
    send::m_system_config_ext_change_tos(entries);
    // The choice takes effect here at once, without waiting for an answer.
    store(list);
}

void SettingController::saveSwitch(std::string key, bool on) {
    // The stored entry is replaced whole, with val1 and val2 cleared. Used on an option that
    // carries a text, such as auto_use_hp, it would wipe its rules.
    save(formatSystemConfigExt(std::move(key), 0, "", on));
}

std::vector<ConfigExt> SettingController::formatSystemConfigExt(std::string key, int64_t val1, std::string val2,
                                                                bool val3) {
    return {{.key = std::move(key), .val1 = val1, .val2 = std::move(val2), .val3 = val3}};
}

void SettingController::m_lxgj_info_tos() {
    send::m_lxgj_info_tos();
}

void SettingController::setHidden(HideType type, bool hidden) {
    // On means hidden: the key "monster" with val3 true leaves monsters out.
    saveSwitch(SettingModel::hideKey(type), hidden);
}
