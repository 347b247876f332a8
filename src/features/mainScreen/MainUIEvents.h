#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "runtime/events/EventArgs.h"

class Node;
namespace moxproto {
class m_role2_world_lv_info_toc;
class p_actor_buf;
}  // namespace moxproto

enum MainUIState : int {
    MAINUI_STATE_MENU = 1,  ///< the function icons stand in the skill bar's place
    MAINUI_STATE_NORMAL = 2,
    MAINUI_STATE_HIDDEN = 3,  ///< for dialogues and plots
};

/// By buff id.
using BuffMap = std::map<int64_t, moxproto::p_actor_buf>;

struct MainUIStateChange {
    int state = MAINUI_STATE_NORMAL;
};
struct FubenState {
    bool state = false;  ///< the map is like an instance
};
struct IconFold {
    enum Type { FOLD = 1, UNFOLD = 2 };
    int type = FOLD;
};
/// With a key, that icon's pictures are drawn anew; without one, the floor is.
struct IconModification {
    int floor = 0;
    std::string key{};
    bool noUpdateHideIcon = false;
};
struct PkModeChange {
    int pk_mode = 0;
};
struct RedPointNotice {
    std::string _type;
};
struct GuideButton {
    std::string guideName;
    Node* button = nullptr;
};
struct MedicineCheck {
    enum Type { ANY = 0, COMMON = 1, GINSENG = 2 };
    int type = ANY;
};

// Requests to the main screen.
DECLARE_EVENT(CHANGE_MAINUI_STATE, MainUIStateChange);
DECLARE_EVENT(MAINUI_ROLEHEAD_CLICKED);  // opens or closes the menu
DECLARE_EVENT(HIDE_MAINUI_ICON, IconFold);
DECLARE_EVENT(UPDATE_MAINUI_ARROW);
DECLARE_EVENT(REQUEST_MODIFY_MAINUI_ICON, IconModification);
DECLARE_EVENT(REQUEST_PKMODE_CHANGE, PkModeChange);
DECLARE_EVENT(SHOW_CLOSE_VIP_CION_EFFECT, bool);
DECLARE_EVENT(CREATE_UPGRADE_DRUG_ITEM, bool);  // true when the drug has just been used
DECLARE_EVENT(FLESH_SYSTEM_NOTICE);

// Its news.
DECLARE_EVENT(UPDATE_FUBEN_STATE, FubenState);  // after every lay-out
DECLARE_EVENT(UPDATE_MAINUI_BOTTOM_ICON, MainUIStateChange);
DECLARE_EVENT(UPDATE_ICON_LIST);
DECLARE_EVENT(UPDATE_MAINUI_PUSH_VIEW);
DECLARE_EVENT(UPDATE_BUFF_STATE_VIEW, BuffMap);
DECLARE_EVENT(MAINUI_PKMODE_CHANGE, PkModeChange);
DECLARE_EVENT(WORLDLEVEL_INFO, moxproto::m_role2_world_lv_info_toc);
DECLARE_EVENT(NOTIFY_RED_POINT_EVENT, RedPointNotice);
DECLARE_EVENT(REG_GUIDE_BTN, GuideButton);
DECLARE_EVENT(SYSTEM_OPEN_DAY_CHANGED_CHECK);
DECLARE_EVENT(REQUEST_RECEIVE_MAIL);
DECLARE_EVENT(CLEAR_DOUBLE_RECHARGE_INFO);
DECLARE_EVENT(CHECK_AUTOBUY_MEDICINE, MedicineCheck);
