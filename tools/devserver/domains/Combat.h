#pragma once

#include "devserver/core/Domain.h"
#include "devserver/domains/MapCopy.h"
#include "proto/fight.pb.h"
#include "proto/pk.pb.h"

namespace devserver {

/// The table's rates and chances count in these.
inline constexpr int64_t WHOLE_RATE = 10000;

moxproto::p_actor actorOf(const Player& player);
moxproto::p_actor actorOf(const moxproto::p_map_monster& monster);

/// A monster that fights for a role, with figures of its own in place of its type's. Its kills are the role's.
struct Fighter {
    int64_t owner = 0;
    int64_t damage = 0, defence = 0;
    /// Life that comes back in a second.
    int64_t regeneration = 0;
    /// The chance that a blow stuns the monster it strikes, in 10000.
    int64_t paralysis = 0;
};

struct Killer {
    std::string name;
    /// Null for a monster or a poison.
    Player* player = nullptr;
};

/// Blows and skills, life and mana, PK modes and the death of roles.
class Combat : public Domain {
public:
    static bool isDead(Player& player);
    /// Alive, and standing where it can be attacked.
    bool isExposed(Player& player) const;

    /// Starts a monster's blow, at a role or at a fighter.
    void strike(MapCopy& copy, const moxproto::p_map_monster& monster, const moxproto::p_actor& target);
    void strike(MapCopy& copy, const moxproto::p_map_monster& monster, Player& target);

    /// Whether the role may strike a monster that no mind of `Monsters` leads, one that a domain keeps (a guild's
    /// cart). Such a monster does not fight back, and when its life runs out it stays where it is, for that domain to
    /// take away on `quarryFell`.
    using Quarry = std::function<bool(Player& attacker, const moxproto::p_map_monster& monster)>;
    void addQuarry(Quarry rule) { quarries_.push_back(std::move(rule)); }

    /// From now on the monster fights with these figures, until it is dismissed or falls.
    void enlist(MapCopy& copy, int64_t monsterId, const Fighter& fighter);
    void dismiss(int64_t monsterId);
    /// Starts a fighter's blow at a monster, which then turns on the fighter.
    void strikeFor(MapCopy& copy, const moxproto::p_map_monster& fighter, const moxproto::p_map_monster& target);
    /// Takes life away at once, which may kill. `source` may be empty.
    void hurt(MapCopy& copy, const moxproto::p_actor& victim, int64_t amount, const moxproto::p_actor& source = {});
    /// Back on its feet with full life and mana. The relive reply is the caller's to send.
    void revive(Player& player);

    /// The role's status says so by now. The messages of death are the listener's to send.
    Signal<Player&, const Killer&> roleDied;
    /// The role has set about the target: a blow of its own is on its way there.
    Signal<Player&, const moxproto::p_actor&> attacks;
    /// A monster's blow has reached the role.
    Signal<Player&, const moxproto::p_actor&> attackedBy;
    /// A role's blow or skill has taken that much life from a monster, at most what it had left; before a fall.
    Signal<Player&, MapCopy&, const moxproto::p_map_monster&, int64_t> woundedMonster;
    /// A fighter's life has run out; it is dismissed already, and the owner's to take away.
    Signal<Player&, MapCopy&, int64_t> fighterFell;
    /// A quarry's life has run out by the blow of that role.
    Signal<Player&, MapCopy&, const moxproto::p_map_monster&> quarryFell;

private:
    struct Blow {
        Handle<MapCopy> copy;
        moxproto::p_actor source, target;
        int64_t sid = 0;
        double secondsLeft = 0;
    };

    void init() override;
    /// While blows are on their way, and once a second for the roles' recovery.
    bool needsTick() const override { return !blows_.empty() || server().atEvery(1); }
    void tick(double seconds) override;

    void attack(Player& player, const moxproto::m_fight_attack_tos& request);
    void setPkMode(Player& player, const moxproto::m_role2_pkmodemodify_tos& request);
    void forcePkMode(Player& player, const MapCopy& copy);
    void cleanPkPoints(Player& player, const moxproto::m_role2_pkpoint_clean_tos&);

    /// Alive, and a monster of the map's or a quarry of the role's.
    bool mayStrike(Player& player, const moxproto::p_map_monster& monster) const;
    /// False when the request is to be dropped, which is told only if the player can do something about it.
    bool mayAttack(Player& player, MapCopy& copy, const moxproto::p_actor& target, int64_t range) const;
    /// Empty when the role may attack the other.
    std::string pkRefusal(Player& attacker, Player& victim) const;
    void begin(MapCopy& copy, const Blow& blow);
    void landSkill(MapCopy& copy, Player& caster, const Blow& blow);
    void landMonsterBlow(MapCopy& copy, const Blow& blow);
    void landFighterBlow(MapCopy& copy, Fighter fighter, const Blow& blow);
    /// The defence that the victim puts up, 0 for one that is not there.
    int64_t defenceOf(MapCopy& copy, const moxproto::p_actor& victim) const;
    void regenerate();
    std::vector<moxproto::p_actor> victimsOf(MapCopy& copy, Player& caster, const Blow& blow, int area) const;
    void apply(MapCopy& copy, const moxproto::p_actor& source, const moxproto::p_actor& victim,
               moxproto::p_hurt::Kind kind, int64_t value);
    void die(MapCopy& copy, Player& player, const moxproto::p_actor& source);
    void recover(Player& player);
    void tellLife(Player& player) const;

    struct Enlisted {
        Handle<MapCopy> copy;
        Fighter figures;
    };

    std::vector<Blow> blows_;
    std::vector<Quarry> quarries_;
    /// By monster id.
    std::map<int64_t, Enlisted> fighters_;
    /// By role and skill, in ticks of the clock.
    std::map<std::pair<int64_t, int64_t>, int64_t> readyAt_;
    std::map<int64_t, int64_t> lastHurtAt_;
    /// By role: the mode that comes back when it leaves the maps that force one.
    std::map<int64_t, int> chosenPkModes_;
    int64_t seconds_ = 0;
};

}  // namespace devserver
