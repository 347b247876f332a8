/*
 * Joins the client's social events to the server's messages, in both directions. Requests raised
 * as events go out as protobuf messages; replies go into SocialModel, which signals the views, or
 * lead to a tip or a question. init() makes these connections and ends by registering the requests
 * for the friend list and the team. A look-up takes two steps: lookUp() notes whose panel should
 * open, and the handler of the reply takes up that note.
 */
#include "game/social/SocialController.h"

#include "game/items/GoodsModel.h"
#include "game/items/SuitModel.h"
#include "game/role/RoleModel.h"
#include "game/social/OtherRoleView.h"
#include "game/social/SocialModel.h"
#include "game/social/TeamView.h"
#include "proto/friend.send.h"
#include "proto/role_lookup.pb.h"
#include "proto/role_lookup.send.h"
#include "proto/team.pb.h"
#include "proto/team.send.h"
#include "runtime/Helper.h"
#include "runtime/WorldEntry.h"
#include "runtime/net/ProtoManager.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelOpener.h"

FEATURE_ENTRY(SocialController)

namespace {

SocialModel& model() {
    return SocialModel::getInstance();
}

/// A request about another role, which the server finds by id or, for 0, by name.
template <class Request>
void sendAbout(const OtherRole& role) {
    // Fits a message that has both `roleid` and `rolename`. The id and the name are sent together,
    // and neither is checked here.
    Request request;
    request.set_roleid(role.role_id);
    request.set_rolename(role.role_name);
    ProtoManager::send(request);
}

// The text shows only when Helper::errorHandler returns true for the reply. It is moved into the
// handler, which outlives this call.
template <class Reply>
void tipOnSuccess(Markup text) {
    ProtoManager::addListenServer<Reply>(&SocialController::getInstance(),
                                         [text = std::move(text)](const Reply& reply) {
                                             if (Helper::errorHandler(reply)) ui::showTip(text);
                                         });
}

/// Another role invites the player to his team: agreeing applies to it, which joins it at once.
void answerInvitation(const moxproto::m_team_invited_toc& invitation) {
    // The team's id is copied into the callback, since the player may answer long after the
    // message has been handled. The player's own id is read only when he agrees.
    ui::confirm(HtmlUtil::fill("%s邀请你加入队伍，是否同意？", {invitation.inviter_name()}),
                [team = invitation.team_id()] {
                    dispatchEvent<EventType::REQUEST_TEAM_APPLY>(
                        TeamApplication{.role_id = team, .apply_id = myRole().role_id()});
                });
}

}  // namespace

// Defined here so that the header need not know the views; it only declares the name.
struct SocialController::Panels {
    PanelOpener<OtherRoleView> otherRole;
    PanelOpener<TeamView> team;
};

// The constructor and destructor stand below Panels because the unique_ptr needs the complete type
// to destroy it.
SocialController::SocialController() = default;
SocialController::~SocialController() = default;

void SocialController::init() {
    // Made only when missing, so a repeated init() keeps the same openers.
    if (!panels_) panels_ = std::make_unique<Panels>();
    panels_->otherRole.opensOn(events::OPEN_CLOSE_OTHER_ROLE_VIEW, {.whenOpen = WhenOpen::Rebuild});
    panels_->team.opensOn(EventType::OPEN_CLOSE_TEAM_VIEW, {.whenOpen = WhenOpen::Rebuild});
    onMessage<moxproto::m_team_list_toc>([](const auto& reply) { model().setTeamOffers(reply); });
    tipOnSuccess<moxproto::m_team_leave_toc>("已退出队伍");
    listen<EventType::REQUEST_LOOKUP_PLAYER>([this](const OtherRole& role) { lookUp(role); });
    onMessage<moxproto::m_role_lookup_toc>([this](const moxproto::m_role_lookup_toc& reply) {
        // The answer has to be stored before the panel opens, as OtherRoleView::build() reads it
        // from the model at once.
        model().setLookedUp(reply);
        // The tips of its pieces, as a piece shown in the chat, read its class and its suits from what it wears.
        GoodsList worn;
        for (const auto& goods : reply.equips()) worn.push_back(GoodsModel::createWithPGoods(goods));
        SuitModel::getInstance().setOtherRole(reply.category(), std::move(worn));
        // The exchange clears the note, so one look-up opens the panel at most once: with 7 noted,
        // a reply for 7 opens it, and a second reply for 7 finds 0. The test against 0 keeps a
        // reply with role id 0 from matching an empty note.
        if (std::exchange(opensOnAnswer_, 0) == reply.role_id() && reply.role_id() != 0)
            openPanel(events::OPEN_CLOSE_OTHER_ROLE_VIEW);
    });
    onMessage<moxproto::m_friend_list_toc>([](const moxproto::m_friend_list_toc& reply) {
        // Stored first, so that listeners to the event below find the model already current.
        model().setFriendList(reply);
        dispatchEvent<EventType::M_FRIEND_LIST_TOC>(reply);
    });
    onMessage<moxproto::m_team_info_toc>([](const auto& reply) { model().setTeamInfo(reply); });
    tipOnSuccess<moxproto::m_friend_add_toc>("好友申请已发送");
    tipOnSuccess<moxproto::m_friend_black_toc>("已加入黑名单");
    tipOnSuccess<moxproto::m_friend_delete_toc>("已移除");
    tipOnSuccess<moxproto::m_team_invite_toc>("组队邀请已发送");
    onMessage<moxproto::m_team_invited_toc>(answerInvitation);
    // A server that takes the role in at once tells it its team before the answer; one that asks the leader first
    // has only sent the application on.
    ProtoManager::addListenServer<moxproto::m_team_apply_toc>(this, [](const moxproto::m_team_apply_toc& reply) {
        if (Helper::errorHandler(reply))
            ui::showTip(myRole().team_id() > 0 ? Markup("已加入队伍") : Markup("入队申请已发送"));
    });
    // The result is dropped on purpose of flow: unlike the replies above, a success shows no tip
    // here.
    onMessage<moxproto::m_team_create_toc>([](const auto& reply) { Helper::errorHandler(reply); });

    listen<EventType::REQUEST_ADD_FRIEND>(sendAbout<moxproto::m_friend_add_tos>);
    listen<EventType::REQUEST_ADD_BLACK>(sendAbout<moxproto::m_friend_black_tos>);
    listen<EventType::REQUEST_DELETE_FRIEND>(deleteFriend);
    // The leader's id that the event carries is not passed on; the request goes out without
    // arguments.
    listen<EventType::REQUEST_TEAM_CREATE>([] { send::m_team_create_tos(); });
    listen<EventType::REQUEST_TEAM_INVITE>(inviteToTeam);
    listen<EventType::REQUEST_TEAM_APPLY>(applyToTeam);
    // These come last so that the handlers of both replies are in place before the requests can be
    // sent.
    WorldEntry::ask(*this, {"m_friend_list_tos", m_friend_list_tos});
    WorldEntry::ask(*this, {"m_team_info_tos", m_team_info_tos});
}

void SocialController::m_friend_list_tos() {
    send::m_friend_list_tos();
}

void SocialController::m_team_info_tos() {
    send::m_team_info_tos();
}

// Goes by id alone, unlike befriending and blocking, so the event must carry the id; a name by
// itself does not reach the server.
void SocialController::deleteFriend(const OtherRole& role) {
    moxproto::m_friend_delete_tos request;
    request.set_roleid(role.role_id);
    ProtoManager::send(request);
}

// Only the invited role is sent; the invitation's `team_id` stays behind.
void SocialController::inviteToTeam(const TeamInvitation& invitation) {
    moxproto::m_team_invite_tos request;
    request.set_role_id(invitation.role_id);
    ProtoManager::send(request);
}

// Passes all three fields on unchanged. `op_type` is 1 unless the asker sets another.
void SocialController::applyToTeam(const TeamApplication& application) {
    moxproto::m_team_apply_tos request;
    request.set_op_type(application.op_type);
    request.set_role_id(application.role_id);
    request.set_apply_id(application.apply_id);
    ProtoManager::send(request);
}

void SocialController::lookUp(const OtherRole& role) {
    // A role known only by name has id 0 and is not looked up; a note from an earlier look-up then
    // stays as it was.
    if (role.role_id == 0) return;
    // Written before the request goes out, so the reply finds it. There is one note for all
    // look-ups: asking for 7 and then for 9 leaves 9, and asking for details only leaves 0.
    opensOnAnswer_ = role.isNotOpenRolePanel ? 0 : role.role_id;
    send::m_role_lookup_tos(role.role_id);
}
