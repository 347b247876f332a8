#pragma once

#include <vector>

#include "base/Signal.h"
#include "devserver/core/Domain.h"

namespace devserver {

/// The other players of a world that one person plays: roles that stand ready to be the members of the role's guild,
/// its partner (who proposes), a flower giver, a team mate and a rival in the rankings. They are roles as any other,
/// saved with the role and offline until a `LocalPeer` or a second client logs in as them (under `accountOf`).
class Peers : public Domain {
public:
    enum class Part { GuildMember, Proposer, FlowerGiver, TeamMate, Rival };
    static constexpr int GUILD_MEMBERS = 3;
    /// The counts that tie roles together: the id of the guild's leader, and of the partner.
    static constexpr const char* GUILD = "peers.guild";
    static constexpr const char* PARTNER = "peers.partner";
    /// The id of the role beside whom a peer plays its part.
    static constexpr const char* PEER_OF = "peers.of";

    /// The role that plays that part beside `player` (the `number`th guild member, from 1), made when first asked for.
    Player& peer(Player& player, Part part, int number = 1);
    /// Its account, for a second client to log in with.
    static std::string accountOf(const Player& player, Part part, int number = 1);

    /// Makes `leader` the leader of a guild of `GUILD_MEMBERS` members, who have been invited and joined.
    std::vector<Player*> foundGuild(Player& leader);
    /// The roles of the guild that `player` is in, the leader first; empty outside a guild.
    std::vector<Player*> guildOf(Player& player);
    /// After `foundGuild`, with the leader, so that the guild's own state can follow.
    Signal<Player&> guildFounded;
    /// Gives `player` a partner who has proposed and been accepted.
    Player& marry(Player& player);
    /// After `marry`, with the role and its partner, so that the marriage's own state can follow.
    Signal<Player&, Player&> married;
    Player* partnerOf(Player& player);
    /// Whether this is a peer whom no client plays now, so that the server answers for it.
    bool isStandIn(const Player& player) const;

private:
    void init() override;
};

}  // namespace devserver
