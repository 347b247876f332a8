#include <array>
#include <map>

#include "base/Random.h"
#include "config/InstanceMaps.h"
#include "devserver/core/Calendar.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Instances.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/jieri_xqyh.pb.h"

namespace devserver {
namespace {

/// The rewards that the hub's page shows, one of which each show gives.
constexpr std::array<int64_t, 3> REWARDS = {20503005, 20503006, 20503004};
/// The instance opens from 10:00 to 22:00 of each day.
constexpr int64_t OPENS = 10 * 3600, CLOSES = 22 * 3600;
/// A show lasts 30 seconds on the client; the next goes up a little after it.
constexpr int64_t SHOW_INTERVAL = 45;

}  // namespace

/// The holiday fireworks: the instance on its map, entered from the hub's page while it is open, where fireworks go up
/// as the role arrives and again every little while, each show giving one of the page's rewards.
class Fireworks : public Domain {
    void init() override {
        on(&Fireworks::info);
        on(&Fireworks::enter);
        domain<Instances>().addKind({
            .covers = [](int64_t mapId) { return mapId == HOLIDAY_FIREWORKS_MAP_ID; },
            .started = [this](Player& player, InstanceRun&) { show(player); },
        });
    }

    bool needsTick() const override { return !nextShow_.empty(); }

    void tick(double) override {
        for (auto next = nextShow_.begin(); next != nextShow_.end();) {
            Player* player = server().findPlayer(next->first);
            const InstanceRun* run = player ? domain<Instances>().runOf(*player) : nullptr;
            if (!run || run->mapId != HOLIDAY_FIREWORKS_MAP_ID || run->state != InstanceRun::Fighting) {
                next = nextShow_.erase(next);
                continue;
            }
            if (now() >= next->second) show(*player);
            ++next;
        }
    }

    int64_t midnight() const { return server().calendar().midnight(); }
    bool isOpen() const { return midnight() + OPENS <= now() && now() < midnight() + CLOSES; }

    void info(Player& player, const moxproto::m_jieri_xqyh_info_tos&) {
        moxproto::m_jieri_xqyh_info_toc reply;
        for (const int64_t item : REWARDS) reply.add_item_list(item);
        reply.set_start_time(midnight() + OPENS);
        reply.set_end_time(midnight() + CLOSES);
        player.send(reply);
    }

    void enter(Player& player, const moxproto::m_jieri_xqyh_enter_tos&) {
        moxproto::m_jieri_xqyh_enter_toc reply;
        if (!isOpen()) {
            reply.set_err_code(ERR_ACTIVITY_NOT_OPEN);
            return player.send(reply);
        }
        // The map change comes before the reply, as it does for every request that moves the role.
        const int refusal = domain<Instances>().enter(player, HOLIDAY_FIREWORKS_MAP_ID);
        reply.set_err_code(refusal);
        player.send(reply);
    }

    void show(Player& player) {
        nextShow_[player.id] = now() + SHOW_INTERVAL;
        player.send(moxproto::m_jieri_xqyh_refresh_toc());
        domain<Letters>().giveOrSend(player, {{Random::pick(REWARDS), 1}}, rewardLetters::FIREWORKS);
    }

    /// By role: when its next show goes up.
    std::map<int64_t, int64_t> nextShow_;
};

DEVSERVER_DOMAIN(Fireworks);

}  // namespace devserver
