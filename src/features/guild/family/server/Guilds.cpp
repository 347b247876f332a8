/*
 * Keeps each guild as a record in the saved data of the player who founded it: the guild's id is
 * that player's id, and every member carries it in a counter. A request goes from the asking
 * player through guildOf to the record, is checked against post and limits, changes the record in
 * place and is told to those concerned. join and removeMember change the member list, the counter
 * and the role's family fields together, so that the three agree. A record whose family_id is zero
 * counts as no guild. init connects the handlers, so it has to run before requests can be served.
 */
#include "features/guild/family/server/Guilds.h"

#include <algorithm>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/codes/GuildTitles.h"
#include "config/derived/Guild.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "tables/misc_config.h"

namespace devserver {
namespace {

// The floor both for founding a guild and for applying to one; a guild's own join level can only
// raise it.
constexpr int LEAST_LEVEL = 45;
/// The guild's call item, and its type in the call.
constexpr int64_t GUILD_CALL_ITEM = 30100001;
constexpr int GUILD_CALL = 2;
constexpr const char* LAST_LOGIN = "family.lastLogin";
constexpr const char* PAID_IN = "recharge.money";

// Changes the list alone and leaves cur_members to the caller. Pointers obtained from memberIn
// must not be used after it.
void eraseMember(moxproto::p_family_info& guild, int64_t roleId) {
    auto& members = *guild.mutable_members();
    members.erase(std::remove_if(members.begin(), members.end(), [&](const auto& m) { return m.role_id() == roleId; }),
                  members.end());
}

/// One of the guild's notices, changed by the leader, a deputy or an elder and told to every member.
template <class Reply>
void changeNotice(Guilds& guilds, Player& player, const std::string& content,
                  std::string* (moxproto::p_family_info::*notice)()) {
    // The notice to change is passed as a pointer to the record's mutable accessor, which lets one
    // body serve both the public and the private notice.
    auto* guild = guilds.guildOf(player);
    // Lower title codes are higher posts, so this turns away elites and plain members. Because
    // guildOf has found the player on the member list, titleOf does not return 0 here.
    if (!guild || Guilds::titleOf(*guild, player) > FAMILY_TITLE_ELDER)
        return refuseGuildRequest<Reply>(player, "没有权限修改公告");
    *(guild->*notice)() = content;
    Reply reply;
    reply.set_succ(true);
    reply.set_content(content);
    guilds.tellMembers(*guild, reply);
}

}  // namespace

// The pointer leads into the guild's own list, so a change through it changes the record. It is
// null for a role that is not a member, and no longer valid once a member is erased.
moxproto::p_family_member* Guilds::memberIn(moxproto::p_family_info& guild, int64_t roleId) {
    auto& members = *guild.mutable_members();
    const auto found =
        std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.role_id() == roleId; });
    return found == members.end() ? nullptr : &*found;
}

void Guilds::init() {
    watchEscorts();
    countMissions();
    on(&Guilds::list);
    on(&Guilds::create);
    on(&Guilds::apply);
    on(&Guilds::self);
    on(&Guilds::rename);
    on(&Guilds::publicNotice);
    on(&Guilds::privateNotice);
    on(&Guilds::levelUp);
    on(&Guilds::donate);
    on(&Guilds::exchange);
    on(&Guilds::dismiss);
    on(&Guilds::setTitle);
    on(&Guilds::setOwner);
    on(&Guilds::fire);
    on(&Guilds::leave);
    on(&Guilds::agreeApplicant);
    on(&Guilds::refuseApplicant);
    on(&Guilds::autoAgree);
    on(&Guilds::joinSetting);
    on(&Guilds::invite);
    on(&Guilds::acceptInvitation);
    on(&Guilds::declineInvitation);
    on(&Guilds::advert);
    on(&Guilds::declareWar);
    on(&Guilds::notes);
    on(&Guilds::horn);
    on(&Guilds::skills);
    on(&Guilds::raiseSkill);
    on(&Guilds::activateOlderSkill);
    on(&Guilds::missions);
    on(&Guilds::claimMission);
    on(&Guilds::jobRewards);
    on(&Guilds::claimJobReward);
    on(&Guilds::statue);
    on(&Guilds::sacrifice);
    on(&Guilds::claimStatueReward);
    on(&Guilds::escortInfo);
    on(&Guilds::escort);
    on(&Guilds::raiseToken);
    // call answers 0 when the call went out and an error code otherwise, and that code becomes the
    // result of using the item.
    domain<ItemUse>().setEffectOf(GUILD_CALL_ITEM, [this](const ItemUse::Use& use) { return call(use.player); });
    domain<GameMaster>().add({"guildlevel N", "sets the level of the role's guild, whatever its funds"},
                             [this](Player& player, const GameMaster::Arguments& a) {
                                 // The bounds match the level table, because memberLimit finds no
                                 // row for a level outside it and would then report no room at
                                 // all.
                                 setLevel(player, a.number(1, std::ssize(gameconfig::familyLevels())));
                             });
    // A new day brings new missions and the day's escorts again, which the quest tracker counts, and the sacrifice's
    // counts anew, which an open statue shows.
    againOnNewDay(&Guilds::tellMissions, &Guilds::tellEscort, &Guilds::tellStatue);
    domain<Peers>().guildFounded.connect(*this, [this](Player& leader) {
        // A guild is founded only by a role of a faction, and takes it, so that the roles of that faction may find
        // and join it: a leader of none joins the demons first, and so does one whom an earlier command left in a
        // guild of none.
        if (Roles::of(leader).base().faction_id() == 0)
            domain<Roles>().change(leader,
                                   [](moxproto::p_role_detail& role) { role.mutable_base()->set_faction_id(1); });
        // A leader who is already in a guild gets no second one; at most the faction missing from
        // its record is filled in.
        if (auto* guild = guildOf(leader)) {
            if (guild->faction_id() == 0) guild->set_faction_id(Roles::of(leader).base().faction_id());
            return;
        }
        std::vector<Player*> members;
        // The leader is left out because found joins him by itself, and he would otherwise be
        // listed twice.
        for (Player* each : domain<Peers>().guildOf(leader))
            if (each != &leader) members.push_back(each);
        found(leader, freeGuildName(), members);
    });
}

std::string Guilds::freeGuildName() {
    // The names of the command's guilds, in turn; a founding by hand may take none that a guild bears.
    static constexpr const char* NAMES[] = {"踏雪山庄", "听风阁", "寒江盟", "烬火堂", "霜刃会"};
    const auto taken = [this](const std::string& name) {
        return std::ranges::any_of(allGuilds(), [&](const auto* guild) { return guild->family_name() == name; });
    };
    // The first round offers the bare names and later ones add the round's number: with all five
    // taken, the sixth guild is the first name followed by 2. The search ends because the existing
    // guilds can take only so many names.
    for (int round = 1;; ++round) {
        for (const std::string name : NAMES) {
            std::string numbered = round == 1 ? name : name + text::number(round);
            if (!taken(numbered)) return numbered;
        }
    }
}

// --- What the guild is

int64_t Guilds::memberLimit(int64_t level) {
    const auto& levels = gameconfig::familyLevels();
    // Level 1 is row 0. A level outside the table gives 0, which apply treats as a full guild.
    return level >= 1 && level <= static_cast<int64_t>(levels.size()) ? levels[level - 1].member_limit() : 0;
}

// Removes every application of the role, and tells whether there was one.
bool Guilds::eraseApplicant(moxproto::p_family_info& guild, int64_t roleId) {
    auto& applicants = *guild.mutable_request_list();
    const auto before = applicants.size();
    applicants.erase(std::remove_if(applicants.begin(), applicants.end(),
                                    [&](const auto& each) { return each.role_id() == roleId; }),
                     applicants.end());
    return applicants.size() != before;
}

moxproto::p_family_info* Guilds::guildById(int64_t familyId) {
    Player* holder = familyId ? server().findPlayer(familyId) : nullptr;
    auto* guild = holder ? &holder->saved<moxproto::p_family_info>(RECORD) : nullptr;
    // A player who founded no guild, or whose guild was dismissed, has a record with a zero id, so
    // finding the player is not enough.
    return guild && guild->family_id() != 0 ? guild : nullptr;
}

// The counter alone does not prove membership: the holder must exist, his record must hold a
// guild, and its list must name the player. Callers build on this and use titleOf and memberIn for
// the same player without testing for a missing entry.
moxproto::p_family_info* Guilds::guildOf(Player& player) {
    const int64_t id = valueOr(player.counters, Peers::GUILD);
    Player* holder = id ? server().findPlayer(id) : nullptr;
    if (!holder) return nullptr;
    auto& guild = holder->saved<moxproto::p_family_info>(RECORD);
    if (guild.family_id() == 0 || !memberIn(guild, player.id)) return nullptr;
    return &guild;
}

// Gives the players behind the list, whether in the game or not, and passes over entries whose
// player is not found. The vector is a separate snapshot, so a caller may remove members while
// going through it.
std::vector<Player*> Guilds::membersOf(const moxproto::p_family_info& guild) {
    std::vector<Player*> members;
    for (const auto& member : guild.members())
        if (Player* each = server().findPlayer(member.role_id())) members.push_back(each);
    return members;
}

// Returns 0 for a role that is not a member. As lower codes rank higher, 0 would pass a test such
// as title > FAMILY_TITLE_DEPUTY, so callers have to establish membership first.
int32_t Guilds::titleOf(const moxproto::p_family_info& guild, const Player& player) {
    for (const auto& member : guild.members())
        if (member.role_id() == player.id) return member.title();
    return 0;
}

// No separate index of guilds exists here: each player's saved record is looked at, and those with
// an id are the guilds. The pointers lead into the records themselves.
std::vector<moxproto::p_family_info*> Guilds::allGuilds() {
    std::vector<moxproto::p_family_info*> guilds;
    for (Player* each : server().players()) {
        auto& guild = each->saved<moxproto::p_family_info>(RECORD);
        if (guild.family_id() != 0) guilds.push_back(&guild);
    }
    return guilds;
}

// Takes name, level and contribution from the role as it is now. The title has to be passed in,
// because it is kept only in the guild's list.
moxproto::p_family_member Guilds::memberRecord(Player& player, int32_t title) {
    const auto& role = Roles::of(player);
    moxproto::p_family_member member;
    member.set_role_id(player.id);
    member.set_role_name(role.base().role_name());
    member.set_title(title);
    member.set_online(server().isInGame(player));
    member.set_role_level(role.attr().level());
    member.set_family_contribution(role.attr().family_contribute());
    member.set_last_login_time(valueOr(player.counters, LAST_LOGIN));
    return member;
}

// The stored entries keep the values of the day each member joined, so this refreshes them in a
// copy to be shown, and leaves the record untouched. An entry whose player is not found is shown
// as stored.
moxproto::p_family_info Guilds::current(const moxproto::p_family_info& guild) {
    moxproto::p_family_info shown = guild;
    for (auto& member : *shown.mutable_members())
        if (Player* each = server().findPlayer(member.role_id())) member = memberRecord(*each, member.title());
    shown.set_cur_members(shown.members_size());
    return shown;
}

void Guilds::tellMembers(const moxproto::p_family_info& guild, const google::protobuf::Message& message) {
    for (Player* each : membersOf(guild)) each->send(message);
}

// Unlike membersOf, this drops the members who are out of the game, as well as the one who caused
// the news.
std::vector<Player*> Guilds::othersInGame(const moxproto::p_family_info& guild, const Player& except) {
    std::vector<Player*> others = membersOf(guild);
    std::erase_if(others, [&](const Player* each) { return each == &except || !server().isInGame(*each); });
    return others;
}

void Guilds::tellOthers(const moxproto::p_family_info& guild, const Player& except,
                        const google::protobuf::Message& message) {
    for (Player* each : othersInGame(guild, except)) each->send(message);
}

int Guilds::call(Player& caller) {
    const auto* guild = guildOf(caller);
    if (!guild) return ERR_FAMILY_NOT_JOINED;
    tellOthers(*guild, caller, domain<ItemUse>().callFrom(caller, GUILD_CALL));
    return 0;
}

void Guilds::addContribution(Player& player, int64_t amount) {
    domain<Roles>().change(player, [amount](moxproto::p_role_detail& role) {
        // The floor keeps the contribution from going negative: 30 with an amount of -50 becomes
        // 0.
        role.mutable_attr()->set_family_contribute(std::max<int64_t>(0, role.attr().family_contribute() + amount));
    });
    // The others' member lists show each member's total contribution.
    tellRecordOf(player);
}

// --- Joining and leaving

moxproto::p_family_info& Guilds::found(Player& leader, const std::string& name, const std::vector<Player*>& members) {
    // Whatever guild the leader's record held is wiped, so a caller must first make sure that it
    // holds none; create refuses for this reason.
    auto& guild = leader.saved<moxproto::p_family_info>(RECORD);
    guild.Clear();
    guild.set_family_id(leader.id);
    guild.set_family_name(name);
    guild.set_level(1);
    // Copied once at founding; later changes to the leader's faction do not reach the guild
    // through this line.
    guild.set_faction_id(Roles::of(leader).base().faction_id());
    guild.set_owner_role_id(leader.id);
    guild.set_owner_role_name(Roles::of(leader).base().role_name());
    guild.set_join_level(1);
    join(guild, leader);
    // join enters everyone as a plain member, so the leader's title can be set only after it.
    memberIn(guild, leader.id)->set_title(FAMILY_TITLE_LEADER);
    // Posts are given in the order of the vector: of five members, the first three become deputy,
    // elder and elite, and the other two plain members.
    constexpr int32_t TITLES[] = {FAMILY_TITLE_DEPUTY, FAMILY_TITLE_ELDER, FAMILY_TITLE_ELITE};
    constexpr int64_t HOUR = 3600;
    // The hours are staggered by position, so the first such member was last seen one hour ago and
    // the third three hours ago.
    for (size_t i = 0; i < members.size(); ++i) {
        // A ready-made member that has never played was last seen a while ago.
        if (valueOr(members[i]->counters, LAST_LOGIN) == 0)
            members[i]->counters[LAST_LOGIN] = now() - HOUR * static_cast<int64_t>(i + 1);
        join(guild, *members[i]);
        memberIn(guild, members[i]->id)->set_title(i < std::size(TITLES) ? TITLES[i] : FAMILY_TITLE_MEMBER);
    }
    return guild;
}

// Checks neither the member limit nor whether the player already has a guild; that is up to the
// caller.
void Guilds::join(moxproto::p_family_info& guild, Player& player) {
    player.counters[Peers::GUILD] = guild.family_id();
    // The application has served its purpose, and left in place it would go on showing a member
    // among the applicants.
    eraseApplicant(guild, player.id);
    *guild.add_members() = memberRecord(player, FAMILY_TITLE_MEMBER);
    note(guild, FAMILY_NOTE_JOINED, player.name);
    guild.set_cur_members(guild.members_size());
    const std::string name = guild.family_name();
    const int64_t id = guild.family_id();
    // The role carries its own copy of the guild's id and name, which has to follow the counter
    // and the member list.
    domain<Roles>().change(player, [&](moxproto::p_role_detail& role) {
        role.mutable_base()->set_family_id(id);
        role.mutable_base()->set_family_name(name);
    });
    moxproto::m_family_member_join_toc news;
    *news.mutable_member() = memberRecord(player, FAMILY_TITLE_MEMBER);
    tellOthers(guild, player, news);
    tellMissions(player);
    // Emitted last, so that listeners find the list, the counter and the role already in
    // agreement.
    membershipChanged.emit(player);
}

// Undoes what join set, but writes no note and sends no message to the guild: fire and leave do
// that beforehand, while the player is still listed. The owner fields are not touched either,
// which is why leave turns the leader away.
void Guilds::removeMember(moxproto::p_family_info& guild, Player& player) {
    eraseMember(guild, player.id);
    guild.set_cur_members(guild.members_size());
    player.counters[Peers::GUILD] = 0;
    domain<Roles>().change(player, [](moxproto::p_role_detail& role) {
        role.mutable_base()->set_family_id(0);
        role.mutable_base()->set_family_name("");
    });
    membershipChanged.emit(player);
}

void Guilds::onEnterGame(Player& player) {
    if (const auto* guild = guildOf(player)) {
        const int64_t id = guild->family_id();
        const std::string name = guild->family_name();
        // The guild's record decides: a role whose copy of the id differs from it is brought into
        // line on entering.
        if (Roles::of(player).base().family_id() != id) {
            domain<Roles>().change(player, [&](moxproto::p_role_detail& role) {
                role.mutable_base()->set_family_id(id);
                role.mutable_base()->set_family_name(name);
            });
        }
        tellMissions(player);
    }
    // Outside the condition, so the escort state goes out to players without a guild too.
    tellEscort(player);
    tellRecordOf(player);
}

void Guilds::onLogout(Player& player) {
    // Set before the others are told, so that the record they receive carries the new time.
    player.counters[LAST_LOGIN] = now();
    tellRecordOf(player);
}

void Guilds::tellRecordOf(Player& player) {
    auto* guild = guildOf(player);
    if (!guild) return;
    moxproto::m_family_update_member_toc news;
    *news.mutable_member() = memberRecord(player, titleOf(*guild, player));
    tellOthers(*guild, player, news);
}

// --- The list and founding

void Guilds::ensureSampleGuilds(Player& asking) {
    // As long as any guild exists nothing is made, so repeated requests for the list do not add
    // further samples.
    if (!allGuilds().empty()) return;
    Peers& peers = domain<Peers>();
    // A role of no faction has 0 here, which becomes 1, so the sample guilds always get a faction.
    const int faction = std::max(1, Roles::of(asking).base().faction_id());
    // The two samples show both ways of joining: this one takes applicants at once, while the
    // other leaves them waiting for an answer. Its single extra member becomes the deputy.
    auto& open =
        found(peers.peer(asking, Peers::Part::Rival), "霜原烬社", {&peers.peer(asking, Peers::Part::TeamMate)});
    open.set_is_auto_agree(1);
    // Replaces the faction that found took from the sample's own leader.
    open.set_faction_id(faction);
    open.set_level(3);
    auto& reviewed = found(peers.peer(asking, Peers::Part::FlowerGiver), "寒山书院");
    reviewed.set_faction_id(faction);
    reviewed.set_private_notice("每晚八点帮派运镖，准时集合。");
}

void Guilds::list(Player& player, const moxproto::m_family_list_tos& request) {
    ensureSampleGuilds(player);
    const auto guilds = allGuilds();
    // The lower bound keeps a request for 0 per page from dividing by zero below, and the upper
    // one limits the size of the reply.
    const int perPage = std::clamp(request.num_per_page(), 1, 100);
    // Rounds up: 45 guilds at 20 per page give (45 + 19) / 20 = 3 pages. With no guilds there is
    // still one page for the clamp.
    const int pages = std::max<int>(1, (static_cast<int>(guilds.size()) + perPage - 1) / perPage);
    const int page = std::clamp(request.page_id(), 1, pages);
    moxproto::m_family_list_toc reply;
    reply.set_page_id(page);
    reply.set_total_page(pages);
    for (size_t i = static_cast<size_t>(page - 1) * perPage;
         i < guilds.size() && i < static_cast<size_t>(page) * perPage; ++i) {
        const auto& guild = *guilds[i];
        auto& entry = *reply.add_family_list();
        entry.set_id(guild.family_id());
        entry.set_name(guild.family_name());
        entry.set_level(guild.level());
        entry.set_cur_members(guild.members_size());
        entry.set_owner_role_name(guild.owner_role_name());
        entry.set_faction_id(guild.faction_id());
        const bool applied = std::any_of(guild.request_list().begin(), guild.request_list().end(),
                                         [&](const auto& each) { return each.role_id() == player.id; });
        // The flags form a list of their own, matched to the guilds by position, so exactly one is
        // added for each entry.
        reply.add_has_request(applied);
    }
    player.send(reply);
}

void Guilds::create(Player& player, const moxproto::m_family_create_tos& request) {
    using Reply = moxproto::m_family_create_toc;
    if (guildOf(player)) return refuseGuildRequest<Reply>(player, "已有帮派");
    if (Roles::of(player).attr().level() < LEAST_LEVEL) return refuseGuildRequest<Reply>(player, "等级不足45级");
    const auto limit = gameconfig::misc_config().find("family_create_recharge_limit");
    // Without the configured limit the requirement is 0, and founding asks for no payment.
    const int64_t yuan = limit ? limit->value().asInt() : 0;
    if (valueOr(player.counters, PAID_IN) < yuan)
        return refuseGuildRequest<Reply>(player, "创建帮派需要真实充值" + std::to_string(yuan) + "元");
    if (request.family_name().empty()) return refuseGuildRequest<Reply>(player, "帮派名称不能为空");
    // The record of a guild that the role founded and handed on stays with the role while that guild lasts.
    if (player.saved<moxproto::p_family_info>(RECORD).family_id() != 0)
        return refuseGuildRequest<Reply>(player, "您创建的帮派仍在，不能再创建帮派");
    for (const auto* guild : allGuilds())
        if (guild->family_name() == request.family_name()) return refuseGuildRequest<Reply>(player, "帮派名已存在");
    // Comes after every check, since found clears the player's record before filling it.
    auto& guild = found(player, request.family_name());
    Reply reply;
    reply.set_succ(true);
    *reply.mutable_family_info() = current(guild);
    player.send(reply);
}

void Guilds::apply(Player& player, const moxproto::m_family_request_tos& request) {
    using Reply = moxproto::m_family_request_toc;
    auto* guild = guildById(request.family_id());
    if (!guild) return refuseGuildRequest<Reply>(player, "帮派不存在");
    if (guildOf(player)) return refuseGuildRequest<Reply>(player, "已有帮派");
    const auto& role = Roles::of(player);
    // The stricter of the two levels counts: a guild asking for level 1 still needs 45, and one
    // asking for 60 needs 60.
    if (role.attr().level() < std::max(LEAST_LEVEL, guild->join_level()))
        return refuseGuildRequest<Reply>(player, "等级不足");
    if (role.attr().combat_power() < guild->join_combat_power()) return refuseGuildRequest<Reply>(player, "战斗力不足");
    // Tested before the two ways part, so a full guild accepts no waiting applications either.
    if (guild->members_size() >= memberLimit(guild->level()))
        return refuseGuildRequest<Reply>(player, "该帮派人数已满");
    // The applicant becomes a member at once and gets the message of an accepted application,
    // guild included, in place of the plain reply.
    if (guild->is_auto_agree() == 1) {
        join(*guild, player);
        moxproto::m_family_agree_toc joined;
        joined.set_succ(true);
        joined.set_return_self(true);
        *joined.mutable_family_info() = current(*guild);
        return player.send(joined);
    }
    moxproto::p_family_request applicant;
    applicant.set_role_id(player.id);
    applicant.set_role_name(role.base().role_name());
    applicant.set_level(role.attr().level());
    applicant.set_combat_power(role.attr().combat_power());
    // A repeated application replaces the earlier one, with the role's present level and power,
    // instead of standing beside it.
    eraseApplicant(*guild, player.id);
    *guild->add_request_list() = applicant;
    Reply reply;
    reply.set_succ(true);
    reply.set_return_self(true);
    reply.set_family_id(guild->family_id());
    player.send(reply);
    // The same message type carries two meanings: the applicant's copy has return_self set, while
    // the members' copy holds the application itself.
    Reply news;
    news.set_succ(true);
    *news.mutable_request() = applicant;
    news.set_family_id(guild->family_id());
    tellMembers(*guild, news);
}

void Guilds::self(Player& player, const moxproto::m_family_self_tos&) {
    moxproto::m_family_self_toc reply;
    auto* guild = guildOf(player);
    if (!guild) {
        // Having no guild is an ordinary answer here, sent with succ false and a reason.
        reply.set_succ(false);
        reply.set_reason("您还没有加入帮派");
        return player.send(reply);
    }
    reply.set_succ(true);
    *reply.mutable_family_info() = current(*guild);
    player.send(reply);
}

// --- The leader's and officers' acts

void Guilds::rename(Player& player, const moxproto::m_family_rename_tos& request) {
    using Reply = moxproto::m_family_rename_toc;
    auto* guild = guildOf(player);
    if (!guild || titleOf(*guild, player) != FAMILY_TITLE_LEADER)
        return refuseGuildRequest<Reply>(player, "只有帮主才能改名");
    // The guild itself is passed over, so giving it the name it already has is not refused as
    // taken.
    for (const auto* other : allGuilds())
        if (other != guild && other->family_name() == request.family_name())
            return refuseGuildRequest<Reply>(player, "帮派名已存在");
    guild->set_family_name(request.family_name());
    // Each member's role holds a copy of the name, so changing the record alone would leave the
    // old one on the roles.
    for (Player* each : membersOf(*guild))
        domain<Roles>().change(*each, [&](auto& role) { role.mutable_base()->set_family_name(request.family_name()); });
    Reply reply;
    reply.set_succ(true);
    reply.set_family_name(request.family_name());
    player.send(reply);
}

void Guilds::publicNotice(Player& player, const moxproto::m_family_update_pub_notice_tos& request) {
    changeNotice<moxproto::m_family_update_pub_notice_toc>(*this, player, request.content(),
                                                           &moxproto::p_family_info::mutable_public_notice);
}

void Guilds::privateNotice(Player& player, const moxproto::m_family_update_pri_notice_tos& request) {
    changeNotice<moxproto::m_family_update_pri_notice_toc>(*this, player, request.content(),
                                                           &moxproto::p_family_info::mutable_private_notice);
}

DEVSERVER_DOMAIN(Guilds);

}  // namespace devserver
