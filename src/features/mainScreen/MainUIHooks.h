#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "runtime/Hook.h"
#include "runtime/events/EventArgs.h"

class Node;

enum class RechargePack { None, First, Second };

struct SevenDayRecord {
    enum Status { LOCKED = 0, CLAIMABLE = 1, CLAIMED = 2 };
    std::vector<int> reward_status;  ///< day 1 first
    int openLevel = 79;
};

struct WelfareHallOptions {
    bool showSevenDayLogin = false;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_ONLINEREWARD_VIEW, WelfareHallOptions);

struct UpgradeDrugTip {
    int64_t openLv = 0;
    std::string openTipStr;
    std::string nameEx;
    int64_t maxTimes = 0;
    std::vector<std::string> attrTab;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_UPGRADE_DRUG_TIP, UpgradeDrugTip);

/// What the main screen asks of other features, which fill these in their `init`. Call them through `callHook`.
struct MainUIHooks : Singleton<MainUIHooks> {
    // Each of these may take the quest tracker away.
    std::function<bool()> isMissionInZhuShenZhan;
    std::function<bool()> isEscorting;
    std::function<bool()> isInFamilyYunSongTask;
    std::function<bool()> isOnFamilyTeamTask;

    /// Offers a button to the tutorial.
    std::function<void(const std::string& view, Node& node, const std::string& tag)> setGuideObject;
    /// Runs three seconds after the screen is built.
    std::function<void()> checkComposeIcon;
    /// How many hero achievements have a reward waiting.
    std::function<int64_t()> getHeroTipNum;

    /// The pack that has been earned and not yet fetched. Emit `rechargeChanged` when it or a notice changes.
    std::function<RechargePack()> dueRechargePack;
    /// The recharge button has a dot while one of these holds.
    std::vector<std::function<bool()>> rechargeNotices;
    Signal<> rechargeChanged;
    /// Read on FLESH_SYSTEM_NOTICE.
    std::function<std::optional<SevenDayRecord>()> get7DayServerData;

    /// Asks the server about a kind of upgrade drug, and answers how often it is known to have been used.
    std::function<int64_t(int64_t kind)> queryUpgradeDrug;
    /// The opening level, its tip and the name's suffix for a rebirth grade.
    std::function<UpgradeDrugTip(int64_t grade)> getOpenLvAndTip;

    /// The role is its guild's leader, deputy or elder.
    std::function<bool()> isMasterOfFml;
    std::function<void(const std::string& role_name)> m_family_invite_tos;
    std::function<bool(int64_t roleId)> isOnBlacklist;
};

inline MainUIHooks& mainUIHooks() {
    return MainUIHooks::getInstance();
}
