#pragma once

#include "base/Signal.h"
#include "devserver/core/Domain.h"
#include "devserver/domains/MapCopy.h"
#include "proto/move.pb.h"
#include "proto/role.pb.h"

namespace devserver {

/// Where every role is: entering the world, walking, portals, teleports, private copies, and the collectables.
class Maps : public Domain {
public:
    void init() override;
    /// While a copy stands empty, to close it, and while collectables grow again.
    bool needsTick() const override;
    void tick(double seconds) override;
    void onLogout(Player& player) override;

    /// Where one comes onto the map by no particular way: its row's arrival cell.
    static Cell arrivalCell(int64_t mapId);

    /// Null until the client has entered the world.
    MapCopy* copyOf(const Player& player) const;
    Cell cellOf(Player& player) const;
    std::vector<MapCopy*> copies() const;

    /// The copy that everybody shares, opened on demand.
    MapCopy& shared(int64_t mapId);
    /// A copy of its own for an instance. Move somebody in before the next tick, or it closes.
    MapCopy& openPrivate(int64_t mapId);

    /// To the nearest walkable cell; without one, to the map's arrival cell. No condition is checked.
    void moveTo(Player& player, MapCopy& copy, std::optional<Cell> cell = {});
    void moveTo(Player& player, int64_t mapId, std::optional<Cell> cell = {});
    /// To where the role last stood on a field map.
    void sendBack(Player& player);
    /// Where `sendBack` takes the role: the last place on a field map, which a rule may set elsewhere for a while
    /// (its way back from a map that it leads to), and put back.
    static moxproto::p_role_pos& returnPlace(Player& player);
    /// Why the role may not go onto the map (it is dead, the map is closed, or its row's level or rebirth tier is not
    /// reached); empty where it may.
    std::string refusal(Player& player, int64_t mapId) const;
    /// Within its map, at once.
    void place(Player& player, Cell cell);

    /// The role as others see it.
    moxproto::p_map_role describe(Player& player) const;
    /// How high its figure and its tag reach (`Stature`): a line more for its guild, and its title's height.
    static Stature statureOf(Player& player);
    /// Tells everybody on its map, itself included, that its look, level or the like has changed.
    void refresh(Player& player) const;

    /// Takes a collectable away; it grows again after its type's time.
    void gather(MapCopy& copy, int64_t monsterId);

    /// What a domain places for everybody on a shared copy (the hunt's demon, a wave's box or boss) outlives the copy:
    /// when the copy closes with nobody on it, the monster is kept as it stands, and as the map's shared copy opens
    /// again it stands there again, on its cell and with its id, before anything else is placed there. It goes when
    /// it leaves the copy (`MapCopy::removeMonster`), dies before the copy closes, or is taken by `removePlaced`. A
    /// private copy keeps nothing.
    void keepPlaced(MapCopy& copy, int64_t monsterId);
    /// A monster kept on a shared copy of the map, whether the copy is open or closed; null when none is.
    const moxproto::p_map_monster* placed(int64_t mapId, int64_t monsterId) const;
    /// Takes a kept monster off the map, whether its copy is open or closed.
    void removePlaced(int64_t mapId, int64_t monsterId);
    /// Whether a kept monster waits, off the world, for its map's shared copy to open again.
    bool waitsForItsMap(int64_t monsterId) const { return keptAway_.contains(monsterId); }

    /// Before anybody is on it: the moment to put its monsters there.
    Signal<MapCopy&> opened;
    /// After the client has been told, so what is sent now finds it on the new map.
    Signal<Player&, MapCopy&> entered;
    Signal<Player&, MapCopy&> left;
    Signal<Player&> walked;
    /// For the domains that know more of a role, such as its buffs.
    Signal<Player&, moxproto::p_map_role&> describing;
    /// A kept monster stands again on a shared copy that opens: for the domain that gives it a mind (`Monsters`).
    Signal<MapCopy&, moxproto::p_map_monster&> placedAgain;

private:
    struct Regrowth {
        Handle<MapCopy> copy;
        int64_t typeId;
        Cell cell;
        double secondsLeft;
    };
    /// A monster kept while its map has no copy open.
    struct KeptAway {
        int64_t mapId = 0;
        moxproto::p_map_monster monster;
    };

    void enterWorld(Player& player, const moxproto::m_map_enter_tos& request);
    void changeMap(Player& player, const moxproto::m_map_change_map_tos& request);
    void transfer(Player& player, const moxproto::m_map_transfer_tos& request);
    void walk(Player& player, const moxproto::m_move_walk_tos& request);

    MapCopy& open(int64_t mapId, bool isPrivate);
    /// A new private copy of an instance map, the shared one of any other.
    MapCopy& copyFor(int64_t mapId);
    /// The open shared copy of the map, null while it has none.
    MapCopy* openShared(int64_t mapId) const;
    /// What a shared copy that closes keeps placed waits for the next.
    void keepAway(const MapCopy& copy);
    void join(Player& player, MapCopy& copy, std::optional<Cell> cell, bool transferred);
    void leave(Player& player);
    /// Where the role stands now, which it takes on the copy's occupancy once it is among the copy's players.
    void store(Player& player, MapCopy& copy, const moxproto::p_pos& pos) const;

    std::vector<std::unique_ptr<MapCopy>> copies_;
    std::map<int64_t, MapCopy*> copyByPlayer_;
    std::vector<Regrowth> regrowing_;
    /// By monster id.
    std::map<int64_t, KeptAway> keptAway_;
    int64_t lastActorId_ = 0;
    /// By role id, the stature that each role on a copy stands there with, till it leaves or changes.
    std::map<int64_t, Stature> statures_;
};

}  // namespace devserver
