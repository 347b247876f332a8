/*
 * Routes jump commands to panels, events, travel or a web page. A link goes from onLink to onHref,
 * which cuts it up and either raises DO_CONFIG_EVENT or heads for an NPC; commands raised
 * elsewhere enter at onConfigEvent directly. There openPanelOfJump has the first say, and the
 * switch handles what it leaves. Work in other features is reached through events and hooks, and
 * several paths report a missing one through Prompts.
 */
#include "game/jump/ConfigEventController.h"

#include "base/Containers.h"
#include "base/Log.h"
#include "base/Text.h"
#include "game/battle/BattleModule.h"
#include "game/jump/JumpHooks.h"
#include "game/jump/PanelJumps.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/SkillModule.h"
#include "game/scene/Travel.h"
#include "platform/MessageDispatcher.h"
#include "platform/storage/UserDefault.h"
#include "runtime/Hook.h"
#include "runtime/Prompts.h"
#include "runtime/screen/PanelManager.h"
#include "tables/mapClientVO.h"
#include "tables/npcBaseVo.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"

FEATURE_ENTRY(ConfigEventController)

namespace {

constexpr int DETAIL_PAGE_XUE_JING = 5, DETAIL_PAGE_MO_YIN = 6;
constexpr int MOUNT_PAGE = 1;
constexpr const char* HALL_OF_FAME_SETTING = "hallOfFameUrl";

/// Says "not open yet", if it was the player who asked.
void reportMissing() {
    callHook(Prompts::getInstance().panelMissing);
}

template <EventType E, class... Args>
void raise(const Args&... args) {
    // Without a listener the event would pass unnoticed, so the gap is reported; the dispatch
    // itself runs either way.
    if (!Dispatcher::hasListener(E)) reportMissing();
    dispatchEvent<E>(args...);
}

/// `fromEnd` counts the character panel's tabs backwards.
void openRoleTab(int64_t fromEnd) {
    constexpr int TAB_TEST_BASE = 8;
    // The test uses a fixed base of 8, the index the present number of tabs: fromEnd 1 tests 7,
    // and with 10 tabs opens index 9. The tip says that the system is not open yet.
    if (!myRole().isPanelTabOpened(TAB_TEST_BASE - fromEnd)) return ui::showTip("系统尚未开放");
    openPanel(EventType::OPEN_CLOSE_ROLE_VIEW, {.index = static_cast<int>(RoleModel::getPanelTabNum() - fromEnd)});
}

void openRolePanel(std::optional<int64_t> page) {
    // The data numbers the pages with a gap after the fourth, and gives the role's own page the last number.
    constexpr int LAST_BEFORE_GAP = 4, OWN_PAGE = 9;
    if (!page) return openPanel(EventType::OPEN_CLOSE_ROLE_VIEW);
    if (*page == OWN_PAGE) return openPanel(EventType::OPEN_CLOSE_ROLE_VIEW, {.index = 1});
    // Page 4 stays 4 and page 6 becomes 5; openRoleTab then counts that from the end.
    openRoleTab(*page > LAST_BEFORE_GAP ? *page - 1 : *page);
}

void openFirstCharge() {
    if (callHook(JumpHooks::getInstance().rechargeOffers).firstOpen) {
        return openPanel(EventType::OPEN_CLOSE_FIRST_RECHARGE_VIEW);
    }
    // Goes round through the event, so the command returns to onConfigEvent as ER_CHONG and,
    // unless openPanelOfJump takes it, ends in openSecondCharge. That one never calls back here,
    // so the two cannot loop.
    dispatchEvent<EventType::DO_CONFIG_EVENT>({ConfigEventConstants::ER_CHONG});
}

void openSecondCharge() {
    const auto& rechargeOffers = JumpHooks::getInstance().rechargeOffers;
    // An unset hook is reported, whereas offers that are merely closed end in silence. The second
    // offer opens only while the first is not open.
    if (!rechargeOffers) return reportMissing();
    const auto offers = rechargeOffers();
    if (!offers.firstOpen && offers.secondOpen) openPanel(EventType::OPEN_CLOSE_ER_RECHARGE_VIEW);
}

void openServerActivity(std::optional<int64_t> type) {
    // Without a type the hook is not asked, and the panel opens with no tab chosen.
    const auto tab = type ? callHook(JumpHooks::getInstance().getIndexByType, *type) : std::nullopt;
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.index = tab});
}

void openDirectPurchase(int64_t offerId) {
    // A command without param1 arrives here as 0, and no panel opens for it.
    if (offerId > 0) openPanel(EventType::OPEN_CLOSE_ZHIGOU_VIEW, {.id = offerId});
}

void clearScreenForAutoFight() {
    PanelManager::clearView();
    BattleModule::toggleAutoFight();
}

void walkToMap(int64_t mapId) {
    if (const auto map = gameconfig::mapClientVO().find(mapId)) {
        SkillModule::mapMove(mapId, map->liveMapX(), map->liveMapY());
    }
}

void askToGoToNpc(int64_t npcId) {
    if (const auto npc = gameconfig::npcBaseVo().find(npcId)) {
        // The prompt asks whether to go to the named NPC. It is escaped so that characters in the
        // name are not read as markup.
        Helper::findNpc(npcId, true, {.text = HtmlUtil::escape("是否前往" + npc->name() + "？")});
    }
}

void openHallOfFamePage() {
    // The address comes from local storage, not from the command; an empty one is reported like a
    // missing panel.
    const std::string address = UserDefault::getString(HALL_OF_FAME_SETTING);
    if (address.empty()) return reportMissing();
    MessageDispatcher::getInstance().openUrl(address);
}

}  // namespace

void ConfigEventController::init() {
    listen<EventType::DO_CONFIG_EVENT>(&ConfigEventController::onConfigEvent);
    listen<EventType::DO_LINK>(&ConfigEventController::onLink);
    listen<EventType::DO_HREF>(&ConfigEventController::onHref);
}

void ConfigEventController::onConfigEvent(const ConfigEventArgs& command) {
    // A command without a code is dropped. A true from openPanelOfJump ends the matter, so a code
    // it takes never reaches the switch below.
    if (!command.code || openPanelOfJump(command)) return;
    // Cases that use id see 0 for a missing argument; those that must tell the two apart take
    // command.param1 itself.
    const int64_t id = command.param1.value_or(0);
    switch (*command.code) {
        case ConfigEventConstants::PLATFORM_SPECIAL: return raise<EventType::PLATFORM_SPECIAL>();
        case ConfigEventConstants::TGP_TITLE_SPECIAL: return raise<EventType::TGP_TITLE_SPECIAL>();
        case ConfigEventConstants::OPEN_XUE_JING: return raise<EventType::ROLE_OPEN_MY_DETAIL>(DETAIL_PAGE_XUE_JING);
        case ConfigEventConstants::OPEN_MO_YIN: return raise<EventType::ROLE_OPEN_MY_DETAIL>(DETAIL_PAGE_MO_YIN);
        case ConfigEventConstants::ADD_FRIEND: return raise<EventType::ADD_FRIEND>(command.param1);
        case ConfigEventConstants::DA_BAO_FB: return raise<EventType::GOTO_DABAO_TIPS>(command);

        case ConfigEventConstants::GUA_JI: return clearScreenForAutoFight();
        case ConfigEventConstants::MOUNT: return openRoleTab(MOUNT_PAGE);
        case ConfigEventConstants::OPEN_ROLE_PANEL: return openRolePanel(command.param1);
        case ConfigEventConstants::FIRST_CHARGE: return openFirstCharge();
        case ConfigEventConstants::ER_CHONG: return openSecondCharge();
        case ConfigEventConstants::OPEN_OPENSERVERACT_PANEL: return openServerActivity(command.param1);
        case ConfigEventConstants::ZHIGOU: return openDirectPurchase(id);

        case ConfigEventConstants::GO_TO_NPC: return GameUtil::findNpcAndOpen(id);
        case ConfigEventConstants::GO_TO_NPC_TIPS: return askToGoToNpc(id);
        case ConfigEventConstants::GO_TO_POINT: return walkToMap(id);
        case ConfigEventConstants::TRANSFER_TO_POINT:
        case ConfigEventConstants::TRANSFERTO_MAPLIVEPOINT: return GameUtil::carryToMap(id);
        case ConfigEventConstants::STALL_PANEL:
            return openPanel(EventType::OPEN_CLOSE_STALL_VIEW, {.id = command.param1});
        case ConfigEventConstants::QUICK_RRCHARGE: return openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW);
        case ConfigEventConstants::WEB_LINK_5086_PLATFORM: return openHallOfFamePage();

        // Codes that data may still hold, and that mean nothing any more.
        case ConfigEventConstants::MISSION:
        case ConfigEventConstants::SYSTEM_WINDOW:
        case ConfigEventConstants::PET:
        case ConfigEventConstants::OPEN_VIP_PANEL:
        case ConfigEventConstants::FORGE_RONGLU:
        case ConfigEventConstants::NOT_OPEN_FUNCTION:
        case ConfigEventConstants::OPEN_MERGE_SERVER_GIFT:
        case ConfigEventConstants::MARKET_PANEL:
        case ConfigEventConstants::OPEN_CROSS_FVF:
        case ConfigEventConstants::JOIN_AT_ONCE:
        default: return;
    }
}

void ConfigEventController::onHref(const HrefRequest& request) {
    if (request.href.empty()) {
        gprint("无效的超链接href");
        return;
    }
    const std::vector<std::string> pieces = text::split(request.href, "|");
    const std::string& kind = pieces.front();
    // For "event:open|247|1" the kind is "event:open" and the arguments are code 247 and param1 1;
    // for "npc|1203" the code holds the NPC's id.
    const auto arguments = ConfigEventArgs::parse(std::span(pieces).subspan(1));
    if (isOneOf(kind, {"event:open", "open"})) {
        // The request's callback has no part in this branch; it is passed on for an NPC alone.
        dispatchEvent<EventType::DO_CONFIG_EVENT>(arguments);
    } else if (const auto npcId = arguments.code; npcId && isOneOf(kind, {"event:npc", "npc"})) {
        Helper::findNpc(*npcId, true, {.callback = request.callback});
    }
}

// Joins the path of DO_HREF, but without a callback.
void ConfigEventController::onLink(const std::string& markup) {
    onHref({.href = HtmlUtil::getLinkHref(markup)});
}
