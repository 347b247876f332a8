/*
 * Connects the server's soul-artifact messages with HorcruxModel and the panels. Most reply
 * handlers write to the model first and then dispatch an event, because listeners take the new
 * state from the model and not from the event. Requests leave through the static functions, of
 * which the cultivation one also remembers its kind for wording the reply. Once at start, init
 * registers panels, handlers, notices and item hooks, and queues the queries that fill the model
 * after entering the world.
 */
#include "features/artifacts/horcrux/HorcruxController.h"

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "features/artifacts/horcrux/HorcruxEvents.h"
#include "features/artifacts/horcrux/HorcruxModel.h"
#include "features/artifacts/horcrux/HorcruxShare.h"
#include "features/artifacts/horcrux/HorcruxTip.h"
#include "features/artifacts/horcrux/HorcruxView.h"
#include "features/artifacts/horcrux/HunCeView.h"
#include "features/artifacts/horcrux/LianHunView.h"
#include "features/artifacts/horcrux/LieHunView.h"
#include "features/artifacts/horcrux/WuHangZHView.h"
#include "features/mainScreen/FuncNotices.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/ItemHooks.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/util/OpenGate.h"
#include "proto/hunqi.pb.h"
#include "proto/hunqi.send.h"
#include "runtime/Helper.h"
#include "runtime/WorldEntry.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/systemOpenLevel.h"
#include "ui/basics/Colors.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"

FEATURE_ENTRY(HorcruxController)

namespace {

constexpr int64_t ONE_WAN = 10000;
constexpr int64_t GAIN_IN_WAN_ABOVE = 10000;

HorcruxModel& horcruxControllerModel() {
    return HorcruxModel::getInstance();
}

/// The dots of the main screen's soul-artifact, role and stronger buttons follow the model.
void refreshNotices() {
    FuncNotices::refresh({"hunqi", "role", "stronger"});
}

std::string itemName(int64_t typeId) {
    return GameUtil::getItemName(typeId);
}

/// 15000 as "1.5W", 500 as "500".
std::string gainText(int64_t gain) {
    // The comparison is strict, so a gain of exactly 10000 is still written in full.
    if (gain > GAIN_IN_WAN_ABOVE) return text::number(static_cast<double>(gain) / ONE_WAN) + "W";
    return text::number(gain);
}

// One reply may mix artifacts with other goods. Each item is announced, but only artifacts enter
// the depot, and the event and the dots follow once after the loop, if there was at least one.
void m_hunqi_fetch_toc(const moxproto::m_hunqi_fetch_toc& reply) {
    bool gained = false;
    for (const auto& goods : reply.goods()) {
        if (HorcruxModel::isHunQiType(HorcruxModel::kindOf(goods.typeid_()))) {
            horcruxControllerModel().addHunQiDepotInfo(SoulArtifactRecord::from(goods));
            gained = true;
        }
        NotifyOnScreen::add(HtmlUtil::join({"恭喜获得【", goods.name(), "】x1"}));
    }
    if (!gained) return;
    dispatchEvent<events::M_UPDATE_HUNQI_BAG>();
    refreshNotices();
}

void m_hunqi_info_toc(const moxproto::m_hunqi_info_toc& reply) {
    horcruxControllerModel().setHunQiInfo(reply);
}

void m_hunqi_depot_info_toc(const moxproto::m_hunqi_depot_info_toc& reply) {
    horcruxControllerModel().setHunQiDepotInfo(reply);
    dispatchEvent<events::M_UPDATE_HUNQI_BAG>();
    refreshNotices();
}

// Handles the first record of the reply only; an empty list is ignored, which also keeps the
// access to element 0 valid.
void m_hunqi_equip_toc(const moxproto::m_hunqi_equip_toc& received) {
    if (received.equip().empty()) return;
    // The received message is const, so the position is cleared in a copy. Model and listeners
    // both get that copy and agree that an artifact taken off has position 0.
    moxproto::m_hunqi_equip_toc reply = received;
    if (reply.type() == HorcruxController::EQUIP_TAKE_OFF) reply.mutable_equip(0)->set_loadposition(0);
    horcruxControllerModel().changHunQiInfo(reply.type(), SoulArtifactRecord::from(reply.equip(0)));
    dispatchEvent<events::M_HUNQI_EQUIP_TOC>(reply);
    dispatchEvent<events::M_UPDATE_HUNQI_BAG>();
}

void m_hunqi_buy_refine_times_toc(const moxproto::m_hunqi_buy_refine_times_toc& reply) {
    horcruxControllerModel().setLeftRefineTimes(reply.left_refine_times());
    ui::showTip("购买成功");
}

void m_hunqi_refine_times_toc(const moxproto::m_hunqi_refine_times_toc& reply) {
    horcruxControllerModel().setLeftRefineTimes(reply.left_refine_times());
}

void m_hunqi_wuxing_toc(const moxproto::m_hunqi_wuxing_toc& reply) {
    horcruxControllerModel().changeElement(reply.goods_id(), reply.wuxing());
    dispatchEvent<events::M_HUNQI_WUXING_TOC>(reply);
}

// Converts the message to the model's own type and orders the holes by position, so the order in
// which they were sent does not matter.
SoulArtifactHoleInfo holesOf(const moxproto::m_hunqi_hole_info_toc& reply) {
    SoulArtifactHoleInfo info{.is_succ = reply.is_succ(), .type = reply.type(), .unlock_times = reply.unlock_times()};
    for (const auto& hole : reply.hole_info()) info.hole_info.push_back({hole.position(), hole.is_open()});
    std::ranges::stable_sort(info.hole_info, {}, &SoulArtifactHole::position);
    return info;
}

// Queries and openings share this reply. The player is told of a result only for an opening, so
// the queries sent by init and the album page stay silent.
void m_hunqi_hole_info_toc(const moxproto::m_hunqi_hole_info_toc& reply) {
    const bool opening = reply.type() == HorcruxController::HOLE_OPEN;
    if (reply.is_succ()) {
        if (opening) NotifyOnScreen::add(HtmlUtil::colored("恭喜您成功开启魂器孔位！", ui::color::green));
        horcruxControllerModel().setHunQiHoleInfo(holesOf(reply));
        dispatchEvent<events::M_HUNQI_HOLE_INFO_TOC>();
        refreshNotices();
    } else {
        if (opening) NotifyOnScreen::add(HtmlUtil::colored("很遗憾，本次开启魂器孔位失败！", ui::color::red));
        // A refused reply updates only the number of times; the stored holes are left as they are.
        horcruxControllerModel().setHunQiLeftTimes(reply.unlock_times());
        dispatchEvent<events::M_HUNQI_HOLE_INFO_TOC>();
    }
}

void m_hunqi_degrade_toc(const moxproto::m_hunqi_degrade_toc& reply) {
    // Success also arrives in error_code, as a value other than 0, so it has to be tested before
    // the general error branch or a finished reset would be reported as an error. A code of 0 does
    // nothing.
    if (reply.error_code() == HorcruxController::RESET_DONE) {
        horcruxControllerModel().setResetState(false);
        horcruxControllerModel().clearResetTbl();
        dispatchEvent<events::M_HORCRUX_RESET_SUCC>();
    } else if (reply.error_code() != 0) {
        Helper::errorHandler(reply.error_code());
    }
}

// Without a row in the table the required level is 0, so sharing is open. A role below the level
// gets a message naming it; one exactly at the level passes.
bool mayShare() {
    const auto row = gameconfig::systemOpenLevel().find(HorcruxController::SHARE_OPEN_ROW);
    const int64_t level = row ? row->openLevel() : 0;
    if (myRole().level() >= level) return true;
    NotifyOnScreen::add(HtmlUtil::format("人物等级达到{}才开放", level));
    return false;
}

bool isOnHeroMeetingMap() {
    const int64_t map = gameGlobal().map.mapId;
    return std::ranges::find(HERO_MEETING_MAPS, map) != std::end(HERO_MEETING_MAPS);
}

}  // namespace

// Panels are tied to their open events here, and a gate that returns false keeps its panel from
// opening. The main panel and the share panel have one.
void HorcruxController::init() {
    panel_.opensOn(
        EventType::OPEN_CLOSE_HORCRUX_VIEW,
        {.atlases = {ATLAS}, .gate = [this](const OpenCloseRequest& request) { return mayOpenPanel(request); }});
    hunt_.opensOn(EventType::OPEN_CLOSE_LIE_HUN_VIEW, {.atlases = {ATLAS}});
    cultivation_.opensOn(EventType::OPEN_CLOSE_LIAN_HUN_VIEW, {.atlases = {ATLAS}});
    tip_.opensOn(EventType::OPEN_CLOSE_HUNQI_GOODS_TIPS_VIEW);
    share_.opensOn(EventType::OPEN_CLOSE_HORCRUX_SHARE_VIEW,
                   {.atlases = {ATLAS}, .gate = [](const OpenCloseRequest&) { return mayShare(); }});
    shareTip_.opensOn(EventType::OPEN_CLOSE_HORCRUX_SHARE_TIP);
    buy_.opensOn(EventType::OPEN_CLOSE_BUY_LIE_HUN_VIEW);
    book_.opensOn(EventType::OPEN_CLOSE_HUN_CE_VIEW, {.atlases = {ATLAS}});
    conversion_.opensOn(EventType::OPEN_CLOSE_WUHANGZH_view, {.atlases = {ATLAS}});

    // The depot, worn artifacts, holes and remaining cultivation times are each requested with a
    // delay of 1.5.
    WorldEntry::ask(*this, {.name = "m_hunqi_depot_info_tos", .send = send::m_hunqi_depot_info_tos, .delay = 1.5});
    WorldEntry::ask(*this, {.name = "m_hunqi_info_tos", .send = send::m_hunqi_info_tos, .delay = 1.5});
    WorldEntry::ask(*this,
                    {.name = "m_hunqi_hole_info_tos", .send = [] { m_hunqi_hole_info_tos(HOLE_QUERY); }, .delay = 1.5});
    WorldEntry::ask(*this, {.name = "m_hunqi_refine_times_tos", .send = send::m_hunqi_refine_times_tos, .delay = 1.5});

    onMessage(m_hunqi_fetch_toc);
    onMessage(m_hunqi_info_toc);
    onMessage(m_hunqi_depot_info_toc);
    // The message is accepted but changes nothing.
    onMessage<moxproto::m_hunqi_depot_update_toc>([] {});
    onMessage(m_hunqi_equip_toc);
    onMessage(&HorcruxController::m_hunqi_refine_toc);
    onMessage(m_hunqi_refine_times_toc);
    onMessage(m_hunqi_buy_refine_times_toc);
    onMessage(m_hunqi_wuxing_toc);
    onMessage(m_hunqi_hole_info_toc);
    // This handler reads error_code itself, which is where the code for a completed reset arrives.
    onMessage(m_hunqi_degrade_toc, Refusal::Handled);
    onMessage(&HorcruxController::m_hunqi_share_list_toc);
    onMessage(&HorcruxController::m_hunqi_copy_share_toc);

    // Both buttons ask the same question of the model, so their dots agree as far as artifacts are
    // concerned.
    FuncNotices::add("hunqi", [] { return horcruxControllerModel().isNotice(); });
    FuncNotices::add("role", [] { return horcruxControllerModel().isNotice(); });
    horcruxControllerModel().strongerNotice.connect(*this, refreshNotices);
    ItemHooks& items = ItemHooks::getInstance();
    // Item code asks these questions through functions installed here. The wear guide is due while
    // its tag is still 0 and the model has a notice for index 2.
    items.isSharingHorcrux = [] { return horcruxControllerModel().getTabIdx() == HorcruxModel::HORCRUX_TAB_SHARE; };
    items.isHorcruxWearGuideDue = [] {
        return HorcruxModel::getGuideTagByKey(HorcruxModel::GUIDE_WEAR) == 0 &&
               horcruxControllerModel().isNoticeByIndex(2);
    };
}

// Decides whether a new panel may be created. It returns false for an open panel as well, after
// switching that panel's tab.
bool HorcruxController::mayOpenPanel(const OpenCloseRequest& request) {
    const auto open = GameUtil::getOpenSysConditions(HorcruxModel::OPEN_SYSTEM);
    // The system's conditions are checked with the level replaced by 0, leaving zhuansheng and
    // days to decide.
    if (!GameUtil::OpenSysConditions{.zhuansheng = open.zhuansheng, .days = open.days, .level = 0}.isOpenOrTip())
        return false;
    if (isOnHeroMeetingMap()) {
        NotifyOnScreen::add("跨服英雄会地图中无法使用此功能！");
        return false;
    }
    // The view exists already, so a request with an index only changes the tab. This comes after
    // the checks above, which therefore hold for tab changes too.
    if (HorcruxView* view = panel_.get()) {
        if (request.index) view->changeTab(*request.index);
        return false;
    }
    return true;
}

void HorcruxController::m_hunqi_refine_toc(const moxproto::m_hunqi_refine_toc& reply) {
    // The old level and experience must be read before changeLevel overwrites them below, since
    // the gain is the difference from them.
    const SoulArtifactRecord held = horcruxControllerModel().getHorcruxInfo(reply.goods_id());
    const bool levelledUp = held.reinforce_result < reply.cur_level();
    // Without a level change the gain is the plain difference: 500 to 650 gives 150. On a level-up
    // the old level's full experience replaces the reply's value: from 800 with a row of 1000 the
    // gain is 200, and the experience in the reply is not added. If the row is missing, the
    // reply's value is used.
    int64_t reached = reply.cur_exp();
    if (levelledUp) {
        if (const auto row = HorcruxModel::getHunqiUpInfo(reply.goods_id(), held.reinforce_result))
            reached = row->exp();
    }
    const std::string gain = gainText(reached - held.exp);
    const std::string name = itemName(reply.goods_id());
    const bool doubled = reply.double_times() > 0;
    // The reply is worded by the kind of the last request. While no request has set it, it is 0
    // and no gain is shown, though a level-up still is.
    if (lastRefineKind_ == REFINE_ONCE) {
        ui::showTip(doubled
                        ? HtmlUtil::format("<font color='#ff0000'>暴击！</font>魂器【{}】获得{}培养经验！", name, gain)
                        : HtmlUtil::format("魂器【{}】获得{}培养经验", name, gain));
    } else if (lastRefineKind_ == REFINE_ONE_KEY) {
        // The number of critical hits is mentioned only with month_vip and at least one of them;
        // otherwise the plain gain is shown.
        ui::showTip(dataGlobal().month_vip && doubled
                        ? HtmlUtil::format("<font color='#ff0000'>暴击{}次！</font>魂器【{}】获得{}培养经验！ ",
                                           reply.double_times(), name, gain)
                        : HtmlUtil::format("魂器【{}】获得{}培养经验！ ", name, gain));
    }
    if (levelledUp) ui::showTip(HtmlUtil::format("恭喜您成功提升魂器【{}】至{}级！ ", name, reply.cur_level()));
    horcruxControllerModel().changeLevel(reply.goods_id(), reply.cur_level(), reply.cur_exp());
    dispatchEvent<events::M_HUNQI_REFINE_TOC>();
}

// The list goes straight to the open share panel and is not kept here, so it is dropped when there
// is no such panel.
void HorcruxController::m_hunqi_share_list_toc(const moxproto::m_hunqi_share_list_toc& reply) {
    if (HorcruxShareView* view = share_.get()) view->updateShareView(reply);
}

void HorcruxController::m_hunqi_copy_share_toc(const moxproto::m_hunqi_copy_share_toc& reply) {
    // A reply bearing the player's own role id opens the share tip with its contents. For other
    // ids the handler goes on to treat it as a possible confirmation.
    if (reply.role_id() == myRole().role_id()) {
        openPanel<EventType::OPEN_CLOSE_HORCRUX_SHARE_TIP>(reply);
        return;
    }
    // A share to someone else is the role's own only while it is sharing.
    if (!share_.isOpen()) return;
    ui::showTip("分享成功");
    share_.close();
}

// The kind is stored before sending, because the reply handler relies on it. Sending the message
// directly would leave the kind of an earlier request in place and word the tip wrongly.
void HorcruxController::m_hunqi_refine_tos(int kind, int64_t typeId) {
    getInstance().lastRefineKind_ = kind;
    send::m_hunqi_refine_tos(kind, typeId);
}

void HorcruxController::m_hunqi_equip_tos(int action, int64_t typeId) {
    send::m_hunqi_equip_tos(action, typeId);
}

void HorcruxController::putOnOrOff(const HorcruxWearing& wearing) {
    if (!wearing.goodsModel) return;
    // Any tag other than PutOn is sent as taking off.
    const bool on = wearing.tag == HorcruxWearing::Tag::PutOn;
    m_hunqi_equip_tos(on ? EQUIP_PUT_ON : EQUIP_TAKE_OFF, wearing.goodsModel->typeId());
}

// The position matters only for opening; for other kinds 0 is sent, whatever the caller passed.
void HorcruxController::m_hunqi_hole_info_tos(int kind, int position) {
    send::m_hunqi_hole_info_tos(kind, kind == HOLE_OPEN ? position : 0);
}
