/*
 * Holds the role's options and answers questions about them, with defaults for what was not
 * stored. The getters for options go through getConfigExt, which looks in stored_, then in
 * DEFAULTS, then in the picksetting table. Platform and agent settings live in two maps of their
 * own, and the agent's entry outranks the platform's.
 */
#include "game/settings/SettingModel.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "game/role/SkillModel.h"
#include "proto/setting.pb.h"
#include "runtime/events/Dispatcher.h"
#include "tables/picksetting.h"

namespace {

constexpr char MUSIC[] = "back_sound";
constexpr char EFFECTS[] = "attack_sound";
constexpr char HP_RULES[] = "auto_use_hp";
constexpr char MP_RULES[] = "auto_use_mp";
constexpr char AUTO_USE_GAP[] = "auto_use_gap1";

// There is no field for on or off, because being listed means on; defaultOf fills in true.
struct Default {
    std::string_view key;
    int64_t val1 = 0;
    std::string_view val2{};
};

/// The options that are on until the player says otherwise, beside those of picking up.
constexpr Default DEFAULTS[] = {
    {.key = MUSIC},
    {.key = EFFECTS},
    {.key = HP_RULES, .val2 = "24000101|60,20300103|30"},  // 金创药, then 万年人参
    {.key = MP_RULES, .val2 = "24000201|30"},              // 回魔药
    {.key = "skillkey7", .val1 = 24000101},                // 金创药
    {.key = "skillkey8", .val1 = 20400101},                // 回城神石
};

std::optional<ConfigExt> defaultOf(std::string_view key) {
    if (const Default* entry = findIf(DEFAULTS, [&](const auto& each) { return each.key == key; })) {
        return ConfigExt{std::string(key), entry->val1, std::string(entry->val2), true};
    }
    // Every key in this table counts as on, so a row added there is on for roles that have not
    // stored it. A key found nowhere gives nothing, which isOn reads as off.
    for (const auto option : gameconfig::picksetting()) {
        if (option.key() == key) return ConfigExt{.key = std::string(key), .val3 = true};
    }
    return std::nullopt;
}

template <class Message>
auto settingsOf(const Message& message) {
    // If a key comes twice, the later entry wins. std::less<> allows lookups by string_view
    // without building a string.
    std::map<std::string, AgentSetting, std::less<>> settings;
    for (const auto& setting : message.settings()) settings[setting.key()] = {setting.val_int(), setting.val_str()};
    return settings;
}

}  // namespace

std::optional<ConfigExt> SettingModel::getConfigExt(std::string_view key) const {
    // A stored option wins even when it is off: with attack_sound stored as false, isOn gives
    // false although DEFAULTS lists that key.
    const ConfigExt* option = findIn(stored_, key);
    return option ? *option : defaultOf(key);
}

bool SettingModel::isOn(std::string_view key) const {
    const auto option = getConfigExt(key);
    return option && option->val3;
}

void SettingModel::setConfigExtInfo(const std::vector<ConfigExt>& list) {
    // Options that the list does not name stay as they are, while a named one is replaced whole.
    // Listeners are told once, after the last is in.
    for (const ConfigExt& option : list) stored_[option.key] = option;
    notifyChanged();
}

bool SettingModel::back_sound() const {
    return isOn(MUSIC);
}

bool SettingModel::isPlayAttackMusic() const {
    return isOn(EFFECTS);
}

int64_t SettingModel::getSystemSkillkeyByIndex(int index) const {
    // An option that is on gives its val1. With nothing stored, index 7 gives 24000101 from
    // DEFAULTS; stored as off, it goes on to the default skill at that index, which counts only if
    // the role has it. Otherwise the result is 0.
    if (const auto chosen = getConfigExt(shortcutKey(index)); chosen && chosen->val3) return chosen->val1;
    const auto defaults = SkillModel::getDefaultSkillIdList();
    const int64_t* sid = nth(defaults, index);
    return sid && SkillModel::getInstance().hasSkill(*sid) ? *sid : 0;
}

std::vector<AutoUseRule> SettingModel::getHpAutoUseGoodsTypeIds() const {
    return autoUseRules(HP_RULES);
}

std::vector<AutoUseRule> SettingModel::getMpAutoUseGoodsTypeIds() const {
    return autoUseRules(MP_RULES);
}

/// The option's text is "typeid|percent", several joined by commas.
std::vector<AutoUseRule> SettingModel::autoUseRules(std::string_view key) const {
    std::vector<AutoUseRule> rules;
    const auto option = getConfigExt(key);
    if (!option || !option->val3) return rules;
    // The text "24000101|60,20300103|30" gives the rules {24000101, 60} and {20300103, 30}, in
    // that order. An entry without exactly two fields, or with one that is no number, is skipped
    // and the others still count.
    for (const std::string& entry : text::split(option->val2, ",")) {
        const auto fields = text::split(entry, "|");
        if (fields.size() != 2) continue;
        const auto item = text::toInt(fields[0]), percent = text::toInt(fields[1]);
        if (item && percent) rules.push_back({*item, *percent});
    }
    return rules;
}

std::optional<int64_t> SettingModel::auto_use_gap1() const {
    const auto option = getConfigExt(AUTO_USE_GAP);
    // Off or missing gives nothing, which callers can tell from a gap stored as 0.
    return option && option->val3 ? std::optional(option->val1) : std::nullopt;
}

bool SettingModel::getSystemReserved_ByIndex(int index) const {
    return isOn(fmt::format("reserved{}", index));
}

std::string SettingModel::recycleKey(int64_t kind) {
    return fmt::format("recyle_id_{}", kind);
}

std::string SettingModel::shortcutKey(int index) {
    return fmt::format("skillkey{}", index);
}

std::string SettingModel::hideKey(HideType type) {
    // The names follow the order of HideType, so both must change together, and at throws for a
    // value beyond the list. They are also keys of stored options: renaming one would lose the
    // player's choice.
    constexpr std::array NAMES{"role", "monster", "roletitle", "selftitle", "skilleffect", "godWar"};
    return NAMES.at(static_cast<size_t>(type));
}

void SettingModel::savePlatSetting(const moxproto::m_platform_activity_disable_toc& message) {
    // Unlike the player's options, these are not merged: a key that the new message leaves out is
    // gone.
    platform_ = settingsOf(message);
    dispatchEvent<EventType::AGENT_SETTING_CHANGE>();
}

void SettingModel::saveAgentSetting(const moxproto::m_agent_activity_disable_toc& message) {
    agent_ = settingsOf(message);
    dispatchEvent<EventType::AGENT_SETTING_CHANGE>();
}

const AgentSetting* SettingModel::getAgentSetting(std::string_view key) const {
    // The pointer leads into the map and holds only until a new message replaces that map, so it
    // should not be kept.
    const AgentSetting* setting = findIn(agent_, key);
    return setting ? setting : findIn(platform_, key);
}
