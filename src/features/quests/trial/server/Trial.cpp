/*
 * Runs the trial on the server, with the client's own record message as the saved state of each
 * player. A ring goes from STATUS_ACCEPT through STATUS_INDO to STATUS_FINISH: act() accepts it,
 * countKill() finishes it, and act() again pays it and puts the next ring from ringOf() in its
 * place. The full record is sent on entering the game and after a claim; in between, short
 * messages carry progress and state.
 */
#include "config/MissionConstant.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Monsters.h"
#include "proto/round_mission.pb.h"
#include "tables/round_mission.h"

namespace devserver {

using namespace MissionConstant;

/// The endless trial: its rings are the kill tasks of `round_mission`, in order.
class Trial : public Domain {
    using Ring = moxproto::m_round_mission_info_toc;

    static constexpr int OP_ACCEPT = 1, OP_CLAIM = 2;
    static constexpr int KILL_TASK = 1;
    static constexpr int MILESTONE_STEP = 5;
    static constexpr int ERROR_REFUSED = 1;
    static constexpr config::Item RING_REWARD{25114001, 2, true}, MILESTONE_REWARD{22010004, 1, true};

    void init() override {
        on(&Trial::act);
        domain<Monsters>().killed.connect(*this, [](Player& player, MapCopy&, const moxproto::p_map_monster& monster) {
            countKill(player, monster.typeid_());
        });
    }

    void onEnterGame(Player& player) override {
        Ring& ring = player.saved<Ring>();
        // Rounds count from 1, so 0 marks a saved record that was never filled.
        if (ring.current_round() == 0) ring = ringOf(1);
        player.send(ring);
    }

    static void setReward(moxproto::p_round_reward& reward, const config::Item& item) {
        reward.set_key(item.typeid_);
        reward.set_val(item.num);
        reward.set_val2(item.bind);
    }

    /// Beyond the last round it has no task.
    static Ring ringOf(int round) {
        Ring ring;
        ring.set_current_round(round);
        // The loop runs through the whole table even after the ring is found, because max_round is
        // the running count of kill tasks and must end as their total. The task at which the count
        // equals the round is the ring's own.
        for (const auto task : gameconfig::round_mission()) {
            if (task.type() != KILL_TASK) continue;
            ring.set_max_round(ring.max_round() + 1);
            if (ring.max_round() != round) continue;
            ring.set_task_id(task.taskid());
            ring.set_target_id(task.target());
            ring.set_target_num(static_cast<int>(task.number()));
        }
        // Set even beyond the last round, so act() must also look at the task id before it
        // accepts.
        ring.set_task_state(STATUS_ACCEPT);
        // Rounds up to the next multiple of 5: ring 1 gives 5, ring 5 gives 5, ring 6 gives 10.
        ring.set_next_round((round + MILESTONE_STEP - 1) / MILESTONE_STEP * MILESTONE_STEP);
        setReward(*ring.add_reward(), RING_REWARD);
        // A milestone past the end is not promised: with 12 kill tasks, ring 11 looks to 15 and
        // shows no second reward.
        if (ring.next_round() <= ring.max_round()) setReward(*ring.add_reward2(), MILESTONE_REWARD);
        return ring;
    }

    static void countKill(Player& player, int64_t typeId) {
        Ring& ring = player.saved<Ring>();
        // Kills count only between accepting and finishing, so progress stops once it reaches the
        // target number.
        if (ring.task_state() != STATUS_INDO || typeId != ring.target_id()) return;
        ring.set_progress(ring.progress() + 1);
        if (ring.progress() >= ring.target_num()) ring.set_task_state(STATUS_FINISH);
        moxproto::m_round_mission_update_toc update;
        update.set_progress(ring.progress());
        update.set_task_state(ring.task_state());
        player.send(update);
    }

    void act(Player& player, const moxproto::m_round_mission_do_tos& request) {
        Ring& ring = player.saved<Ring>();
        const bool accepts = request.op() == OP_ACCEPT && ring.task_state() == STATUS_ACCEPT && ring.task_id() != 0;
        // pay() stands last so that items are handed out only if operation and state fit. If the
        // bag does not take them, the claim is refused and the ring stays finished, to be claimed
        // again.
        const bool claims = request.op() == OP_CLAIM && ring.task_state() == STATUS_FINISH && pay(player, ring);
        if (accepts) ring.set_task_state(STATUS_INDO);
        // Only after pay(), which reads the ring being replaced.
        if (claims) ring = ringOf(ring.current_round() + 1);

        moxproto::m_round_mission_do_toc reply;
        reply.set_error_code(accepts || claims ? 0 : ERROR_REFUSED);
        // The state after the change: under way once accepted, waiting to be accepted once
        // claimed.
        reply.set_task_state(ring.task_state());
        player.send(reply);
        // The reply holds only a state, so the new ring's task, target and rewards need the full
        // record.
        if (claims) player.send(ring);
    }

    bool pay(Player& player, const Ring& ring) {
        std::vector<config::Item> items{RING_REWARD};
        // True on the milestone ring itself, such as 5 or 10, where next_round equals the round.
        if (ring.current_round() == ring.next_round()) items.push_back(MILESTONE_REWARD);
        return domain<Bag>().add(player, items);
    }
};

DEVSERVER_DOMAIN(Trial);

}  // namespace devserver
