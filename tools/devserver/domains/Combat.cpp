/*
 * Carries out fights in two steps: a blow is shown at once and queued in `blows_`, and a later
 * `tick` lands it on whatever is there by then. Skills come in through `attack`, the blows of
 * monsters through `strike` and those of enlisted fighters through `strikeFor`; all of them pass
 * `begin`, and `apply` then takes the life, tells the map and sorts out deaths. Because time
 * passes between the steps, actors are kept by id and looked up again on landing. `seconds_` is
 * the common clock for recovery, for the time since the last wound and for the fading of PK
 * points.
 */
#include "devserver/domains/Combat.h"

#include <algorithm>

#include "base/Clock.h"
#include "base/Containers.h"
#include "base/Random.h"
#include "config/MapGrid.h"
#include "config/derived/Combat.h"
#include "devserver/domains/Buffs.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Skills.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

using moxproto::p_actor;
using moxproto::p_hurt;
using moxproto::p_map_monster;

/// Both sides may have walked on, and a request may come a little early.
constexpr int RANGE_SLACK = 2;
constexpr int64_t COOL_DOWN_SLACK_MS = 300;
// Counted from the swing; the blow lands on the first tick that uses this time up.
constexpr double MONSTER_BLOW_SECONDS = 0.25;
constexpr double CRITICAL_CHANCE = 0.15, DODGE_CHANCE = 0.08;
/// Per cent of life and mana that come back in a second.
constexpr int64_t RECOVERY_IN_FIGHT = 1, RECOVERY_AT_REST = 5;
constexpr int64_t SECONDS_UNTIL_REST = 4;
// `recover` takes one point off a minute, so a single murder takes 100 minutes to fade.
constexpr int64_t PK_POINTS_OF_MURDER = 100;
/// 眩晕, which a fighter's paralysis brings on.
constexpr int64_t STUN_BUFF = 2001;

p_actor makeActor(ActorType type, int64_t id) {
    p_actor actor;
    actor.set_type(type);
    actor.set_id(id);
    return actor;
}

// Null for a monster and for a role that is not on this copy. The type must be tested, since a
// role and a monster may have the same id.
Player* playerOf(const MapCopy& copy, const p_actor& actor) {
    return actor.type() == ACTOR_ROLE ? valueOr(copy.players, actor.id()) : nullptr;
}

p_map_monster* monsterOf(MapCopy& copy, const p_actor& actor) {
    return actor.type() == ACTOR_MONSTER ? findIn(copy.monsters, actor.id()) : nullptr;
}

/// A tenth of the force always gets through.
int64_t damageOf(int64_t force, int64_t defence) {
    // Force 100 does 70 against defence 30, but 10 against 95, where the tenth is more than the
    // difference of 5. Force 5 against 50 still does 1.
    return std::max({int64_t{1}, force / 10, force - defence});
}

struct Outcome {
    p_hurt::Kind kind;
    int64_t value;
};

/// What a blow of that force does against that defence, the role's and its fighters' alike: it may be critical, and
/// its force varies a little.
Outcome workOut(int64_t force, int64_t defence) {
    const bool critical = Random::chance(CRITICAL_CHANCE);
    // Defence is taken off before a critical blow doubles: force 100 with a factor of 1 against 30
    // does 70, or 140 when critical.
    const int64_t damage = damageOf(std::llround(force * Random::real(0.95, 1.2)), defence);
    return critical ? Outcome{p_hurt::CRITICAL, 2 * damage} : Outcome{p_hurt::HIT, damage};
}

// `value` is what the blow did and `hp` what is left after it. Quiet news has a value of 0 and
// only brings the life up to date.
moxproto::m_fight_hurt_toc hurtNews(const p_actor& actor, p_hurt::Kind kind, int64_t value, int64_t hp) {
    moxproto::m_fight_hurt_toc news;
    p_hurt& hurt = *news.add_hurts();
    *hurt.mutable_actor() = actor;
    hurt.set_kind(kind);
    hurt.set_value(value);
    hurt.set_hp(hp);
    return news;
}

// Goes by the attacker's mode alone, so one side may be free to attack while the other is not.
bool isHostile(const moxproto::p_role_base& own, const moxproto::p_role_base& other) {
    // A 0 means no team or guild, which makes a role apart from everybody, even from others with
    // 0.
    const auto apart = [](int64_t ours, int64_t theirs) { return ours == 0 || ours != theirs; };
    switch (own.pk_mode()) {
        case PK_MODE_ALL: return true;
        case PK_MODE_TEAM: return apart(own.team_id(), other.team_id());
        case PK_MODE_FAMILY: return apart(own.family_id(), other.family_id());
        case PK_MODE_GOOD_EVIL: return other.pk_points() > RED_NAME_PK_POINTS;
        case PK_MODE_BATTLE_TEAM: return apart(own.battle_team(), other.battle_team());
        case PK_MODE_FACTION: return own.faction_id() != other.faction_id();
        default: return false;
    }
}

std::optional<int> forcedPkMode(const MapCopy* copy) {
    const auto map = copy ? gameconfig::mapServerVO().find(copy->mapId) : std::nullopt;
    // A negative number leaves the mode to the player; 0 is a forced mode like the others.
    if (!map || map->force_pk_mode() < 0) return std::nullopt;
    return static_cast<int>(map->force_pk_mode());
}

}  // namespace

p_actor actorOf(const Player& player) {
    return makeActor(ACTOR_ROLE, player.id);
}

p_actor actorOf(const p_map_monster& monster) {
    return makeActor(ACTOR_MONSTER, monster.monsterid());
}

void Combat::init() {
    on(&Combat::attack);
    on(&Combat::setPkMode);
    on(&Combat::cleanPkPoints);
    domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) { forcePkMode(player, copy); });
    domain<Roles>().changed.connect(*this, [this](Player& player, const moxproto::m_role_attr_change_toc& change) {
        if (change.fight().has_hp()) tellLife(player);
    });
}

bool Combat::isDead(Player& player) {
    return Roles::of(player).base().status() == ROLE_STATUS_DEAD;
}

bool Combat::isExposed(Player& player) const {
    const MapCopy* copy = domain<Maps>().copyOf(player);
    // A role on no map, a dead one and one on a safe cell are all out of reach.
    return copy && !isDead(player) && !copy->grid.isSafe(domain<Maps>().cellOf(player));
}

void Combat::tick(double seconds) {
    // Taken out first, because a death may start or end other blows.
    for (Blow& blow : std::exchange(blows_, {})) {
        // The map copy may have closed since the swing; its blows then lapse.
        if (!blow.copy) continue;
        // With 0.25 seconds and ticks of 0.1 a blow lands on the third tick. One that still waits
        // goes into the new list, as do blows begun while others land.
        if ((blow.secondsLeft -= seconds) > 0) {
            blows_.push_back(std::move(blow));
        } else if (Player* caster = playerOf(*blow.copy, blow.source)) {
            landSkill(*blow.copy, *caster, blow);
        } else {
            // A skill whose caster has left the copy ends up here too and comes to nothing, as no
            // monster is found for a role's id.
            landMonsterBlow(*blow.copy, blow);
        }
    }
    if (!server().atEvery(1)) return;
    // Moves on after the blows have landed, so a role hurt in this very tick counts as hurt one
    // second ago in `recover`.
    ++seconds_;
    for (Player* player : server().playersInGame()) recover(*player);
    regenerate();
}

void Combat::attack(Player& player, const moxproto::m_fight_attack_tos& request) {
    MapCopy* copy = domain<Maps>().copyOf(player);
    const auto& role = Roles::of(player);
    // `knows` must come before the row is fetched, because the skill's id is the client's word.
    if (!copy || isDead(player) || Buffs::isStunned(role.buffs()) || !Skills::knows(player, request.sid())) return;
    const auto skill = gameconfig::skillVO().at(request.sid());
    const bool onSelf = skill.target_type() == gameconfig::SKILL_ON_CASTER;
    // The first use creates the entry with 0, which means ready.
    int64_t& readyAt = readyAt_[{player.id, request.sid()}];
    if (Clock::ticksMs() < readyAt || role.fight().mp() < skill.cut_mp()) return;
    // Stands before the cool-down and the mana are charged, so a refused attack costs nothing.
    if (!onSelf && !mayAttack(player, *copy, request.target(), skill.distance())) return;

    // With a cool-down of 1000 ms the next use is accepted after 700.
    readyAt = Clock::ticksMs() + skill.cd_time() - COOL_DOWN_SLACK_MS;
    if (skill.cut_mp() > 0) domain<Roles>().restore(player, 0, -skill.cut_mp());
    begin(*copy, {.copy = *copy,
                  .source = actorOf(player),
                  .target = onSelf ? actorOf(player) : request.target(),
                  .sid = request.sid(),
                  .secondsLeft = skill.damageDelay() / 1000.0});
    if (!onSelf) attacks.emit(player, request.target());
}

bool Combat::mayAttack(Player& player, MapCopy& copy, const p_actor& target, int64_t range) const {
    const auto inRange = [&](Cell cell) {
        // A skill with a distance of 3 reaches 5 cells.
        return getGridDistance(domain<Maps>().cellOf(player), cell) <= range + RANGE_SLACK;
    };
    if (const p_map_monster* monster = monsterOf(copy, target)) {
        return mayStrike(player, *monster) && inRange(cellOf(monster->pos()));
    }
    Player* victim = playerOf(copy, target);
    if (!victim || victim == &player || isDead(*victim)) return false;
    moxproto::m_fight_attack_toc refusal;
    refusal.set_reason(pkRefusal(player, *victim));
    // Only a PK refusal is explained to the player; a target that is too far away is passed over
    // in silence.
    if (refusal.reason().empty()) return inRange(domain<Maps>().cellOf(*victim));
    refusal.set_err_code(1);
    player.send(refusal);
    return false;
}

bool Combat::mayStrike(Player& player, const p_map_monster& monster) const {
    if (domain<Monsters>().canBeFought(monster.monsterid())) return true;
    // Other domains may open a monster that is closed to the common fight to certain players, by a
    // test in `quarries_`. Its life has to be checked here for those.
    return monster.hp() > 0 &&
           std::ranges::any_of(quarries_, [&](const Quarry& isQuarry) { return isQuarry(player, monster); });
}

// An empty text means that the attack is allowed. Asked at the swing and again for each role when
// the skill lands, since either side may have reached safety or changed mode in between.
std::string Combat::pkRefusal(Player& attacker, Player& victim) const {
    if (!isHostile(Roles::of(attacker).base(), Roles::of(victim).base())) return "当前PK模式无法攻击该玩家";
    if (!isExposed(attacker) || !isExposed(victim)) return "安全区内不能PK";
    if (Buffs::isProtected(Roles::of(victim).buffs())) return "对方处于免战保护中";
    return {};
}

void Combat::strike(MapCopy& copy, const p_map_monster& monster, const p_actor& target) {
    begin(copy, {.copy = copy, .source = actorOf(monster), .target = target, .secondsLeft = MONSTER_BLOW_SECONDS});
}

void Combat::strike(MapCopy& copy, const p_map_monster& monster, Player& target) {
    strike(copy, monster, actorOf(target));
}

void Combat::begin(MapCopy& copy, const Blow& blow) {
    moxproto::m_fight_attack_toc swing;
    *swing.mutable_source() = blow.source;
    *swing.mutable_target() = blow.target;
    swing.set_sid(blow.sid);
    copy.broadcast(swing, playerOf(copy, blow.source));
    blows_.push_back(blow);
}

void Combat::landSkill(MapCopy& copy, Player& caster, const Blow& blow) {
    if (isDead(caster)) return;
    const auto skill = gameconfig::skillVO().at(blow.sid);
    // Uses the attack at landing, not at the swing: 500 with a rate of 12000 in 10000 gives 600.
    const int64_t force = Roles::of(caster).fight().attack() * skill.atk_rate() / WHOLE_RATE;
    if (skill.target_type() == gameconfig::SKILL_ON_CASTER) {
        if (skill.effect_type() == gameconfig::SKILL_HEALS)
            apply(copy, blow.source, blow.source, p_hurt::HEALED, force);
        return domain<Buffs>().add(caster, skill.target_buffid());
    }
    for (const p_actor& victim : victimsOf(copy, caster, blow, static_cast<int>(skill.target_effect_area()))) {
        // Read before the skill's buff is put on, so a buff that changes defence counts only from
        // the next blow.
        const int64_t defence = defenceOf(copy, victim);
        if (Player* other = playerOf(copy, victim)) {
            domain<Buffs>().add(*other, skill.target_buffid());
        } else if (p_map_monster* monster = monsterOf(copy, victim)) {
            // Provoking and the buff come before the damage, because `apply` may kill the monster
            // and take it off the map.
            domain<Monsters>().provoke(victim.id(), caster);
            domain<Buffs>().add(copy, *monster, skill.target_buffid());
        }
        const Outcome outcome = workOut(force, defence);
        apply(copy, blow.source, victim, outcome.kind, outcome.value);
    }
}

int64_t Combat::defenceOf(MapCopy& copy, const p_actor& victim) const {
    if (Player* player = playerOf(copy, victim)) return Roles::of(*player).fight().defence();
    const p_map_monster* monster = monsterOf(copy, victim);
    if (!monster) return 0;
    // An enlisted fighter defends with its own figures and not with those of its monster row.
    if (const Enlisted* fighter = findIn(fighters_, victim.id())) return fighter->figures.defence;
    return gameconfig::monsterVO().at(monster->typeid_()).defense();
}

std::vector<p_actor> Combat::victimsOf(MapCopy& copy, Player& caster, const Blow& blow, int area) const {
    const Maps& maps = domain<Maps>();
    const p_map_monster* aimedMonster = monsterOf(copy, blow.target);
    Player* aimedPlayer = playerOf(copy, blow.target);
    if (!aimedMonster && !aimedPlayer) return {};
    // The area lies around where the target stands now, not where it stood at the swing.
    const Cell centre = aimedMonster ? cellOf(aimedMonster->pos()) : maps.cellOf(*aimedPlayer);
    // Area 0 hits the aimed target alone.
    const auto inArea = [&](Cell cell) { return area > 0 && getGridDistance(cell, centre) <= area; };

    std::vector<p_actor> victims;
    for (const auto& [id, monster] : copy.monsters) {
        const bool reached = &monster == aimedMonster || inArea(cellOf(monster.pos()));
        if (reached && mayStrike(caster, monster)) victims.push_back(actorOf(monster));
    }
    for (const auto& [id, player] : copy.players) {
        // The aimed role is reached wherever it has gone. The caster is left out by hand, since a
        // mode that is hostile to all would include himself.
        const bool reached = player == aimedPlayer || (player != &caster && inArea(maps.cellOf(*player)));
        if (reached && pkRefusal(caster, *player).empty()) victims.push_back(actorOf(*player));
    }
    return victims;
}

void Combat::landMonsterBlow(MapCopy& copy, const Blow& blow) {
    const p_map_monster* monster = monsterOf(copy, blow.source);
    // A monster that has died since its swing no longer hurts anyone.
    if (!monster || monster->hp() == 0) return;
    if (const Enlisted* fighter = findIn(fighters_, blow.source.id()))
        return landFighterBlow(copy, fighter->figures, blow);
    Player* victim = playerOf(copy, blow.target);
    // Among monsters only enlisted fighters can be hit by another monster's blow.
    const bool atFighter = monsterOf(copy, blow.target) && fighters_.contains(blow.target.id());
    if (!victim && !atFighter) return;
    // Told before the chance to dodge, so an attack that misses counts as one too.
    if (victim) attackedBy.emit(*victim, blow.source);
    if (Random::chance(DODGE_CHANCE)) return apply(copy, blow.source, blow.target, p_hurt::DODGED, 0);
    const auto type = gameconfig::monsterVO().at(monster->typeid_());
    const int64_t force = Random::between(type.minAttack(), type.maxAttack());
    apply(copy, blow.source, blow.target, p_hurt::HIT, damageOf(force, defenceOf(copy, blow.target)));
}

// A copy of the figures, since the blow may end the fighter.
void Combat::landFighterBlow(MapCopy& copy, Fighter fighter, const Blow& blow) {
    // A fighter's blow counts only while its owner is on the same copy.
    Player* owner = valueOr(copy.players, fighter.owner);
    if (!owner || !monsterOf(copy, blow.target) || !domain<Monsters>().canBeFought(blow.target.id())) return;
    const int64_t defence = defenceOf(copy, blow.target);
    domain<Monsters>().provoke(blow.target.id(), *owner, blow.source.id());
    const Outcome outcome = workOut(fighter.damage, defence);
    apply(copy, blow.source, blow.target, outcome.kind, outcome.value);
    // Looked up again, since the blow may have killed the target and removed it. A paralysis of
    // 2500 in 10000 stuns a survivor one time in four.
    p_map_monster* victim = monsterOf(copy, blow.target);
    if (victim && victim->hp() > 0 && Random::chance(static_cast<double>(fighter.paralysis) / WHOLE_RATE))
        domain<Buffs>().add(copy, *victim, STUN_BUFF);
}

void Combat::enlist(MapCopy& copy, int64_t monsterId, const Fighter& fighter) {
    // The key is the monster's id alone, so ids must not repeat between map copies. Enlisting
    // again replaces the figures.
    fighters_[monsterId] = {.copy = copy, .figures = fighter};
}

void Combat::dismiss(int64_t monsterId) {
    fighters_.erase(monsterId);
}

void Combat::strikeFor(MapCopy& copy, const p_map_monster& fighter, const p_map_monster& target) {
    begin(copy,
          {.copy = copy, .source = actorOf(fighter), .target = actorOf(target), .secondsLeft = MONSTER_BLOW_SECONDS});
}

void Combat::regenerate() {
    for (const auto& [id, fighter] : fighters_) {
        MapCopy* copy = fighter.copy.get();
        p_map_monster* monster = copy ? findIn(copy->monsters, id) : nullptr;
        const int64_t life = fighter.figures.regeneration;
        // A fighter at 0 is not brought back by its regeneration, and a full one sends no news.
        if (!monster || monster->hp() == 0 || monster->hp() >= monster->max_hp() || life <= 0) continue;
        monster->set_hp(std::min(monster->max_hp(), monster->hp() + life));
        copy->broadcast(hurtNews(actorOf(*monster), p_hurt::QUIET, 0, monster->hp()));
    }
}

// Takes the amount as it is: no defence, no dodging, no critical blow.
void Combat::hurt(MapCopy& copy, const p_actor& victim, int64_t amount, const p_actor& source) {
    apply(copy, source, victim, p_hurt::HIT, amount);
}

void Combat::apply(MapCopy& copy, const p_actor& source, const p_actor& victim, p_hurt::Kind kind, int64_t value) {
    const int64_t change = kind == p_hurt::HEALED ? value : -value;
    const auto tell = [&](int64_t hp) {
        auto news = hurtNews(victim, kind, value, hp);
        // Harm without a source, such as a buff's drain, leaves the field unset.
        if (source.type() != 0) *news.mutable_source() = source;
        copy.broadcast(news);
    };
    // The dead are skipped, so nobody dies twice and healing does not raise a corpse.
    if (Player* player = playerOf(copy, victim); player && !isDead(*player)) {
        // A dodged blow changes nothing by 0 and so does not interrupt the rest.
        if (change < 0) lastHurtAt_[player->id] = seconds_;
        domain<Roles>().restore(*player, change);
        tell(Roles::of(*player).fight().hp());
        if (Roles::of(*player).fight().hp() == 0) die(copy, *player, source);
    } else if (p_map_monster* monster = monsterOf(copy, victim); monster && monster->hp() > 0) {
        const int64_t before = monster->hp();
        monster->set_hp(std::clamp<int64_t>(monster->hp() + change, 0, monster->max_hp()));
        tell(monster->hp());
        // Tells the life that was really lost: a blow of 50 on a monster with 30 left counts as
        // 30. Healing and dodges are not wounds.
        if (Player* striker = playerOf(copy, source); striker && monster->hp() < before)
            woundedMonster.emit(*striker, copy, *monster, before - monster->hp());
        if (monster->hp() > 0) return;
        // Taken off the list before its owner's side is told, so listeners find it no longer
        // enlisted.
        if (const auto fighter = fighters_.extract(victim.id())) {
            if (Player* owner = valueOr(copy.players, fighter.mapped().figures.owner))
                fighterFell.emit(*owner, copy, victim.id());
        } else if (domain<Monsters>().canBeFought(victim.id())) {
            domain<Monsters>().kill(copy, victim.id());
        } else if (Player* striker = playerOf(copy, source)) {
            // A copy, because the listener takes it away.
            const p_map_monster fallen = *monster;
            quarryFell.emit(*striker, copy, fallen);
        }
    }
}

void Combat::die(MapCopy& copy, Player& player, const p_actor& source) {
    Roles& roles = domain<Roles>();
    // The poison's name stays when the source is neither a role nor a monster on this copy.
    Killer killer{.name = "剧毒", .player = playerOf(copy, source)};
    if (killer.player) {
        killer.name = killer.player->name;
        // Killing is no murder where the map forces the PK mode, nor when the victim's own points
        // are above the red-name limit.
        if (!forcedPkMode(&copy) && Roles::of(player).base().pk_points() <= RED_NAME_PK_POINTS) {
            roles.change(*killer.player, [](auto& role) {
                role.mutable_base()->set_pk_points(role.base().pk_points() + PK_POINTS_OF_MURDER);
            });
        }
    } else if (const p_map_monster* monster = monsterOf(copy, source)) {
        killer.name = gameconfig::monsterVO().at(monster->typeid_()).displayName();
    }
    // Must come before `roleDied`, so that its listeners already find the role dead.
    roles.change(player, [](auto& role) { role.mutable_base()->set_status(ROLE_STATUS_DEAD); });
    roleDied.emit(player, killer);
}

void Combat::revive(Player& player) {
    domain<Roles>().change(player, [](moxproto::p_role_detail& role) {
        role.mutable_base()->set_status(ROLE_STATUS_NORMAL);
        role.mutable_fight()->set_hp(role.fight().max_hp());
        role.mutable_fight()->set_mp(role.fight().max_mp());
    });
}

void Combat::recover(Player& player) {
    const auto& role = Roles::of(player);
    // The minute is the server's and not the role's, so all points fade in the same second, those
    // of the dead as well.
    if (seconds_ % 60 == 0 && role.base().pk_points() > 0) {
        domain<Roles>().change(player,
                               [](auto& own) { own.mutable_base()->set_pk_points(own.base().pk_points() - 1); });
    }
    const auto& fight = role.fight();
    if (isDead(player) || (fight.hp() == fight.max_hp() && fight.mp() == fight.max_mp())) return;
    const int64_t unhurt = seconds_ - valueOr(lastHurtAt_, player.id);
    const int64_t percent = unhurt >= SECONDS_UNTIL_REST ? RECOVERY_AT_REST : RECOVERY_IN_FIGHT;
    // Hurt at second 10, a role gets no life at 11, 1 per cent at 12 and 13 and 5 from 14 on; with
    // 2000 life the last is 1 + 100 = 101. The added 1 keeps small maximums from standing still.
    // Mana returns even right after a wound.
    const int64_t life = unhurt > 1 ? 1 + fight.max_hp() * percent / 100 : 0;
    domain<Roles>().restore(player, life, 1 + fight.max_mp() * percent / 100);
}

void Combat::tellLife(Player& player) const {
    if (const MapCopy* copy = domain<Maps>().copyOf(player)) {
        copy->broadcast(hurtNews(actorOf(player), p_hurt::QUIET, 0, Roles::of(player).fight().hp()), &player);
    }
}

void Combat::setPkMode(Player& player, const moxproto::m_role2_pkmodemodify_tos& request) {
    const int mode = request.pk_mode();
    moxproto::m_role2_pkmodemodify_toc reply;
    // Where nothing is forced, `value_or` compares the mode with itself and passes; where 3 is
    // forced, only 3 does.
    reply.set_succ(mode >= PK_MODE_PEACE && mode <= PK_MODE_FACTION &&
                   forcedPkMode(domain<Maps>().copyOf(player)).value_or(mode) == mode);
    if (reply.succ()) {
        reply.set_pk_mode(mode);
        domain<Roles>().change(player, [&](auto& role) { role.mutable_base()->set_pk_mode(mode); });
    } else {
        reply.set_reason("当前地图不能切换到该PK模式");
    }
    player.send(reply);
}

void Combat::forcePkMode(Player& player, const MapCopy& copy) {
    const int current = Roles::of(player).base().pk_mode();
    auto mode = forcedPkMode(&copy);
    if (mode) {
        // `try_emplace` keeps the first entry: a player who chose 1 and goes through maps that
        // force 3 and then 5 still gets 1 back, not 3.
        chosenPkModes_.try_emplace(player.id, current);
    } else if (const auto chosen = chosenPkModes_.extract(player.id)) {
        // `extract` also forgets the choice, so it is restored once and later changes by the
        // player stand.
        mode = chosen.mapped();
    }
    if (!mode || *mode == current) return;
    moxproto::m_role2_pkmodemodify_tos request;
    request.set_pk_mode(*mode);
    setPkMode(player, request);
}

void Combat::cleanPkPoints(Player& player, const moxproto::m_role2_pkpoint_clean_tos&) {
    Roles& roles = domain<Roles>();
    // The price is one gold a point. When `pay` returns an error the points stay.
    if (roles.pay(player, MONEY_TYPE_GOLD, Roles::of(player).base().pk_points()) != 0) return;
    roles.change(player, [](auto& role) { role.mutable_base()->set_pk_points(0); });
}

DEVSERVER_DOMAIN(Combat);

}  // namespace devserver
