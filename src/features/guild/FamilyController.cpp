/*
 * Connects the guild's panels, its server messages and FamilyModel. init() defines the panels,
 * turns the panels' request events into sends and binds each reply to a handler that updates the
 * model, after which the red dot is often refreshed. Opening the own guild's panel takes two
 * steps: openCloseFamilyView() asks for the guild's data, and m_family_self_toc() opens the panel
 * once they arrive. Between the two, tab_ keeps the wanted page and quiet_ marks a request that
 * should refresh the data without opening anything. The role's family id, 0 for no guild, decides
 * between the guild list and the own guild.
 */
#include "features/guild/FamilyController.h"

#include <algorithm>

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/familyDepot/FamilyDepotView.h"
#include "features/guild/familyList/FamilyListView.h"
#include "features/guild/familyPanel/FamilyDialogs.h"
#include "features/guild/familyPanel/FamilyView.h"
#include "features/guild/familyShop/FamilyShopView.h"
#include "features/instances/InstanceHooks.h"
#include "features/instances/runtime/BossController.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/MainUIHooks.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "proto/family.send.h"
#include "proto/friend.pb.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr const char* FAMILY_ATLAS = "allPlist/family.plist";
constexpr const char* SKILLS_ATLAS = "allPlist/familySkills.plist";
/// Ingots that one point of contribution buys.
constexpr int64_t INGOTS_A_POINT = 900;
constexpr int MERGE_ACTIVITY_INFO = 1;
constexpr double REFUSAL_SETTLES = 0.2;

FamilyModel& familyControllerModel() {
    return FamilyModel::getInstance();
}

// Has the conditions that init() adds under "family" looked at again. They read the model as it
// stands, so call this after the model was changed, not before.
void refreshRedDot() {
    FuncNotices::refresh({"family"});
}

// Id 0 means no guild, and openCloseFamilyView(), gameEnterHandler() and the red dot test for it.
// The id and the name are set in one setModel call so that they change together.
void setOwnFamily(int64_t id, const std::string& name) {
    RoleModel::getInstance().setModel([&](moxproto::p_role_detail& role) {
        role.mutable_base()->set_family_id(id);
        role.mutable_base()->set_family_name(name);
    });
}

/// A non-empty reason of a refusal.
void showReason(const std::string& reason) {
    if (!reason.empty()) ui::showTip(HtmlUtil::escape(reason));
}

/// The role left its guild, or dismissed it.
void leftFamily() {
    // The role and the model are cleared before the event goes out, so that its listeners already
    // find the role without a guild.
    setOwnFamily(0, "");
    familyControllerModel().clearFamilyData();
    closeFamilyView("my");
    dispatchEvent<EventType::FAMILY_ID_CHANGE_HANDLER>();
    refreshRedDot();
}

/// A change of post, or an expulsion, takes the role off the guardian's challenge map unless it still may fight there.
void leaveGuardianMapIfBarred(int64_t roleId, bool barred) {
    // Replies about other members pass through here as well, so the id is compared with the own
    // one; the map is tested too, since a role standing elsewhere has nothing to leave.
    if (barred && roleId == dataGlobal().myId && gameGlobal().map.mapId == GUARDIAN_CHALLENGE_MAP_ID)
        BossController::requestFb();
}

// --- Replies of the guild

void m_family_list_toc(const moxproto::m_family_list_toc& reply) {
    familyControllerModel().updateFamilyList(reply);
}

void m_family_request_toc(const moxproto::m_family_request_toc& reply) {
    familyControllerModel().updateFamilyRequest(reply.request());
    // return_self marks the answer to the role's own application; without it the message reports
    // somebody's request, and only the list of requests and the red dot are touched.
    if (reply.return_self()) {
        ui::showTip("申请成功发送");
        familyControllerModel().updateMyFamilyContribution(std::nullopt);
    }
    refreshRedDot();
}

void m_family_update_pub_notice_toc(const moxproto::m_family_update_pub_notice_toc& reply) {
    if (!reply.succ()) return showReason(reply.reason());
    familyControllerModel().updateFamilySelfText(FAMILY_PUBLIC_NOTICE, reply.content());
}

void m_family_update_pri_notice_toc(const moxproto::m_family_update_pri_notice_toc& reply) {
    if (!reply.succ()) return showReason(reply.reason());
    familyControllerModel().updateFamilySelfText(FAMILY_PRIVATE_NOTICE, reply.content());
}

// Raising and lowering the level answer with two message types that both carry new_level and
// money, so one template serves both; init() instantiates it for each.
template <class Reply>
void familyLevelHandler(const Reply& reply) {
    familyControllerModel().updateFamilyLevel(reply.new_level(), reply.money());
}

void m_family_donate_toc(const moxproto::m_family_donate_toc& reply) {
    // Passes the points gained as a change to be added, whereas the listener for
    // ROLE_FAMILY_CONTRIBUTE_CHANGE_A in init() passes the new total and says so with a third
    // argument of true.
    familyControllerModel().updateFamilySelfInfo(FAMILY_MY_CONTRIBUTION, reply.add_contribute());
    ui::showTip(HtmlUtil::format("您成功捐献{}钻石,获得{}帮派贡献", reply.donate_value(), reply.add_contribute()));
}

void familyExchangeHandler(const moxproto::m_family_exchange_toc& reply) {
    // The reply names the ingots gained but not the points paid, so these are worked out: 4500
    // ingots divided by 900 are 5 points, and the model gets -5. The division is between integers
    // and drops a remainder.
    const int64_t spent = reply.gain_value() / INGOTS_A_POINT;
    familyControllerModel().updateFamilySelfInfo(FAMILY_MY_CONTRIBUTION, -spent);
    ui::showTip(HtmlUtil::format("花费{}帮派贡献，获得{}元宝", spent, reply.gain_value()));
}

void familyDismissHandler(const moxproto::m_family_dismiss_toc&) {
    ui::showTip("解散帮派成功");
    // Comes before the event, so that whoever updates the team fight icon sees the role without a
    // guild.
    leftFamily();
    dispatchEvent<EventType::UPDATE_FAMILY_TEAMFIGHT_ICON>();
}

void m_family_set_title_toc(const moxproto::m_family_set_title_toc& reply) {
    if (!reply.succ()) return showReason(reply.reason());
    familyControllerModel().updateFamilyMemberTitle(reply.role_id(), reply.title());
    // Titles numbered above the deputy's are barred from the guardian's challenge map, so a
    // demotion while standing there takes the own role off it; the leave function ignores other
    // members.
    leaveGuardianMapIfBarred(reply.role_id(), reply.title() > FAMILY_TITLE_DEPUTY);
    refreshRedDot();
}

void m_family_set_owner_toc(const moxproto::m_family_set_owner_toc& reply) {
    if (!reply.succ()) return showReason(reply.reason());
    if (gameGlobal().isMerge) callHook(instanceHooks().m_merge_activity_tos, MERGE_ACTIVITY_INFO);
    familyControllerModel().updateFamilyMemberTitle(reply.role_id(), FAMILY_TITLE_LEADER);
    refreshRedDot();
}

void m_family_cancel_title_toc(const moxproto::m_family_cancel_title_toc& reply) {
    familyControllerModel().updateFamilyMemberTitle(reply.role_id(), FAMILY_TITLE_MEMBER);
}

void familyFireHandler(const moxproto::m_family_fire_toc& reply) {
    familyControllerModel().removeFamilyMember(reply.role_id());
    // Barred without looking at a title, since an expelled member holds no post that could let it
    // stay.
    leaveGuardianMapIfBarred(reply.role_id(), true);
}

void familyLeaveHandler(const moxproto::m_family_leave_toc& reply) {
    // The own departure clears the whole guild state through leftFamily(), so there is no member
    // list left to edit; for another member just that one entry goes.
    if (reply.role_id() == dataGlobal().myId) return leftFamily();
    familyControllerModel().removeFamilyMember(reply.role_id());
}

void familyMemberJoinHandler(const moxproto::m_family_member_join_toc& reply) {
    familyControllerModel().addFamilyMembersInfo(reply.member());
    refreshRedDot();
}

void m_family_update_member_toc(const moxproto::m_family_update_member_toc& reply) {
    familyControllerModel().updateFamilyMemberInfo(reply.member());
}

void familyExpHandler(const moxproto::m_family_exp_toc& reply) {
    familyControllerModel().updateFamilySelfInfo(FAMILY_EXP, reply.new_exp());
}

void familyMoneyHandler(const moxproto::m_family_money_toc& reply) {
    familyControllerModel().updateFamilySelfInfo(FAMILY_MONEY, reply.new_money());
}

void m_family_info_change_toc(const moxproto::m_family_info_change_toc& reply) {
    constexpr int FUNDS = 1;
    // One message may carry several changes. Those of other types are skipped, and the value is
    // the new amount of the funds, not a difference.
    for (const auto& change : reply.changes())
        if (change.change_type() == FUNDS)
            familyControllerModel().updateFamilySelfInfo(FAMILY_MONEY, change.new_value());
}

void m_family_auto_agree_toc(const moxproto::m_family_auto_agree_toc& reply) {
    familyControllerModel().updateFamilyAutoAgree(reply.is_auto_agree());
}

void m_family_change_request_toc(const moxproto::m_family_change_request_toc& reply) {
    if (!reply.succ()) return showReason(reply.reason());
    familyControllerModel().updateFamilyJoinInfo(reply.join_level(), reply.join_combat_power());
    ui::showTip("设置成功");
}

// Two of the four combinations of succ and return_self speak: a success that is not the role's own
// is an invitation received, and a failure that is its own means the invitation it sent was
// refused. The other two stay silent.
void m_family_invite_toc(const moxproto::m_family_invite_toc& reply) {
    if (reply.succ() && !reply.return_self()) {
        // Copied out of the reply because the buttons are tapped after the handler has returned,
        // when the reply may be gone.
        const int64_t family = reply.family_id();
        ui::createAlertView({.desc = HtmlUtil::format("{}邀请您加入帮派【{}】", reply.role_name(), reply.family_name()),
                             .btns = {{"拒绝", [family] { FamilyController::m_family_refuse_tos(family); }},
                                      {"同意", [family] { FamilyController::m_family_agree_tos(family); }}},
                             .alertTag = "familyinvite",
                             .needCheckBox = false});
    } else if (!reply.succ() && reply.return_self()) {
        // The bare reason "已有帮派" would read as if the player were meant, so it becomes "对方已有帮派";
        // other reasons are shown as they come.
        ui::showTip(HtmlUtil::escape(reply.reason() == "已有帮派" ? "对方" + reply.reason() : reply.reason()));
    }
}

void m_family_refuse_toc(const moxproto::m_family_refuse_toc& reply) {
    // Speaks on the side that sent the invitation; the one who refused gets its own copy with
    // return_self set and needs no tip.
    if (!reply.return_self() && !reply.role_name().empty())
        ui::showTip(HtmlUtil::format("{}拒绝了您的帮派邀请！", reply.role_name()));
}

void requestFirstPage() {
    FamilyController::m_family_list_tos(1);
}

}  // namespace

FEATURE_ENTRY(FamilyController)

void FamilyController::init() {
    list_.define({.atlases = {FAMILY_ATLAS}});
    // Besides the guild's common pictures this panel draws on the skills' atlas, which the other
    // panels defined here do not ask for.
    panel_.define({.atlases = {FAMILY_ATLAS, SKILLS_ATLAS}});
    shop_.define({.atlases = {FAMILY_ATLAS}});
    rename_.define({.atlases = {FAMILY_ATLAS}, .layer = LayerManager::topLayer});
    depot_.define({.atlases = {FAMILY_ATLAS}});
    exchange_.define({.layer = LayerManager::topLayer});
    listenPanel(this, EventType::OPEN_CLOSE_FAMILY_VIEW, [this](const auto& request) { openCloseFamilyView(request); });
    listenPanel(this, EventType::OPEN_CLOSE_FAMILY_SHOP_VIEW,
                [this](const auto& request) { openCloseFamilyShopView(request); });
    listen<EventType::GAME_ENTER>(&FamilyController::gameEnterHandler);
    // The contribution is kept in two places, the model's own figure and the record of the own
    // guild, and both take the new total. The red dot follows, as its conditions read the model.
    listen<EventType::ROLE_FAMILY_CONTRIBUTE_CHANGE_A>([](const RoleFieldChange& change) {
        familyControllerModel().updateMyFamilyContribution(change.newValue);
        familyControllerModel().updateFamilySelfInfo(FAMILY_MY_CONTRIBUTION, change.newValue, true);
        refreshRedDot();
    });

    // The panels' requests.
    listen<EventType::REQUEST_FAMILY_LIST>([](const FamilyPage& page) { m_family_list_tos(page.page); });
    listen<EventType::REQUEST_FAMILY_CREATE>([](const FamilyCreateRequest& create) {
        send::m_family_create_tos(create.family_name, "", "", create.is_invite);
    });
    // The chat's links name the guild as text.
    listen<EventType::REQUEST_FAMILY_APPLY>([](const FamilyApplication& application) {
        // A link whose text is not a number gives no id, and the application is dropped without a
        // message.
        if (const auto id = text::toInt(application.family_id)) send::m_family_request_tos(*id);
    });
    // Goes through requestFamilySelf() instead of sending directly, so that the wanted page is
    // stored before the reply can open the panel.
    listen<EventType::REQUEST_FAMILY_SELF>([this](std::optional<int> index) { requestFamilySelf(index); });
    listen<EventType::REQUEST_FAMILY_PUB_NOTICE_SET>(
        [](const FamilyContent& notice) { send::m_family_update_pub_notice_tos(notice.content); });
    listen<EventType::REQUEST_FAMILY_PRI_NOTICE_SET>(
        [](const FamilyContent& notice) { send::m_family_update_pri_notice_tos(notice.content); });
    listen<EventType::REQUEST_FAMILY_UPLEVEL>(send::m_family_uplevel_tos);
    listen<EventType::REQUEST_FAMILY_REDUCELEVEL>(send::m_family_reducelevel_tos);
    listen<EventType::REQUEST_FAMILY_DONATE>(
        [](const FamilyDonation& gift) { send::m_family_donate_tos(gift.type, gift.value); });
    listen<EventType::REQUEST_FAMILY_EXCHANGE>(
        [](const FamilyExchange& exchange) { send::m_family_exchange_tos(exchange.value); });
    listen<EventType::REQUEST_FAMILY_DISMISS>(send::m_family_dismiss_tos);
    listen<EventType::REQUEST_FAMILY_SETTITLE>(
        [](const FamilyTitleChange& change) { send::m_family_set_title_tos(change.role_id, change.title); });
    listen<EventType::REQUEST_FAMILY_SETOWNER>(
        [](const FamilyRoleId& id) { send::m_family_set_owner_tos(id.role_id); });
    listen<EventType::REQUEST_FAMILY_FIRE>([](const FamilyRoleId& id) { send::m_family_fire_tos(id.role_id); });
    listen<EventType::REQUEST_FAMILY_LEAVE>(send::m_family_leave_tos);
    listen<EventType::REQUEST_FAMILY_NOTE>([](const FamilyPage& page) { send::m_family_note_tos(page.page); });
    listen<EventType::REQUEST_FAMILY_APPLY_AGREE>(
        [](const FamilyRoleId& id) { send::m_family_agree_f_tos(id.role_id); });
    listen<EventType::REQUEST_FAMILY_APPLY_REFUSE>(
        [](const FamilyRoleId& id) { send::m_family_refuse_f_tos(id.role_id); });
    listen<EventType::REQUEST_FAMILY_AUTOAGREE>(
        [](const FamilyAutoAgree& choice) { send::m_family_auto_agree_tos(choice.is_auto_agree ? 1 : 0); });
    listen<EventType::REQUEST_FAMILY_CANCEL_TITLE>(
        [](const FamilyRoleId& id) { send::m_family_cancel_title_tos(id.role_id); });
    listen<EventType::REQUEST_FAMILY_DONATE_LOGS>(send::m_family_donate_logs_tos);
    listen<EventType::REQUEST_FAMILY_JOIN_SETTING>(
        [](const FamilyJoinSetting& setting) { send::m_family_change_request_tos(setting.level, setting.power); });
    listen<EventType::REQUEST_FAMILY_LABA_SEND>(
        [](const FamilyHornMessage& horn) { send::m_family_marquee_tos(horn.msg); });
    listen<EventType::REQUEST_FAMILY_BATTLE>([](const FamilyId& id) { send::m_family_battle_start_tos(id.family_id); });

    // The guild's replies.
    onMessage(m_family_list_toc);
    // A founder enters the guild the same way as somebody who accepts an invitation: joined()
    // records the guild and opens its panel, and then the consumption info is requested.
    onMessage<moxproto::m_family_create_toc>([this](const auto& reply) {
        joined(reply.family_info());
        familyControllerModel().updateMyFamilyContribution(std::nullopt);
        send::m_family_consume_info_tos();
    });
    onMessage(m_family_request_toc);
    // Refusal::Handled goes with the handlers that look at succ() themselves. A new handler that
    // tests succ() needs it too, and one without that test should not take it.
    onMessage(&FamilyController::m_family_self_toc, Refusal::Handled);
    onMessage(&FamilyController::m_family_rename_toc, Refusal::Handled);
    onMessage(m_family_update_pub_notice_toc, Refusal::Handled);
    onMessage(m_family_update_pri_notice_toc, Refusal::Handled);
    onMessage(familyLevelHandler<moxproto::m_family_uplevel_toc>);
    onMessage(familyLevelHandler<moxproto::m_family_reducelevel_toc>);
    onMessage(m_family_donate_toc);
    onMessage(familyExchangeHandler);
    onMessage(familyDismissHandler);
    onMessage(m_family_set_title_toc, Refusal::Handled);
    onMessage(m_family_set_owner_toc, Refusal::Handled);
    onMessage(m_family_cancel_title_toc);
    onMessage(familyFireHandler);
    onMessage(familyLeaveHandler);
    onMessage(familyMemberJoinHandler);
    onMessage(m_family_update_member_toc);
    onMessage(familyExpHandler);
    onMessage(familyMoneyHandler);
    onMessage(m_family_info_change_toc);
    onMessage<moxproto::m_family_agree_f_toc>([] {});
    onMessage<moxproto::m_family_refuse_f_toc>([this](const moxproto::m_family_refuse_f_toc& reply) {
        // The applicant's side: the guild's entry in the list is marked as failed, so the model
        // has to be told which guild refused.
        if (!reply.return_self()) {
            ui::showTip(HtmlUtil::format("【{}】拒绝了您的帮派申请！", reply.family_name()));
            familyControllerModel().setFamilyListItemStateFail(reply.family_id());
            return;
        }
        // The refusing side waits for the short delay before it updates the list of applications,
        // and the red dot is refreshed inside the same callback because it depends on that list.
        after(REFUSAL_SETTLES, [] {
            familyControllerModel().updateApplyListByRefuse();
            refreshRedDot();
        });
    });
    onMessage(m_family_auto_agree_toc);
    onMessage(m_family_change_request_toc, Refusal::Handled);
    onMessage(m_family_invite_toc, Refusal::Handled);
    onMessage<moxproto::m_family_agree_toc>(
        [this](const moxproto::m_family_agree_toc& reply) {
            // A failed acceptance ends here without a tip. In a success, return_self separates the
            // role that joined, which goes on to joined(), from the inviter, who is merely told.
            if (!reply.succ()) return;
            if (!reply.return_self()) return ui::showTip("对方已同意加入帮派！");
            joined(reply.family_info());
            dispatchEvent<EventType::UPDATE_FAMILY_TEAMFIGHT_ICON>();
            send::m_family_consume_info_tos();
        },
        Refusal::Handled);
    onMessage(m_family_refuse_toc);
    onMessage<moxproto::m_family_note_toc>([this](const moxproto::m_family_note_toc& reply) {
        // Notes are not kept in the model but handed straight to the panel; get() gives null while
        // there is none, and the notes are then dropped.
        if (FamilyView* view = panel_.get()) view->showNotes(reply);
    });
    // The start and the end of a guild battle both lead to a new request for page 1 of the list,
    // which takes the place of updating single entries.
    onMessage<moxproto::m_family_battle_start_toc>(requestFirstPage);
    onMessage<moxproto::m_family_battle_end_toc>(requestFirstPage);
    onMessage<moxproto::m_family_advert_toc>([] {});
    // Pushes that the pages take in when they are next asked for; nothing on the screen follows them.
    onMessage<moxproto::m_family_update_note_toc>([] {});
    onMessage<moxproto::m_family_role_online_toc>([] {});
    onMessage<moxproto::m_family_role_offline_toc>([] {});
    onMessage<moxproto::m_friend_create_family_toc>([] {});
    onMessage<moxproto::m_family_del_request_toc>([] {});
    onMessage<moxproto::m_family_memberuplevel_toc>([] {});

    initServices();

    // The main screen calls these two through hooks and so needs no include of the guild's code;
    // they have to be set before it uses them.
    mainUIHooks().isMasterOfFml = [] { return familyControllerModel().isMasterOfFml(); };
    mainUIHooks().m_family_invite_tos = m_family_invite_tos;
    // Without a guild this condition is false before the model is asked. The one added after it
    // under the same name has no such test, so it can light the dot for a role without a guild.
    FuncNotices::add("family", [] {
        if (myRole().family_id() == 0) return false;
        return familyControllerModel().isNotice() || familyControllerModel().isAnyFamilySkillCanUpgrade() ||
               familyControllerModel().isNotice2();
    });
    FuncNotices::add("family", [] { return FamilyModel::isNotice3(); });
    // These two model values change outside the handlers above as well, so the dot watches them
    // directly; the watches are tied to this controller.
    ui::watch(this, familyControllerModel().missionReward, refreshRedDot);
    ui::watch(this, familyControllerModel().applyList, refreshRedDot);
}

// --- Opening

void FamilyController::openDepot() {
    // An open depot is neither opened again nor asked for again; otherwise the panel opens first
    // and its contents are requested after it.
    if (depot_.isOpen()) return;
    depot_.open();
    dispatchEvent<EventType::REQUEST_FAMILY_DEPOTINFO>();
}

void FamilyController::gameEnterHandler() {
    // The family id is tested inside the delayed callback, so it is the id held at that moment
    // that counts, not the one at the entering of the game.
    after(1, [this] {
        if (myRole().family_id() == 0) return;
        // Set before the request, so that the reply fills the model without the guild panel
        // popping up at login.
        quiet_ = true;
        requestFamilySelf(std::nullopt);
        send::m_family_job_reward_info_tos();
        send::m_family_skill_list_tos();
        send::m_family_consume_info_tos();
    });
}

void FamilyController::refreshFamily() {
    // Same quiet reply as at login, for callers who want fresh data under whatever is on the
    // screen; tab_ is left as it was.
    quiet_ = true;
    send::m_family_self_tos();
}

void FamilyController::requestFamilySelf(std::optional<int> index) {
    // The reply does not carry the page, so it is kept here until m_family_self_toc() opens the
    // panel with it. No index overwrites an earlier page with none.
    tab_ = index;
    send::m_family_self_tos();
}

void FamilyController::openCloseFamilyView(const OpenCloseRequest& request) {
    // The extra option names the panel meant, "list" or "my". When closing, another value closes
    // nothing.
    const std::string extra = optionsOf<EventType::OPEN_CLOSE_FAMILY_VIEW>(request).extra;
    if (request.closes()) {
        if (extra == "list") list_.close();
        if (extra == "my") panel_.close();
        return;
    }
    // A role without a guild gets the list whatever it asked for. The shop and the own guild's
    // panel are closed before the test for an open list, so they go away even when the list is
    // already there.
    if (myRole().family_id() == 0 || extra == "list") {
        shop_.close();
        panel_.close();
        if (list_.isOpen()) return;
        list_.open(request);
        m_family_list_tos(1);
        return;
    }
    list_.close();
    // Nothing opens here yet: the request goes out, and the panel appears with the reply. With the
    // panel already open, no request is sent.
    if (!panel_.isOpen()) requestFamilySelf(request.index);
}

void FamilyController::openCloseFamilyShopView(const OpenCloseRequest& request) {
    if (request.closes()) return shop_.close();
    // The shop belongs to the own guild, so a role without one is shown the list of guilds in its
    // place.
    if (myRole().family_id() == 0) {
        if (!list_.isOpen()) list_.open(request);
        return;
    }
    if (!shop_.isOpen()) shop_.open(request);
}

void FamilyController::m_family_self_toc(const moxproto::m_family_self_toc& reply) {
    if (reply.succ()) {
        familyControllerModel().updateFamilyInfo(reply);
        refreshRedDot();
        // A quiet request uses up its flag here and leaves the panels alone; the next successful
        // reply may open the panel again. An already open panel is not reopened and gets its data
        // from the model and the event.
        if (quiet_) {
            quiet_ = false;
        } else if (!panel_.isOpen()) {
            panel_.open({.index = tab_});
        }
        // Sent after the model's update and the panel's opening, so that listeners find the new
        // data in place.
        dispatchEvent<EventType::M_FAMILY_SELF_TOC>(reply);
    }
    const auto& family = reply.family_info();
    // A "※" in the guild's name asks for a new one, and the dialogue opens just for the guild's
    // owner, known by the role name. A name such as "A※1" triggers it, "A1" does not. The test on
    // isOpen() keeps repeated replies from opening it twice.
    if (family.family_name().find("※") != std::string::npos && family.owner_role_name() == myRole().role_name() &&
        !rename_.isOpen())
        rename_.open();
    if (!reply.succ()) showReason(reply.reason());
}

void FamilyController::m_family_rename_toc(const moxproto::m_family_rename_toc& reply) {
    // On a refusal the dialogue stays open, so the player can try another name.
    if (!reply.succ()) return showReason(reply.reason());
    rename_.close();
}

void FamilyController::joined(const FamilyRecord& family) {
    // Must come first: openPanel() below ends in openCloseFamilyView(), which would show the guild
    // list again if the role's family id were still 0.
    setOwnFamily(family.family_id(), family.family_name());
    closeFamilyView("list");
    openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW);
    dispatchEvent<EventType::FAMILY_ID_CHANGE_HANDLER>();
    refreshRedDot();
    // On the opening day a new member may hand out the guild's red packets.
    const int64_t openingDayEnds = GameUtil::getEndTimeByDays(1) - 1;
    if (gameGlobal().serverTime < openingDayEnds) openPanel(EventType::OPEN_CLOSE_HONGBAO_PLAY_VIEW);
}
