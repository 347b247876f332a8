#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Singleton.h"
#include "game/settings/SettingEvents.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_agent_activity_disable_toc;
class m_platform_activity_disable_toc;
}  // namespace moxproto

/// A switch that the operator sets for the whole platform or channel.
struct AgentSetting {
    int64_t val_int = 0;
    std::string val_str;
};

/// A medicine that is drunk without asking when life or mana falls to the threshold.
struct AutoUseRule {
    int64_t typeid_ = 0;
    int64_t percent = 0;

    bool operator==(const AutoUseRule&) const = default;
};

/// The player's options, each a ConfigExt with a default, and the operator's switches. Watch it whole for changes of
/// the options; change them through SettingController, which has them saved.
class SettingModel : public BaseModel, public Singleton<SettingModel> {
public:
    /// The stored option, else its default, else nothing.
    std::optional<ConfigExt> getConfigExt(std::string_view key) const;
    /// The option's `val3`; one that does not exist is off.
    bool isOn(std::string_view key) const;
    /// Stores options in this client only.
    void setConfigExtInfo(const std::vector<ConfigExt>& list);

    bool back_sound() const;
    bool isPlayAttackMusic() const;
    bool isHidden(HideType type) const { return isOn(hideKey(type)); }

    /// Slots 1 to 6 hold a skill id and 7 and 8 an item type id; 0 is none. A skill slot that the player has not set
    /// holds the class's own skill once that is learnt.
    int64_t getSystemSkillkeyByIndex(int index) const;

    /// In the order in which they are tried.
    std::vector<AutoUseRule> getHpAutoUseGoodsTypeIds() const;
    std::vector<AutoUseRule> getMpAutoUseGoodsTypeIds() const;
    /// The least seconds between two automatic uses of the common medicine, when the player has set them.
    std::optional<int64_t> auto_use_gap1() const;
    /// Switch 4 buys the common medicine when it has run out, 5 ginseng.
    bool getSystemReserved_ByIndex(int index) const;

    bool getSystemIsAutoRecyle() const { return isOn(AUTO_RECYCLE_KEY); }
    bool getSystemRecyle_ByIndex(int64_t kind) const { return isOn(recycleKey(kind)); }

    static constexpr char AUTO_RECYCLE_KEY[] = "recyle_isauto";
    static std::string recycleKey(int64_t kind);
    static std::string shortcutKey(int index);
    static std::string hideKey(HideType type);

    void savePlatSetting(const moxproto::m_platform_activity_disable_toc& message);
    void saveAgentSetting(const moxproto::m_agent_activity_disable_toc& message);
    /// The channel's switch, else the platform's, else null.
    const AgentSetting* getAgentSetting(std::string_view key) const;

    /// Seconds of offline idling that the role has left, as last asked.
    Field<int64_t> lxgj_left_time;

private:
    template <class Value>
    using ByKey = std::map<std::string, Value, std::less<>>;

    std::vector<AutoUseRule> autoUseRules(std::string_view key) const;

    ByKey<ConfigExt> stored_;
    ByKey<AgentSetting> platform_;
    ByKey<AgentSetting> agent_;
};
