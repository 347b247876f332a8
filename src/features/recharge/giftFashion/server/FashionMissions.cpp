#include <string>
#include <vector>

#include "config/codes/ClaimStatus.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "proto/fashion_mission.pb.h"
#include "tables/cfg_fashion_mission_act.h"

namespace devserver {
namespace {
/// The event runs in cycles of these days from the opening day.
constexpr int64_t FASHION_MISSIONS_EVENT_DAYS = 3;
/// The recharge in diamonds that counts as a purchase of a mission's pack on the local server.
constexpr int64_t MISSION_RECHARGE = 5000;

/// The fashion gift missions on the local server: each recharge of a pack's worth finishes the next mission not yet
/// done, in the order of the acts; an act whose two missions are done may be claimed once. The state is pushed on
/// entering the world, after each change and when the day turns, which may begin another cycle with another end.
class FashionMissions : public Domain {
    void init() override {
        on(&FashionMissions::info);
        on(&FashionMissions::receive);
        onNews({News::Recharge}, [this](Player& player) { finishNext(player); });
        againOnNewDay(&FashionMissions::info);
    }

    void onEnterGame(Player& player) override { info(player, {}); }

    /// The ready-made role has bought the first pack, and both of the second act's.
    void onCreateVeteran(Player& player) override {
        const auto& acts = gameconfig::cfg_fashion_mission_act();
        if (acts.allcount() < 2) return;
        done(player, acts.atRowNumber(1).act_id(), 1) = 1;
        done(player, acts.atRowNumber(2).act_id(), 1) = 1;
        done(player, acts.atRowNumber(2).act_id(), 2) = 1;
    }

    static int64_t& done(Player& player, int64_t actId, int mission) {
        return player.counters["fashionMission." + std::to_string(actId) + "." + std::to_string(mission)];
    }
    static int64_t& claimed(Player& player, int64_t actId) {
        return player.counters["fashionMission." + std::to_string(actId) + ".claimed"];
    }
    static int64_t& paid(Player& player) { return player.counters["fashionMission.paid"]; }

    int stateOf(Player& player, int64_t actId) const {
        if (claimed(player, actId) > 0) return CLAIM_CLAIMED;
        return done(player, actId, 1) > 0 && done(player, actId, 2) > 0 ? CLAIM_CLAIMABLE : CLAIM_UNMET;
    }

    void finishNext(Player& player) {
        const int64_t recharged = player.counters[Payments::RECHARGED_GOLD];
        while (recharged - paid(player) >= MISSION_RECHARGE) {
            paid(player) += MISSION_RECHARGE;
            bool finished = false;
            for (const auto& row : gameconfig::cfg_fashion_mission_act()) {
                for (int mission = 1; mission <= 2 && !finished; ++mission) {
                    if (done(player, row.act_id(), mission) > 0) continue;
                    done(player, row.act_id(), mission) = 1;
                    finished = true;
                }
                if (finished) break;
            }
            if (!finished) break;
        }
        info(player, {});
    }

    void info(Player& player, const moxproto::m_fashion_mission_info_tos&) {
        moxproto::m_fashion_mission_info_toc reply;
        const int64_t end = server().calendar().cycle(FASHION_MISSIONS_EVENT_DAYS).end;
        for (const auto& row : gameconfig::cfg_fashion_mission_act()) {
            auto& act = *reply.add_act_list();
            act.set_act_id(row.act_id());
            act.set_state(stateOf(player, row.act_id()));
            act.set_end_time(end);
            for (int mission = 1; mission <= 2; ++mission)
                act.add_mission_list()->set_val(done(player, row.act_id(), mission) > 0 ? 1 : 0);
        }
        player.send(reply);
    }

    void receive(Player& player, const moxproto::m_fashion_mission_receive_tos& request) {
        const auto row = gameconfig::cfg_fashion_mission_act().find(request.act_id());
        if (!row || domain<Bag>().giveOnce(player, claimed(player, row->act_id()), {row->rewards()},
                                           stateOf(player, row->act_id()) == CLAIM_CLAIMABLE))
            return;
        info(player, {});
    }
};

}  // namespace

DEVSERVER_DOMAIN(FashionMissions);

}  // namespace devserver
