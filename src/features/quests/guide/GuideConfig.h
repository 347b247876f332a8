#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "base/Geometry.h"
#include "base/Singleton.h"

struct MissionVO;

/// What a guide tip says and where it stands.
struct GuideTipLook {
    std::string text{};               ///< empty: "点击这里"
    std::optional<int> guide_type{};  ///< the bubble's direction; absent: away from the nearest edges
    Vec2 offset{};
    bool guide_black_bg = false;  ///< dims the rest of the screen
};

/// The guidance of one quest. All of it is optional.
struct QuestGuideEntry {
    /// The panel and the anchor on it that the tip points at while the quest is in progress.
    std::string viewname{};
    std::string objecttag{};
    /// Reads the anchor's tag from the quest instead.
    std::function<std::string(const MissionVO&)> missionkey{};
    GuideTipLook tip{};
    /// The tab of the panel that the quest leads to.
    std::optional<int> param{};
    // Each of these runs in place of what automatic questing would do at that moment.
    std::function<void()> accept_callback{}, commit_callback{}, link_callback{};
};

/// The quests that have guidance of their own.
struct GuideConfig : Singleton<GuideConfig> {
    GuideConfig();

    /// Null for most quests.
    static const QuestGuideEntry* entryOf(int64_t missionId);
    /// The tab that the role's quests choose for the panel of an NPC function.
    static std::optional<int> checkMissionInListByNpcNAIdStr(const std::string& function);

    std::map<int64_t, QuestGuideEntry> mission_guide;
    /// By NPC function, the quests whose `param` chooses the tab that it opens.
    std::map<std::string, std::set<int64_t>> npc_guide;
};
