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
struct MainUIHooks : HooksOf<MainUIHooks> {
    // Made and destroyed in one place: inline, every file that calls a hook would compile both.
    MainUIHooks();
    ~MainUIHooks();

    // Each of these may take the quest tracker away.
    HOOK(isMissionInZhuShenZhan, bool());
    HOOK(isEscorting, bool());
    HOOK(isInFamilyYunSongTask, bool());
    HOOK(isOnFamilyTeamTask, bool());

    /// Offers a button to the tutorial.
    HOOK(setGuideObject, void(const std::string& view, Node& node, const std::string& tag));
    /// Runs three seconds after the screen is built.
    HOOK(checkComposeIcon, void());
    /// How many hero achievements have a reward waiting.
    HOOK(getHeroTipNum, int64_t());

    /// The pack that has been earned and not yet fetched. Emit `rechargeChanged` when it or a notice changes.
    HOOK(dueRechargePack, RechargePack());
    /// The recharge button has a dot while one of these holds.
    std::vector<std::function<bool()>> rechargeNotices;
    Signal<> rechargeChanged;
    /// Read on FLESH_SYSTEM_NOTICE.
    HOOK(get7DayServerData, std::optional<SevenDayRecord>());

    /// Asks the server about a kind of upgrade drug, and answers how often it is known to have been used.
    HOOK(queryUpgradeDrug, int64_t(int64_t kind));
    /// The opening level, its tip and the name's suffix for a rebirth grade.
    HOOK(getOpenLvAndTip, UpgradeDrugTip(int64_t grade));

    /// The role is its guild's leader, deputy or elder.
    HOOK(isMasterOfFml, bool());
    HOOK(m_family_invite_tos, void(const std::string& role_name));
};

inline MainUIHooks& mainUIHooks() {
    return MainUIHooks::getInstance();
}
