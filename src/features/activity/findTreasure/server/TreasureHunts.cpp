#include "base/Containers.h"
#include "config/codes/ClaimStatus.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "proto/hunt.pb.h"

namespace devserver {
namespace {

using namespace moxproto;

/// Counted for today by the draws of the script beside this folder, and its mark of the day's free draw.
constexpr const char* DRAWS = "hunt.draws";
constexpr const char* FREE_DRAW_TAKEN = "hunt.free";
constexpr int FREE_DRAWS_A_DAY = 1;
/// The other role in the record of draws.
constexpr int64_t OTHER_HUNTER = 9001;

/// Today's reward boxes: the draws each needs, and what it holds.
struct RewardBox {
    int times;
    config::Item item;
};
const RewardBox BOXES[] = {
    {10, {20000401, 5, true}}, {30, {210004, 2, true}},  {60, {20000402, 1, true}},
    {100, {1011125, 1, true}}, {200, {190001, 1, true}},
};

std::string claimedKey(int times) {
    return "hunt.box" + std::to_string(times);
}

}  // namespace

/// The treasure hunt's state: today's draws, the free draw and the reward boxes that they reach, with what the showcase
/// and the record of draws show. The draws and the depot are the script's.
class TreasureHunts : public Domain {
    void init() override {
        on(&TreasureHunts::info);
        on(&TreasureHunts::claimBox);
    }

    void info(Player& player, const m_hunt_info_tos&) {
        const int64_t draws = player.daily(DRAWS);
        m_hunt_info_toc reply;
        reply.set_today_times(static_cast<int32_t>(draws));
        reply.set_free_times(player.hasMark(FREE_DRAW_TAKEN) ? 0 : FREE_DRAWS_A_DAY);
        reply.set_center_item(1011125);
        for (const int64_t item :
             {710000, 710001, 710002, 710003, 710004, 188001, 189001, 190001, 191001, 192001, 193001, 210004})
            reply.add_side_items(item);
        reply.set_advert_tips("<font color='#fffc00'>寻宝必得珍稀装备，十连更有惊喜！</font>");
        const auto record = [&](int64_t roleId, const std::string& name, int64_t item) {
            p_hunt_record& line = *reply.add_history();
            line.set_role_id(roleId);
            line.set_role_name(name);
            line.set_item_id(item);
            line.set_item_num(1);
            line.set_item_lv(1);
        };
        record(OTHER_HUNTER, "云中客", 1011125);
        record(player.id, player.name, 710000);
        record(player.id, player.name, 1011126);
        for (const RewardBox& box : BOXES) {
            p_hunt_today_reward& shown = *reply.add_today_reward_list();
            shown.set_times(box.times);
            shown.set_state(player.daily(claimedKey(box.times)) ? CLAIM_CLAIMED
                            : draws >= box.times                ? CLAIM_CLAIMABLE
                                                                : CLAIM_UNMET);
            p_hunt_reward_item& item = *shown.add_items();
            item.set_key(box.item.typeid_);
            item.set_val(static_cast<int32_t>(box.item.num));
            item.set_val2(box.item.bind ? 1 : 0);
        }
        player.send(reply);
    }

    void claimBox(Player& player, const m_hunt_today_reward_fetch_tos& request) {
        using Reply = m_hunt_today_reward_fetch_toc;
        const RewardBox* box = findIf(BOXES, [&](const RewardBox& each) { return each.times == request.times(); });
        if (!box || player.daily(DRAWS) < box->times) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        if (const int code = domain<Bag>().giveOnce(player, player.daily(claimedKey(box->times)), {box->item}))
            return refuse<Reply>(player, code);
        player.send(Reply{});
        info(player, {});
    }
};

DEVSERVER_DOMAIN(TreasureHunts);

}  // namespace devserver
