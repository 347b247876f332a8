#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/Singleton.h"
#include "features/quests/npcTalk/NpcTalkEvents.h"
#include "runtime/Hook.h"

/// What talking to an NPC does.
struct NpcFunctionEntry {
    std::string name;
    std::function<void(const NpcFunctionArgs&)> callback{};
    /// False has the NPC just talk. It may choose the `index` that the callback gets.
    std::function<bool(NpcFunctionArgs&)> checkFunc{};
    /// The panel that the callback opens, if it opens one: decoded ahead while the NPC is in view.
    std::optional<EventType> panel{};
};

/// What the NPC functions and entry panels ask of other features, which fill these in their `init`.
struct NpcHooks : HooksOf<NpcHooks> {
    /// The guild's transport task runs.
    HOOK(isTransporting, bool());

    HOOK(getGuanXiLevel, int64_t());

    // The instances.
    HOOK(requestEnterFB, void(int64_t mapId));
    HOOK(m_activity_join_tos, void(int64_t activityId));
};

inline NpcHooks& npcHooks() {
    return NpcHooks::getInstance();
}

/// The NPC functions by the key that `npcBaseVo.npcNAIdStr` names.
class NpcTalkModel : public Singleton<NpcTalkModel> {
public:
    using Table = std::map<std::string, NpcFunctionEntry, std::less<>>;

    NpcTalkModel();

    /// For a feature that brings a function of its own; it replaces one with that key.
    void add(const std::string& id, NpcFunctionEntry entry) { functions_[id] = std::move(entry); }

    const Table& getConfigEvent() const { return functions_; }
    /// Null for an unknown key.
    const NpcFunctionEntry* getConfigEvent(std::string_view id) const;

    /// These only ever give and take quests.
    static bool isSpecailNpc(int64_t npcId);

private:
    void addPanelFunctions();
    void addGatedFunctions();
    void addConditionalFunctions();
    void addConfirmedFunctions();

    Table functions_;
};
