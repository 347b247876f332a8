/*
 * Plays the server's part in the opening story: it places a new role on the story map of its
 * class, keeps it alive there and brings the boss when the client asks. The row of the class's
 * boss ties these together, since it gives the map to start on, the map to check against and the
 * place where the boss appears.
 */
#include "features/quests/story/server/Story.h"

#include "config/fixed/Story.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "proto/newbie.pb.h"
#include "tables/mapClientVO.h"
#include "tables/monsterVO.h"

namespace devserver {

namespace {

/// Its row also says which map the class's story plays on.
gameconfig::monsterVORow bossOf(Player& player) {
    return gameconfig::monsterVO().at(story::bossTypeId(Roles::of(player).attr().category()));
}

bool isInStory(Player& player) {
    return Roles::of(player).pos().map_id() == bossOf(player).findMapName();
}

}  // namespace

void Story::init() {
    on(&Story::summonBoss);
    domain<Accounts>().roleAdded.connect(*this, [this](Player& player) { begin(server(), player); });
}

void Story::begin(Server&, Player& player) {
    const auto map = gameconfig::mapClientVO().at(bossOf(player).findMapName());
    moxproto::p_role_pos& place = *Roles::of(player).mutable_pos();
    place.set_map_id(map.mapId());
    *place.mutable_pos() = posOf({static_cast<int>(map.liveMapX()), static_cast<int>(map.liveMapY())});
}

// Looks only for a private copy with someone in it; tick then finds out whether a player is on the
// story's map.
bool Story::needsTick() const {
    return std::ranges::any_of(domain<Maps>().copies(),
                               [](const MapCopy* copy) { return copy->isPrivate && !copy->players.empty(); });
}

void Story::tick(double) {
    for (const MapCopy* copy : domain<Maps>().copies()) {
        if (!copy->isPrivate) continue;
        for (const auto& [id, player] : copy->players) {
            const moxproto::p_role_fight& fight = Roles::of(*player).fight();
            // Acts below half health, before the role can fall to a slow drain: with a maximum of
            // 1000, 499 is restored and 500 is left alone.
            if (fight.hp() < fight.max_hp() / 2 && isInStory(*player)) domain<Roles>().restore(*player, fight.max_hp());
        }
    }
}

void Story::summonBoss(Player& player, const moxproto::m_newbie_king_appear_tos&) {
    MapCopy* copy = domain<Maps>().copyOf(player);
    // A request from outside the story gets neither a boss nor a reply, so the client's phase
    // stays where it is.
    if (!copy || !isInStory(player)) return;
    const auto boss = bossOf(player);
    domain<Monsters>().spawn(*copy, boss.typeid_(),
                             {static_cast<int>(boss.findXPos()), static_cast<int>(boss.findYPos())});
    // Sent after the spawn, since the client takes it as the start of the boss's phase.
    player.send(moxproto::m_newbie_king_appear_toc());
}

DEVSERVER_DOMAIN(Story);

}  // namespace devserver
