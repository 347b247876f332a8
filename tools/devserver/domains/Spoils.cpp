#include <algorithm>
#include <cstdlib>
#include <deque>

#include "base/Clock.h"
#include "base/Containers.h"
#include "base/Random.h"
#include "config/MapGrid.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Buffs.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "proto/drop.pb.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

using moxproto::p_map_dropthing;

constexpr int ERR_MAP_PICK_PROTECTED = 302, ERR_MAP_TOO_FAR = 303;
constexpr int PICK_REACH = 3;
constexpr int64_t LIFETIME_MS = 120'000;
/// How far from its monster a drop may lie when the cells nearer are too close to other drops.
constexpr int FARTHEST_DROP = 4;

bool rolls(int64_t rate) {
    return Random::between(1, WHOLE_RATE) <= rate;
}

/// A drop shows its name above its icon, and a cell is lower than either is wide or high: two drops in touching cells
/// lie over each other's names. So a drop takes a free cell within `reach` that touches no other drop's, picked at
/// random, looking further only when there is none; without one anywhere near, a free cell as any figure would.
Cell dropCellNear(const MapCopy& copy, Cell centre, int reach) {
    const auto clearOfDrops = [&copy](Cell cell) {
        return std::ranges::none_of(copy.drops, [cell](const auto& entry) {
            const Cell other = cellOf(entry.second.pos());
            return std::abs(other.x - cell.x) <= 1 && std::abs(other.y - cell.y) <= 1;
        });
    };
    for (int ring = reach; ring <= FARTHEST_DROP; ++ring) {
        if (const auto cells = copy.occupancy().freeWithin(centre, ring, clearOfDrops); !cells.empty())
            return Random::pick(cells);
    }
    return copy.freeCellNear(centre, reach);
}

std::vector<p_map_dropthing> rollDrops(gameconfig::monsterVORow type) {
    std::vector<p_map_dropthing> drops;
    for (int pile = 0; pile < type.MoneyNum(); ++pile) {
        if (!rolls(type.MoneyRate())) continue;
        drops.emplace_back().set_ismoney(true);
        drops.back().set_num(Random::between(type.minMoneyDrop(), type.maxMoneyDrop()));
    }
    for (int n = 1; type.item(n) != 0; ++n) {
        if (!rolls(type.probability(n))) continue;
        drops.emplace_back().set_goodstypeid(type.item(n));
        drops.back().set_num(1);
    }
    return drops;
}

}  // namespace

/// What a kill brings: experience, and drops that the killer may pick up for two minutes.
class Spoils : public Domain {
    struct Expiry {
        Handle<MapCopy> copy;
        int64_t dropId;
        int64_t time;
    };

    void init() override {
        on(&Spoils::pick);
        domain<Monsters>().killed.connect(*this, std::bind_front(&Spoils::reward, this));
    }

    bool needsTick() const override { return !expiries_.empty() && expiries_.front().time <= Clock::ticksMs(); }
    void tick(double) override {
        for (; !expiries_.empty() && expiries_.front().time <= Clock::ticksMs(); expiries_.pop_front()) {
            const Expiry& due = expiries_.front();
            if (due.copy && due.copy->drops.contains(due.dropId)) due.copy->removeDrop(due.dropId);
        }
    }

    void reward(Player& killer, MapCopy& copy, const moxproto::p_map_monster& monster) {
        const auto type = gameconfig::monsterVO().at(monster.typeid_());
        const std::vector<p_map_dropthing> drops = copy.sharesDrops ? std::vector<p_map_dropthing>() : rollDrops(type);
        for (p_map_dropthing drop : drops) {
            *drop.mutable_pos() = posOf(dropCellNear(copy, cellOf(monster.pos()), drops.size() > 4 ? 2 : 1));
            drop.set_drop_mode(DROP_FOR_ROLES);
            drop.add_roles(killer.id);
            expiries_.push_back({copy, copy.addDrop(std::move(drop)).id(), Clock::ticksMs() + LIFETIME_MS});
        }
        const int64_t rate = WHOLE_RATE + Buffs::expRate(Roles::of(killer).buffs());
        domain<Roles>().addExp(killer, type.exp() * rate / WHOLE_RATE);
    }

    void pick(Player& player, const moxproto::m_map_dropthing_pick_tos& request) {
        MapCopy* copy = domain<Maps>().copyOf(player);
        const p_map_dropthing* drop = copy ? findIn(copy->drops, request.id()) : nullptr;
        if (!drop) return;
        moxproto::m_map_dropthing_pick_toc reply;
        reply.set_err_code(take(player, *drop, copy->isBoundDrop(request.id())));
        if (reply.err_code() == 0) copy->removeDrop(request.id());
        player.send(reply);
    }

    int take(Player& player, const p_map_dropthing& drop, bool bound) {
        if (drop.drop_mode() != 0 && !contains(drop.roles(), player.id)) return ERR_MAP_PICK_PROTECTED;
        if (getGridDistance(domain<Maps>().cellOf(player), cellOf(drop.pos())) > PICK_REACH) return ERR_MAP_TOO_FAR;
        if (!drop.ismoney())
            return domain<Bag>().add(player, drop.goodstypeid(), drop.num(), bound) ? 0 : ERR_BAG_POS_NOT_ENOUGH;
        domain<Roles>().addMoney(player, MONEY_TYPE_BSILVER, drop.num());
        return 0;
    }

    std::deque<Expiry> expiries_;
};

DEVSERVER_DOMAIN(Spoils);

}  // namespace devserver
