#include "config/IdlePractice.h"

#include <algorithm>

#include "config/MapGrid.h"
#include "config/codes/RoleConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "proto/guaji.pb.h"
#include "tables/guaji.h"
#include "tables/levelVO.h"

namespace devserver {
namespace {

/// Seconds practised today, and the experience stored and not yet claimed.
constexpr const char* PRACTISED = "idlePractice.seconds";
constexpr const char* STORED = "idlePractice.exp";

}  // namespace

/// Idle practice: a role of level 30 or more that stands in the safe area of the practice map practises, a second
/// at a time up to what its VIP level allows a day, and stores its level's practice experience every sixth second
/// until the storage is full. The store is claimed at the envoy once, or twice or three times over for diamonds by
/// the price units of the stored experience.
class IdlePractice : public Domain {
    void init() override {
        on(&IdlePractice::info);
        on(&IdlePractice::fetch);
    }

    bool needsTick() const override { return server().atEvery(1); }

    void tick(double) override {
        for (Player* player : server().playersInGame())
            if (practises(*player)) practise(*player);
    }

    bool practises(Player& player) const {
        const auto& role = Roles::of(player).attr();
        if (role.level() < idlePractice::LEAST_LEVEL) return false;
        const MapCopy* copy = domain<Maps>().copyOf(player);
        if (!copy || !idlePractice::countsOn(copy->mapId)) return false;
        const MapGrid* grid = MapGrid::ofMap(copy->mapId);
        if (!grid || !grid->isSafe(domain<Maps>().cellOf(player))) return false;
        // A full store stops the practice, as it stops the client's count.
        return player.daily(PRACTISED) < idlePractice::allowance(role.vip_level()) &&
               player.counters[STORED] < idlePractice::maxExp();
    }

    static void practise(Player& player) {
        const int64_t practised = ++player.daily(PRACTISED);
        if (practised % idlePractice::STEP_SECONDS != 0) return;
        const auto level = gameconfig::levelVO().find(Roles::of(player).attr().level());
        int64_t& stored = player.counters[STORED];
        if (level) stored = std::min(stored + level->onlinePracticeExp(), idlePractice::maxExp());
    }

    void info(Player& player, const moxproto::m_guaji_info_tos& = {}) {
        moxproto::m_guaji_info_toc reply;
        reply.set_time(player.daily(PRACTISED));
        reply.set_exp(player.counters[STORED]);
        player.send(reply);
    }

    void fetch(Player& player, const moxproto::m_guaji_fetch_tos& request) {
        moxproto::m_guaji_fetch_toc reply;
        reply.set_reason_code(claim(player, request.type()));
        player.send(reply);
        if (reply.reason_code() == 0) info(player);
    }

    /// 0 when claimed, else the error code, and nothing is taken or given.
    int claim(Player& player, int type) {
        if (type < idlePractice::CLAIM_FREE || type > idlePractice::CLAIM_TRIPLE) return ERR_CONDITION_NOT_MET;
        int64_t& stored = player.counters[STORED];
        if (stored <= 0) return ERR_CONDITION_NOT_MET;
        const auto terms = gameconfig::guaji().find(1);
        if (!terms) return ERR_CONDITION_NOT_MET;
        const int64_t units = idlePractice::priceUnits(stored);
        const int64_t price = type == idlePractice::CLAIM_DOUBLE   ? units * terms->fee_rate2()
                              : type == idlePractice::CLAIM_TRIPLE ? units * terms->fee_rate3()
                                                                   : 0;
        if (price > 0)
            if (const int code = domain<Roles>().pay(player, MONEY_TYPE_GOLD, price)) return code;
        const int64_t exp = stored * (type + 1);
        stored = 0;
        domain<Roles>().addExp(player, exp);
        return 0;
    }
};

DEVSERVER_DOMAIN(IdlePractice);

}  // namespace devserver
