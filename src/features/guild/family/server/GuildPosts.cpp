// The posts of a guild's members: appointing, handing the lead on, expelling, leaving, and dismissing the guild.

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "config/codes/GuildTitles.h"
#include "features/guild/family/server/Guilds.h"

namespace devserver {
namespace {

/// How many members may hold each post below the leader's (one leader, the deputy, the elders, the elites); the
/// members' own post has room for all.
constexpr std::pair<int32_t, int> SEATS[] = {
    {FAMILY_TITLE_DEPUTY, 1}, {FAMILY_TITLE_ELDER, 2}, {FAMILY_TITLE_ELITE, 4}};
// Indexed by the title code in setTitle, so the order must follow those codes; the empty name
// fills index 0, which titleOf returns for a role outside the guild.
constexpr const char* POST_NAMES[] = {"", "帮主", "副帮主", "长老", "精英", "成员"};

// Counts the members who bear the title now: with two elders the elders' post is full. A title
// without an entry in SEATS is never full.
bool isFull(const moxproto::p_family_info& guild, int32_t title) {
    const auto* seats = std::ranges::find(SEATS, title, &std::pair<int32_t, int>::first);
    if (seats == std::end(SEATS)) return false;
    return std::ranges::count(guild.members(), title, &moxproto::p_family_member::title) >= seats->second;
}

}  // namespace

void Guilds::dismiss(Player& player, const moxproto::m_family_dismiss_tos&) {
    using Reply = moxproto::m_family_dismiss_toc;
    auto* guild = guildOf(player);
    if (!guild || titleOf(*guild, player) != FAMILY_TITLE_LEADER)
        return refuseGuildRequest<Reply>(player, "只有帮主才能解散帮派");
    // The list is taken before the loop because removeMember shrinks the guild's own member list
    // while the loop runs.
    const auto members = membersOf(*guild);
    // The record lies with the player whose id is the guild's id, who need not be the leader once
    // setOwner has handed the lead on.
    Player& holder = *server().findPlayer(guild->family_id());
    for (Player* each : members) {
        removeMember(*guild, *each);
        // The leader gets the dismissal reply at the end instead of a leave message.
        if (each == &player) continue;
        moxproto::m_family_leave_toc left;
        left.set_succ(true);
        left.set_role_id(each->id);
        each->send(left);
    }
    // Copied before the Clear below, since guild points into that same record and its id would
    // read zero afterwards.
    const int64_t id = guild->family_id();
    // A cleared record has family_id 0, which guildById, guildOf and allGuilds take to mean that
    // there is no guild.
    holder.saved<moxproto::p_family_info>(RECORD).Clear();
    logs_.erase(id);
    statueLogs_.erase(id);
    activeOlderSkills_.erase(id);
    std::erase_if(invitations_, [id](const auto& invitation) { return invitation.second == id; });
    // Emitted after the guild's record, logs, skills and invitations are gone, so listeners have
    // only the id to work with.
    dissolved.emit(id);
    Reply reply;
    reply.set_succ(true);
    player.send(reply);
}

void Guilds::setTitle(Player& player, const moxproto::m_family_set_title_tos& request) {
    using Reply = moxproto::m_family_set_title_toc;
    auto* guild = guildOf(player);
    auto* member = guild ? memberIn(*guild, request.role_id()) : nullptr;
    // A lower title code means a higher post, and 0 means that the player has none.
    const int32_t mine = guild ? titleOf(*guild, player) : 0;
    if (!member || request.title() <= FAMILY_TITLE_LEADER || request.title() > FAMILY_TITLE_MEMBER)
        return refuseGuildRequest<Reply>(player, "任命失败");
    // Both the member's present post and the new one must lie strictly below the player's own. An
    // elder may thus move someone between elite and member, but can touch neither another elder
    // nor the deputy.
    if (mine == 0 || mine >= member->title() || mine >= request.title() ||
        (request.title() == FAMILY_TITLE_DEPUTY && mine != FAMILY_TITLE_LEADER) || mine > FAMILY_TITLE_ELDER)
        return refuseGuildRequest<Reply>(player, "您没有权限进行此操作");
    // Tested before the seats, because the member fills one himself: naming one of two elders an
    // elder again would otherwise be answered with a full post.
    if (member->title() == request.title()) return refuseGuildRequest<Reply>(player, "该成员已是此职位");
    if (isFull(*guild, request.title()))
        return refuseGuildRequest<Reply>(player, fmt::format("{}人数已满", POST_NAMES[request.title()]));
    member->set_title(request.title());
    note(*guild, FAMILY_NOTE_APPOINTED, member->role_name(), {0, request.title(), mine});
    Reply reply;
    reply.set_succ(true);
    reply.set_role_id(request.role_id());
    reply.set_title(request.title());
    tellMembers(*guild, reply);
}

// Only the post and the owner fields move. The guild keeps its id, and its record stays with the
// player who holds it.
void Guilds::setOwner(Player& player, const moxproto::m_family_set_owner_tos& request) {
    using Reply = moxproto::m_family_set_owner_toc;
    auto* guild = guildOf(player);
    auto* member = guild ? memberIn(*guild, request.role_id()) : nullptr;
    // A null member also covers a null guild, so titleOf is reached only with a guild to read.
    if (!member || titleOf(*guild, player) != FAMILY_TITLE_LEADER || member->role_id() == player.id)
        return refuseGuildRequest<Reply>(player, "转让帮主失败");
    member->set_title(FAMILY_TITLE_LEADER);
    // The former leader becomes a plain member, whose post has no seat limit, so the handover
    // cannot fail for want of room.
    memberIn(*guild, player.id)->set_title(FAMILY_TITLE_MEMBER);
    guild->set_owner_role_id(member->role_id());
    guild->set_owner_role_name(member->role_name());
    Reply reply;
    reply.set_succ(true);
    reply.set_role_id(request.role_id());
    tellMembers(*guild, reply);
}

void Guilds::fire(Player& player, const moxproto::m_family_fire_tos& request) {
    using Reply = moxproto::m_family_fire_toc;
    auto* guild = guildOf(player);
    auto* member = guild ? memberIn(*guild, request.role_id()) : nullptr;
    Player* fired = server().findPlayer(request.role_id());
    // The leader and the deputy may expel, but neither of them can be expelled: a deputy has to be
    // given a lower post first.
    if (!member || !fired || titleOf(*guild, player) > FAMILY_TITLE_DEPUTY || member->title() <= FAMILY_TITLE_DEPUTY)
        return refuseGuildRequest<Reply>(player, "您没有权限开除该成员");
    // The note and the message come before removeMember, which erases the entry that member points
    // to. The expelled player is still listed here and so hears the message too.
    note(*guild, FAMILY_NOTE_EXPELLED, member->role_name(), {titleOf(*guild, player)});
    Reply reply;
    reply.set_succ(true);
    reply.set_role_id(request.role_id());
    tellMembers(*guild, reply);
    removeMember(*guild, *fired);
    moxproto::m_family_leave_toc left;
    left.set_succ(true);
    left.set_role_id(fired->id);
    fired->send(left);
}

void Guilds::leave(Player& player, const moxproto::m_family_leave_tos&) {
    using Reply = moxproto::m_family_leave_toc;
    auto* guild = guildOf(player);
    if (!guild) return refuseGuildRequest<Reply>(player, "您还没有加入帮派");
    if (titleOf(*guild, player) == FAMILY_TITLE_LEADER)
        return refuseGuildRequest<Reply>(player, "帮主不能退出帮派，请先转让帮主或解散帮派");
    Reply reply;
    reply.set_succ(true);
    reply.set_role_id(player.id);
    // Sent while the player is still on the member list, since this is also his own answer.
    tellMembers(*guild, reply);
    note(*guild, FAMILY_NOTE_LEFT, player.name);
    removeMember(*guild, player);
}

}  // namespace devserver
