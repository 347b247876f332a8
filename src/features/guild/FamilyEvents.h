#pragma once

#include <cstdint>
#include <string>

#include "game/social/SocialEvents.h"
#include "proto/equip_token.pb.h"
#include "proto/family.pb.h"
#include "runtime/events/Dispatcher.h"

/// Which of the two guild panels an `OPEN_CLOSE_FAMILY_VIEW` means: "list" the guild list, "my" the own guild's
/// panel; with neither, opening picks by whether the role has a guild, and closing closes nothing.
struct FamilyViewOptions {
    std::string extra;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_FAMILY_VIEW, FamilyViewOptions);

/// Opens or closes the guild list ("list") or the own guild's panel ("my").
inline void openFamilyView(std::string extra) {
    openPanel<EventType::OPEN_CLOSE_FAMILY_VIEW>({std::move(extra)});
}
inline void closeFamilyView(std::string extra) {
    openPanel<EventType::OPEN_CLOSE_FAMILY_VIEW>({std::move(extra)}, {.tag = OpenCloseRequest::Tag::Close});
}

struct FamilyId {
    int64_t family_id = 0;
};
struct FamilyRoleId {
    int64_t role_id = 0;
};
struct FamilyCreateRequest {
    std::string family_name;
    bool is_invite = true;
};
struct FamilyContent {
    std::string content;
};
struct FamilyDonation {
    int32_t type = 1;
    int64_t value = 0;
};
struct FamilyExchange {
    int64_t value = 0;
};
struct FamilyTitleChange {
    int64_t role_id = 0;
    int32_t title = 0;
};
struct FamilyPage {
    int32_t page = 1;
};
struct FamilyAutoAgree {
    bool is_auto_agree = false;
};
struct FamilyJoinSetting {
    int32_t level = 1;
    int64_t power = 0;
};
struct FamilyHornMessage {
    std::string msg;
};
struct FamilyItemId {
    int64_t item_id = 0;
};
struct FamilySkillId {
    int64_t sid = 0;
};
struct FamilyShopItemId {
    int64_t id = 0;
};

// What panels ask of the guild controller.
DECLARE_EVENT(REQUEST_FAMILY_LIST, FamilyPage);
DECLARE_EVENT(REQUEST_FAMILY_CREATE, FamilyCreateRequest);
/// The own guild's record; a tab of the guild panel to open on, when its reply opens the panel.
DECLARE_EVENT(REQUEST_FAMILY_SELF, std::optional<int>);
DECLARE_EVENT(REQUEST_FAMILY_PUB_NOTICE_SET, FamilyContent);
DECLARE_EVENT(REQUEST_FAMILY_PRI_NOTICE_SET, FamilyContent);
DECLARE_EVENT(REQUEST_FAMILY_UPLEVEL);
DECLARE_EVENT(REQUEST_FAMILY_REDUCELEVEL);
DECLARE_EVENT(REQUEST_FAMILY_DONATE, FamilyDonation);
DECLARE_EVENT(REQUEST_FAMILY_EXCHANGE, FamilyExchange);
DECLARE_EVENT(REQUEST_FAMILY_DISMISS);
DECLARE_EVENT(REQUEST_FAMILY_SETTITLE, FamilyTitleChange);
DECLARE_EVENT(REQUEST_FAMILY_SETOWNER, FamilyRoleId);
DECLARE_EVENT(REQUEST_FAMILY_FIRE, FamilyRoleId);
DECLARE_EVENT(REQUEST_FAMILY_LEAVE);
DECLARE_EVENT(REQUEST_FAMILY_NOTE, FamilyPage);
DECLARE_EVENT(REQUEST_FAMILY_APPLY_AGREE, FamilyRoleId);
DECLARE_EVENT(REQUEST_FAMILY_APPLY_REFUSE, FamilyRoleId);
DECLARE_EVENT(REQUEST_FAMILY_AUTOAGREE, FamilyAutoAgree);
DECLARE_EVENT(REQUEST_FAMILY_CANCEL_TITLE, FamilyRoleId);
DECLARE_EVENT(REQUEST_FAMILY_DONATE_LOGS);
DECLARE_EVENT(REQUEST_FAMILY_JOIN_SETTING, FamilyJoinSetting);
DECLARE_EVENT(REQUEST_FAMILY_LABA_SEND, FamilyHornMessage);
DECLARE_EVENT(REQUEST_FAMILY_BATTLE, FamilyId);
DECLARE_EVENT(REQUEST_FAMILY_DEPOTINFO);
DECLARE_EVENT(REQUEST_FAMILY_DEPOT_PUTIN, FamilyItemId);
DECLARE_EVENT(REQUEST_FAMILY_DEPOT_TAKEOUT, FamilyItemId);
DECLARE_EVENT(REQUEST_FAMILY_DEPOT_DESTROY, FamilyItemId);
DECLARE_EVENT(REQUEST_FAMILY_SHOP_ITEM);
DECLARE_EVENT(REQUEST_BUY_FAMILY_SHOP_ITEM, FamilyShopItemId);
DECLARE_EVENT(REQUEST_FAMILY_SKILL_LIST);
DECLARE_EVENT(REQUEST_FAMILY_SKILL_ACTIVE, FamilySkillId);
DECLARE_EVENT(REQUEST_FAMILY_SKILL_UPGRADE, FamilySkillId);

// News of the guild.
/// The role founded, joined, left or dismissed a guild.
DECLARE_EVENT(FAMILY_ID_CHANGE_HANDLER);
/// Every own-guild record that the server sends.
DECLARE_EVENT(M_FAMILY_SELF_TOC, moxproto::m_family_self_toc);
DECLARE_EVENT(UPDATE_FAMILY_TEAMFIGHT_ICON);
DECLARE_EVENT(FAMILY_MYTITLE_CHANGE);
DECLARE_EVENT(FAMILY_MISSION_DATA_UPDATA);
DECLARE_EVENT(FAMILY_MISSION_JOB_REWARD_UPDATA);
/// The item count of the depot changed, or its cells were filled again.
DECLARE_EVENT(FAMILY_DEPOT_EQUIP_UPDATA);
DECLARE_EVENT(FAMILY_DEPOT_DATA_UPDATA);
DECLARE_EVENT(FAMILY_DEPOT_EQUIP_UPDATA_ALL);
/// A sacrifice was made; the panel of the sacrifice adds its line.
DECLARE_EVENT(UPDATE_SACRIFICE_LOG, moxproto::m_family_consume_pay_toc);
/// Every reply of a token's upgrade.
DECLARE_EVENT(UPDATE_FAMILY_DECREE, moxproto::m_equip_token_level_up_toc);
