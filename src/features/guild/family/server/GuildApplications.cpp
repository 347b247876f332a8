// The applications to a guild and the invitations into one.

#include <algorithm>

#include "config/codes/GuildTitles.h"
#include "devserver/domains/Chat.h"
#include "devserver/domains/Roles.h"
#include "features/guild/family/server/Guilds.h"

namespace devserver {
// --- Applications and invitations

void Guilds::agreeApplicant(Player& player, const moxproto::m_family_agree_f_tos& request) {
    using Reply = moxproto::m_family_agree_f_toc;
    auto* guild = guildOf(player);
    // Titles are numbered from the top down, so a greater number means a lower rank: this test
    // turns away whoever ranks below deputy. The same comparison guards the other officer actions
    // here, with the elder's title as the limit where elders may act too.
    if (!guild || titleOf(*guild, player) > FAMILY_TITLE_DEPUTY)
        return refuseGuildRequest<Reply>(player, "您没有权限审批申请");
    Player* applicant = server().findPlayer(request.role_id());
    const bool applied = std::any_of(guild->request_list().begin(), guild->request_list().end(),
                                     [&](const auto& each) { return each.role_id() == request.role_id(); });
    // Both must hold: the server finds the role, and its application is still in the guild's list.
    // An application that was already refused is no longer listed, so it ends here.
    if (!applicant || !applied) return refuseGuildRequest<Reply>(player, "该申请已失效");
    if (guildOf(*applicant)) {
        // The applicant may have entered another guild since applying. The stale entry is dropped
        // before the refusal, so a second try is answered as an expired application.
        eraseApplicant(*guild, applicant->id);
        return refuseGuildRequest<Reply>(player, "对方已加入其他帮派");
    }
    // A full guild refuses without erasing the application, so it can still be approved once a
    // place is free.
    if (guild->members_size() >= memberLimit(guild->level())) return refuseGuildRequest<Reply>(player, "帮派人数已满");
    Reply reply;
    reply.set_succ(true);
    reply.set_role_id(request.role_id());
    player.send(reply);
    join(*guild, *applicant);
    moxproto::m_family_agree_toc joined;
    // The officer's answer above is the `_f_` message; the applicant gets this other type. It is
    // filled after `join`, so the guild record he receives already reflects his entry.
    joined.set_succ(true);
    joined.set_return_self(true);
    *joined.mutable_family_info() = current(*guild);
    applicant->send(joined);
}

void Guilds::refuseApplicant(Player& player, const moxproto::m_family_refuse_f_tos& request) {
    using Reply = moxproto::m_family_refuse_f_toc;
    auto* guild = guildOf(player);
    if (!guild || titleOf(*guild, player) > FAMILY_TITLE_DEPUTY)
        return refuseGuildRequest<Reply>(player, "您没有权限审批申请");
    // `eraseApplicant` is both the check and the removal: it reports whether there was an entry to
    // remove, so refusing the same applicant twice fails the second time.
    if (!eraseApplicant(*guild, request.role_id())) return refuseGuildRequest<Reply>(player, "该申请已失效");
    Reply reply;
    reply.set_succ(true);
    reply.set_return_self(true);
    reply.set_role_id(request.role_id());
    player.send(reply);
    // The refusal stands whether or not the applicant is found. Both sides get the same message
    // type: the officer's copy has `return_self` and the role's id, the applicant's has the
    // guild's id and name instead.
    if (Player* applicant = server().findPlayer(request.role_id())) {
        Reply news;
        news.set_succ(true);
        news.set_family_id(guild->family_id());
        news.set_family_name(guild->family_name());
        applicant->send(news);
    }
}

void Guilds::autoAgree(Player& player, const moxproto::m_family_auto_agree_tos& request) {
    using Reply = moxproto::m_family_auto_agree_toc;
    auto* guild = guildOf(player);
    if (!guild || titleOf(*guild, player) > FAMILY_TITLE_DEPUTY)
        return refuseGuildRequest<Reply>(player, "您没有权限进行此操作");
    // Exactly 1 switches it on, and whatever else is sent, such as 2 or -1, is stored as 0. The
    // reply reads the stored value back, not the one requested.
    guild->set_is_auto_agree(request.is_auto_agree() == 1 ? 1 : 0);
    Reply reply;
    reply.set_succ(true);
    reply.set_is_auto_agree(guild->is_auto_agree());
    player.send(reply);
}

void Guilds::joinSetting(Player& player, const moxproto::m_family_change_request_tos& request) {
    using Reply = moxproto::m_family_change_request_toc;
    auto* guild = guildOf(player);
    if (!guild || titleOf(*guild, player) > FAMILY_TITLE_DEPUTY)
        return refuseGuildRequest<Reply>(player, "您没有权限进行此操作");
    // Out-of-range conditions are raised to the lowest sensible value instead of refused: a level
    // of 0 becomes 1, and a combat power of -50 becomes 0. The reply carries the stored values, so
    // the officer sees what really applies.
    guild->set_join_level(std::max(1, request.join_level()));
    guild->set_join_combat_power(std::max<int64_t>(0, request.join_combat_power()));
    Reply reply;
    reply.set_succ(true);
    reply.set_join_level(guild->join_level());
    reply.set_join_combat_power(guild->join_combat_power());
    player.send(reply);
}

void Guilds::invite(Player& player, const moxproto::m_family_invite_tos& request) {
    using Reply = moxproto::m_family_invite_toc;
    // Refusals go out as the invitation's own reply with a reason, marked `return_self` so that
    // they differ from the news sent to an invited role.
    const auto refused = [&](const std::string& reason) {
        Reply reply;
        reply.set_return_self(true);
        reply.set_reason(reason);
        player.send(reply);
    };
    auto* guild = guildOf(player);
    if (!guild || titleOf(*guild, player) > FAMILY_TITLE_ELDER) return refused("您没有权限邀请");
    Player* invited = server().findPlayerByName(request.role_name());
    if (!invited || !server().isInGame(*invited)) return refused("对方不在线");
    if (guildOf(*invited)) return refused("已有帮派");
    // There is one open invitation for each role, keyed by the invited. A later one replaces it,
    // even from another guild: invited by guild 7 and then by guild 9, he can accept only 9.
    invitations_[invited->id] = guild->family_id();
    Reply news;
    news.set_succ(true);
    news.set_role_name(Roles::of(player).base().role_name());
    news.set_family_id(guild->family_id());
    news.set_family_name(guild->family_name());
    invited->send(news);
    Reply reply;
    reply.set_succ(true);
    reply.set_return_self(true);
    player.send(reply);
}

void Guilds::acceptInvitation(Player& player, const moxproto::m_family_agree_tos& request) {
    using Reply = moxproto::m_family_agree_toc;
    const auto invited = invitations_.find(player.id);
    auto* guild = guildById(request.family_id());
    // The end of the map is tested first, since `invited->second` may not be read there. If the
    // request names a guild other than the recorded one, it is refused and the recorded invitation
    // stays open.
    if (invited == invitations_.end() || invited->second != request.family_id() || !guild)
        return refuseGuildRequest<Reply>(player, "邀请已失效");
    // The invitation is spent before the remaining checks, so a role who has a guild already, or
    // who finds this one full, needs a new invitation to try again.
    invitations_.erase(invited);
    if (guildOf(player)) return refuseGuildRequest<Reply>(player, "已有帮派");
    if (guild->members_size() >= memberLimit(guild->level()))
        return refuseGuildRequest<Reply>(player, "该帮派人数已满");
    join(*guild, player);
    Reply reply;
    reply.set_succ(true);
    reply.set_return_self(true);
    *reply.mutable_family_info() = current(*guild);
    player.send(reply);
    Reply news;
    news.set_succ(true);
    // The newcomer has his full reply already and is skipped; of the others, those of elder rank
    // and above, who are the ones allowed to invite, hear that somebody accepted.
    for (Player* each : membersOf(*guild))
        if (each != &player && titleOf(*guild, *each) <= FAMILY_TITLE_ELDER) each->send(news);
}

void Guilds::declineInvitation(Player& player, const moxproto::m_family_refuse_tos& request) {
    const auto invited = invitations_.find(player.id);
    // A refusal of an invitation that is not on record, or that came from another guild, is
    // ignored without an answer.
    if (invited == invitations_.end() || invited->second != request.family_id()) return;
    // Erased before the guild is looked up, so an invitation from a guild that no longer exists is
    // cleared as well.
    invitations_.erase(invited);
    const auto* guild = guildById(request.family_id());
    if (!guild) return;
    moxproto::m_family_refuse_toc news;
    news.set_role_name(Roles::of(player).base().role_name());
    for (Player* each : membersOf(*guild))
        if (titleOf(*guild, *each) <= FAMILY_TITLE_ELDER) each->send(news);
}

void Guilds::advert(Player& player, const moxproto::m_family_advert_tos&) {
    using Reply = moxproto::m_family_advert_toc;
    auto* guild = guildOf(player);
    // Tested for equality, unlike the other actions: a deputy is turned away here too.
    if (!guild || titleOf(*guild, player) != FAMILY_TITLE_LEADER)
        return refuseGuildRequest<Reply>(player, "只有帮主才能招贤纳士");
    // The world hears it by the game's line of a guild that recruits: its name, highlighted, and the call.
    constexpr int64_t GUILD_RECRUITS = 1;
    domain<Chat>().showOff(GUILD_RECRUITS, {"1", guild->family_name(), ""});
    Reply reply;
    reply.set_succ(true);
    player.send(reply);
}

void Guilds::declareWar(Player& player, const moxproto::m_family_battle_start_tos& request) {
    using Reply = moxproto::m_family_battle_start_toc;
    auto* guild = guildOf(player);
    if (!guild) return refuseGuildRequest<Reply>(player, "您还没有加入帮派");
    if (titleOf(*guild, player) > FAMILY_TITLE_DEPUTY)
        return refuseGuildRequest<Reply>(player, "只有帮主、副帮主才能进行宣战");
    // One's own guild is ruled out before the lookup, which would find it and let the declaration
    // through.
    if (request.family_id() == guild->family_id()) return refuseGuildRequest<Reply>(player, "不能对自己的帮派宣战");
    if (!guildById(request.family_id())) return refuseGuildRequest<Reply>(player, "该帮派不存在");
    // The whole guild is at war with the other, which the guild list shows its members.
    for (Player* each : membersOf(*guild))
        domain<Roles>().change(*each,
                               [&](auto& role) { role.mutable_base()->set_anti_family_id(request.family_id()); });
    // Each member's record holds a single enemy guild, so a new declaration replaces the former
    // one. The other guild's records are not touched here, and only the declarer gets this reply.
    Reply reply;
    reply.set_succ(true);
    player.send(reply);
}

}  // namespace devserver
