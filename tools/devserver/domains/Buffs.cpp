/*
 * Changes the buff lists of roles and monsters in place and makes the rest of the server follow.
 * The helpers above `init` alter a bare list and return whether it changed; `edit` runs such a
 * change on a role and, only on true, refreshes the attributes and tells the map. Monsters have no
 * such attributes, so their changes are only told. Once a second `passSecond` adds up what the
 * buffs give or drain, drops the ended ones and hands the drains to `Combat`, whose report of a
 * role's death comes back here to clear more buffs.
 */
#include "devserver/domains/Buffs.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "config/derived/Combat.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "game/items/ItemConstant.h"

namespace devserver {
namespace {

using gameconfig::buffVORow;
using moxproto::p_actor_buf;

// The column is passed as a pointer to the row's getter, so one loop serves them all. A buff
// without a row counts as nothing.
int64_t total(const Buffs::List& buffs, int64_t (buffVORow::*column)() const) {
    int64_t sum = 0;
    for (const p_actor_buf& buff : buffs) {
        if (const auto row = gameconfig::buffVO().find(buff.buff_id())) sum += (*row.*column)();
    }
    return sum;
}

/// True when there was one.
bool eraseIf(Buffs::List& buffs, const std::function<bool(const p_actor_buf&)>& unwanted) {
    const int before = buffs.size();
    // `remove_if` only moves the kept buffs to the front, in their order; `erase` then cuts off
    // the rest.
    buffs.erase(std::remove_if(buffs.begin(), buffs.end(), unwanted), buffs.end());
    return buffs.size() != before;
}

// An end time of 0 means no end. A buff that ends at 100 is already dropped when `now` is 100.
bool eraseEnded(Buffs::List& buffs, int64_t now) {
    return eraseIf(buffs, [now](auto& buff) { return buff.end_time() != 0 && buff.end_time() <= now; });
}

bool eraseOnDeath(Buffs::List& buffs) {
    return eraseIf(buffs, [](auto& buff) { return gameconfig::buffVO().at(buff.buff_id()).dead_clear() != 0; });
}

bool put(Buffs::List& buffs, int64_t buffId, int64_t now) {
    const auto row = gameconfig::buffVO().find(buffId);
    if (!row) return false;
    // Goes by type and not by id, and must come before `Add`, or the new buff would be erased as
    // well.
    eraseIf(buffs, [&](auto& buff) { return buff.buff_type() == row->buff_type(); });
    p_actor_buf& buff = *buffs.Add();
    buff.set_buff_id(buffId);
    buff.set_buff_lv(1);
    buff.set_buff_type(static_cast<int>(row->buff_type()));
    buff.set_buff_value(text::toInt(row->buff_value()).value_or(0));
    // Without a duration the end time stays 0, which `eraseEnded` takes as endless.
    if (row->duration() > 0) buff.set_end_time(now + row->duration());
    return true;
}

/// Adds `terms` of the buff's duration to what is left of it, or starts it with them.
bool lengthen(Buffs::List& buffs, int64_t buffId, int64_t terms, int64_t now) {
    const auto row = gameconfig::buffVO().find(buffId);
    if (!row || row->duration() <= 0) return false;
    // A buff that has run out but is not swept yet does not count, so its lost time is not added
    // to.
    p_actor_buf* held = findIf(buffs, [&](auto& buff) { return buff.buff_id() == buffId && buff.end_time() > now; });
    if (!held) {
        // `put` appends, so the new buff is the last one, and it already has one term. With a
        // duration of 3600, three terms and `now` at 1000 it ends at 4600 + 2 * 3600 = 11800; one
        // held until 5000 would end at 15800.
        put(buffs, buffId, now);
        held = &buffs[buffs.size() - 1];
        --terms;
    }
    held->set_end_time(held->end_time() + terms * row->duration());
    return true;
}

void tell(const MapCopy& copy, const moxproto::p_actor& actor, const Buffs::List& buffs) {
    moxproto::m_fight_buffs_toc news;
    *news.mutable_actor() = actor;
    *news.mutable_buffs() = buffs;
    copy.broadcast(news);
}

}  // namespace

void Buffs::init() {
    domain<Roles>().addLine({.gains = [](Player& player) {
        const List& buffs = Roles::of(player).buffs();
        return std::vector<AttributeLine::Gain>{{attribute::ATTACK, total(buffs, &buffVORow::attack)},
                                                {attribute::DEFENCE, total(buffs, &buffVORow::fangyu)},
                                                {attribute::MAGIC_DEFENCE, total(buffs, &buffVORow::mofang)}};
    }});
    domain<Maps>().describing.connect(*this, [](Player&, moxproto::p_map_role& role) {
        // Turns the rate into points of speed: 3000 in 10000 adds 30.
        role.set_move_speed(role.move_speed() + static_cast<int>(speedRate(role.state_buffs()) * 100 / WHOLE_RATE));
    });
    domain<ItemUse>().setEffect(ItemKind::BUFF, [this](const ItemUse::Use& use) {
        add(use.player, use.item.attack());  // the column of a buff item's buff
        return 0;
    });
    // Each no-fight token adds its protection's term to what is left of it ("增加挂机保护时间").
    domain<ItemUse>().setEffectOf(ItemId::NO_FIGHT_TOKEN, [this](const ItemUse::Use& use) {
        edit(use.player, [&](List& buffs) { return lengthen(buffs, gameconfig::NO_FIGHT_BUFF, use.count, now()); });
        return 0;
    });
    domain<Combat>().roleDied.connect(*this, [this](Player& player, const Killer&) { edit(player, eraseOnDeath); });
}

void Buffs::add(Player& player, int64_t buffId) {
    edit(player, [&](List& buffs) { return put(buffs, buffId, now()); });
}

void Buffs::add(MapCopy& copy, moxproto::p_map_monster& monster, int64_t buffId) {
    if (put(*monster.mutable_state_buffs(), buffId, now())) tell(copy, actorOf(monster), monster.state_buffs());
}

void Buffs::remove(Player& player, int64_t buffId) {
    edit(player, [&](List& buffs) { return eraseIf(buffs, [&](auto& buff) { return buff.buff_id() == buffId; }); });
}

// Asks only whether the buff is held, not its end time, so it counts until the next sweep.
bool Buffs::isProtected(const List& buffs) {
    return findIf(buffs, [](auto& buff) { return buff.buff_id() == gameconfig::NO_FIGHT_BUFF; }) != nullptr;
}

bool Buffs::isStunned(const List& buffs) {
    return findIf(buffs, [](auto& buff) { return buff.buff_type() == gameconfig::BUFF_TYPE_STUN; }) != nullptr;
}

int64_t Buffs::expRate(const List& buffs) {
    return total(buffs, &buffVORow::exp_rate);
}

int64_t Buffs::speedRate(const List& buffs) {
    return total(buffs, &buffVORow::move_speed_rate);
}

void Buffs::edit(Player& player, const std::function<bool(List&)>& change) {
    List& buffs = *Roles::of(player).mutable_buffs();
    // Taken before the change, which works on this same list.
    const int64_t speed = speedRate(buffs);
    if (!change(buffs)) return;
    domain<Roles>().refresh(player);
    const MapCopy* copy = domain<Maps>().copyOf(player);
    if (!copy) return;
    tell(*copy, actorOf(player), buffs);
    // The map's description of a role includes the speed, so it is renewed only when that differs.
    if (speedRate(buffs) != speed) domain<Maps>().refresh(player);
}

void Buffs::tick(double) {
    // Goes by map copies: a role on none is neither drained nor healed, and keeps its ended buffs
    // for the time being.
    for (MapCopy* copy : domain<Maps>().copies()) passSecond(*copy);
}

void Buffs::passSecond(MapCopy& copy) {
    // Collected first, because a death may change who is on the map.
    std::vector<std::pair<moxproto::p_actor, int64_t>> drains;
    for (const auto& [id, player] : copy.players) {
        // The sum is net: 50 and -30 heal 20. It is taken before the sweep, so a buff that ends
        // now still acts once.
        const int64_t change = total(Roles::of(*player).buffs(), &buffVORow::hp_per_sec);
        if (change < 0) drains.emplace_back(actorOf(*player), -change);
        if (change > 0 && !Combat::isDead(*player)) domain<Roles>().restore(*player, change);
        edit(*player, [this](List& buffs) { return eraseEnded(buffs, now()); });
    }
    for (auto& [id, monster] : copy.monsters) {
        const int64_t change = total(monster.state_buffs(), &buffVORow::hp_per_sec);
        if (change < 0) drains.emplace_back(actorOf(monster), -change);
        if (eraseEnded(*monster.mutable_state_buffs(), now())) tell(copy, actorOf(monster), monster.state_buffs());
    }
    // The drains hold actors and not pointers, so a victim that an earlier drain has removed is
    // just not found.
    for (const auto& [victim, amount] : drains) domain<Combat>().hurt(copy, victim, amount);
}

DEVSERVER_DOMAIN(Buffs);

}  // namespace devserver
