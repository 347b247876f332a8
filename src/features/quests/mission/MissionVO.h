#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/Geometry.h"
#include "config/CellValues.h"
#include "config/MissionConstant.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/PanelsAhead.h"

// What a tap on a line of the tracker does.
struct NpcLink {
    int64_t npcId = 0;
    int64_t mapId = 0;
    /// Chooses NPC and map at the moment of the tap instead.
    std::function<std::pair<int64_t, int64_t>()> choose{};

    std::pair<int64_t, int64_t> npcAndMap() const { return choose ? choose() : std::pair(npcId, mapId); }
};
struct MonsterLink {
    int64_t mapId = 0;
    int64_t monsterTypeId = 0;
};
struct RandomMonsterLink {
    int64_t mapId = 0;
    Cell point;
};
struct CollectLink {
    int64_t mapId = 0;
    int64_t typeId = 0;
};
/// What a line does that opens a panel, or only says something.
struct PanelErrand {
    /// The panel and page that it opens, decoded ahead while the line is on screen.
    std::optional<PanelOpening> panel{};
    /// Else what it does.
    std::function<void()> call{};

    void operator()() const {
        if (panel) return panel->open();
        if (call) call();
    }
};
struct OpenPanelLink {
    PanelErrand open{};
};
/// Follows the quest's first tip row.
struct EquipLoadLink {};
struct CallLink {
    PanelErrand call;
    /// The same errand by teleport. A link that has one, as the treasure hunt does, gets a fly shoe.
    std::function<void()> carry{};
};
using FollowLink =
    std::variant<NpcLink, MonsterLink, RandomMonsterLink, CollectLink, OpenPanelLink, EquipLoadLink, CallLink>;

template <MissionConstant::FollowLinkType Kind>
using LinkOf = std::variant_alternative_t<Kind, FollowLink>;
static_assert(std::is_same_v<LinkOf<MissionConstant::FOLLOW_LINK_TYPE_NPC>, NpcLink> &&
              std::is_same_v<LinkOf<MissionConstant::FOLLOW_LINK_TYPE_MONSTER>, MonsterLink> &&
              std::is_same_v<LinkOf<MissionConstant::FollOW_LINK_TYPE_RANDOM_MONSTER>, RandomMonsterLink> &&
              std::is_same_v<LinkOf<MissionConstant::FOLLOW_LINK_TYPE_COLLECT>, CollectLink> &&
              std::is_same_v<LinkOf<MissionConstant::FOLLOW_LINK_TYPE_OPEN_PANEL>, OpenPanelLink> &&
              std::is_same_v<LinkOf<MissionConstant::FOLLOW_LINK_TYPE_EQUIP_LOAD>, EquipLoadLink> &&
              std::is_same_v<LinkOf<MissionConstant::FOLLOW_LINK_TYPE_CALLFUNC>, CallLink>);

inline MissionConstant::FollowLinkType linkType(const FollowLink& link) {
    return static_cast<MissionConstant::FollowLinkType>(link.index());
}

/// One line of the quest tracker: a quest, or something else that is to be done.
struct TrackerEntry {
    int64_t id = 0;  ///< 0 for most lines that are no quests
    int type = MissionConstant::ENTRY_TYPE_ACTIVITY;
    int model = 0;
    std::optional<int> currentStatus{};
    int64_t targetNpcId = 0;
    /// The server day from which it may be taken.
    int64_t opendayLimit = 0;
    Markup followTitle{};
    std::optional<FollowLink> follow_link_param{};
};

struct MissionListener {
    int type = 0;
    int64_t value = 0;
    int64_t current_num = 0;
    int64_t need_num = 0;
};

struct MissionReward {
    int64_t expReward = 0, levelExpReward = 0;
    int64_t moneyReward = 0, levelMoneyReward = 0;
    bool moneyIsBind = false;
    int64_t xiuweiReward = 0;
    std::vector<config::Item> rewardArray;
};

/// A quest: the server's record joined with its row of the `mission` table.
struct MissionVO : TrackerEntry {
    std::string displayName;
    int64_t sort_type = 0;
    int64_t completeNpcId = 0;
    /// With the role's name filled in.
    Markup targetNpcWorlds, completeNpcWorlds;
    int64_t maxDotimes = 0;
    int64_t taskTarget = 0;
    int64_t totalNum = 0;
    bool needFly = false;
    /// The quest before it in its chain.
    int64_t currenttaskid = 0;

    int preStatus = 0, currentModelStatus = 0, preModelStatus = 0;
    int64_t succTimes = 0, maxTimes = 0;
    int64_t statusChangeTime = 0, acceptTime = 0;
    int acceptLevel = 0;
    std::vector<MissionListener> listenerList;
    int64_t star = 0;

    MissionReward rewardData;
    std::string targetName;

    int status() const { return currentStatus.value_or(MissionConstant::STATUS_CANNOT_ACCEPT); }
    /// It can be accepted or handed in.
    bool awaitsNpc() const {
        return status() == MissionConstant::STATUS_ACCEPT || status() == MissionConstant::STATUS_FINISH;
    }
};

/// Null is "no quest". A record that the server has replaced since stays readable, but is out of date.
using MissionPtr = std::shared_ptr<const MissionVO>;
