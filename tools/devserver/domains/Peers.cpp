/*
 * Gives a role its companions and ties them to it by ids kept in the roles' counters. A companion
 * is looked up by an account name built from the player's own, and made only when there is none,
 * so asking again gives the same role. Guild and marriage are nothing but such ids: founding or
 * marrying writes them, the queries read them back, and a signal follows once they are written.
 */
#include "devserver/domains/Peers.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "config/codes/RoleConstants.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Roles.h"

namespace devserver {
namespace {

// How one part is filled. `account` and `name` are only stems, to which a number is added.
struct Casting {
    Peers::Part part;
    const char* account;
    const char* name;
    int category;
    /// `OTHER_SEX` for the sex that the role has not.
    int sex;
    /// Levels above or below the role's.
    int levelsAbove;
};

// Must differ from every real sex used in the table, which are 1 and 2.
constexpr int OTHER_SEX = 0;

// Every `Part` needs a row, since `castingOf` uses what it finds without a check. The account
// words must differ too, or two parts would share one role.
constexpr Casting CAST[] = {
    {Peers::Part::GuildMember, "member", "帮众", 2, 1, -5},
    {Peers::Part::Proposer, "suitor", "知音", 3, OTHER_SEX, 0},
    {Peers::Part::FlowerGiver, "admirer", "赠花人", 1, 2, -10},
    {Peers::Part::TeamMate, "teammate", "同袍", 2, 1, 0},
    {Peers::Part::Rival, "rival", "宿敌", 1, 1, 20},
};

const Casting& castingOf(Peers::Part part) {
    return *findIf(CAST, [part](const Casting& each) { return each.part == part; });
}

}  // namespace

void Peers::init() {
    GameMaster& commands = domain<GameMaster>();
    commands.add({"guild", "makes the role the leader of a guild with members"},
                 [this](Player& player, const GameMaster::Arguments&) { foundGuild(player); });
    commands.add({"partner", "gives the role a partner who has married it already"},
                 [this](Player& player, const GameMaster::Arguments&) { marry(player); });
}

std::string Peers::accountOf(const Player& player, Part part, int number) {
    // For the account `abc` the second guild member is `abc.member2`.
    return fmt::format("{}.{}{}", player.account, castingOf(part).account, number);
}

Player& Peers::peer(Player& player, Part part, int number) {
    const std::string account = accountOf(player, part, number);
    // A known peer comes back as it is: its level and sex are not fitted again to a role that has
    // changed since.
    if (Player* known = server().findPlayerByAccount(account)) return *known;
    const Casting& casting = castingOf(part);
    // Names are the world's own: where another role's peer has this one, the count goes on to the next that is free,
    // so that each reads as a name (帮众4), never as a mark added to one (帮众1').
    std::string name;
    // The number in the name may differ from the one in the account: if 帮众1 and 帮众2 are in use,
    // the first member is called 帮众3.
    for (int free = number;; ++free) {
        name = fmt::format("{}{}", casting.name, free);
        if (!server().findPlayerByName(name)) break;
    }
    const int sex = casting.sex != OTHER_SEX                       ? casting.sex
                    : Roles::of(player).base().sex() == SEX_FEMALE ? SEX_MALE
                                                                   : SEX_FEMALE;
    Player& made = domain<Accounts>().create(account, {name, casting.category, sex});
    const int level = Roles::of(player).attr().level() + casting.levelsAbove;
    // Beside a role of level 3 a guild member would come to 3 - 5 = -2, and is made level 1
    // instead.
    domain<Roles>().setLevel(made, std::max(1, level));
    // `isStandIn` knows a peer by this entry.
    made.counters[PEER_OF] = player.id;
    return made;
}

std::vector<Player*> Peers::foundGuild(Player& leader) {
    leader.counters[GUILD] = leader.id;
    for (int number = 1; number <= GUILD_MEMBERS; ++number)
        peer(leader, Part::GuildMember, number).counters[GUILD] = leader.id;
    // Only after all have joined, so that a listener that calls `guildOf` finds the whole guild.
    guildFounded.emit(leader);
    return guildOf(leader);
}

std::vector<Player*> Peers::guildOf(Player& player) {
    const int64_t guild = valueOr(player.counters, GUILD);
    // Without this, a role outside any guild would match all the others that have none.
    if (!guild) return {};
    std::vector<Player*> members;
    for (Player* each : server().players()) {
        // The guild's id is its leader's id, which is how the leader is told from the rest and put
        // in front.
        if (valueOr(each->counters, GUILD) == guild)
            members.insert(each->id == guild ? members.begin() : members.end(), each);
    }
    return members;
}

Player& Peers::marry(Player& player) {
    Player& partner = peer(player, Part::Proposer);
    player.counters[PARTNER] = partner.id;
    // Written on both sides, so that `partnerOf` answers for either of them.
    partner.counters[PARTNER] = player.id;
    married.emit(player, partner);
    return partner;
}

Player* Peers::partnerOf(Player& player) {
    const int64_t id = valueOr(player.counters, PARTNER);
    return id ? server().findPlayer(id) : nullptr;
}

bool Peers::isStandIn(const Player& player) const {
    return player.counters.contains(PEER_OF) && !server().isInGame(player);
}

DEVSERVER_DOMAIN(Peers);

}  // namespace devserver
