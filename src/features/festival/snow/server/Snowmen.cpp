/*
 * Plays the server's side of the snowman event for development. Two kinds of daily counters on the
 * player hold its state: the snow handed in, and one mark per box. A submit moves snow from the
 * bag to the first, a fetch works on the second, and sendState derives what the client sees from
 * both. The table of boxes drives config, state, limit and rewards alike.
 */
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "proto/jieri_duixueren.pb.h"

namespace devserver {
namespace {

/// The snow that is handed in; the holiday's small fireworks stand in for it.
constexpr int64_t SNOW_ITEM = 20503005;
// Enough for the boxes of 10 and 30, while those of 60 and 100 stay out of reach.
constexpr int64_t VETERAN_SNOW = 30;
struct Box {
    int64_t id;
    int64_t need;
    int64_t item;
    int64_t num;
};
// Must stay in rising order of need, as submit takes the last entry's need for the day's limit.
// The client also matches config and state by position, and the ids are part of the daily keys.
const std::vector<Box> BOXES = {
    {1, 10, 22700101, 2}, {2, 30, 22700102, 2}, {3, 60, 21000202, 2}, {4, 100, 20503003, 1}};
const std::vector<int64_t> SHOP_GOODS = {8018001, 8018002, 8018003};

/// The snowman of the day: snow handed in up to the last box's amount, and each box claimed once when reached.
class Snowmen : public Domain {
    void init() override {
        on(&Snowmen::sendRange);
        on(&Snowmen::sendConfig);
        on(&Snowmen::sendState);
        on(&Snowmen::submit);
        on(&Snowmen::fetch);
    }

    void onCreateVeteran(Player& player) override { domain<Bag>().addFitted(player, SNOW_ITEM, VETERAN_SNOW, true); }

    void sendRange(Player& player, const moxproto::m_jieri_duixueren_xuehua_tos&) {
        moxproto::m_jieri_duixueren_xuehua_toc info;
        info.set_range("<font color='#18d757'>霜语雪岭</font>的雪地中可采集雪花");
        info.set_rule("每天提交雪花堆雪人，达到数量可领取宝箱奖励");
        player.send(info);
    }

    void sendConfig(Player& player, const moxproto::m_jieri_duixueren_client_tos&) {
        moxproto::m_jieri_duixueren_client_toc config;
        config.set_type_id(SNOW_ITEM);
        for (int64_t goods : SHOP_GOODS) config.add_shop_id_list(goods);
        for (const Box& box : BOXES) {
            auto& reward = *config.add_reward_list();
            reward.set_id(box.id);
            reward.set_need_num(box.need);
            auto& item = *reward.add_items();
            item.set_key(box.item);
            item.set_val(box.num);
        }
        player.send(config);
    }

    void sendState(Player& player, const moxproto::m_jieri_duixueren_info_tos&) {
        const int64_t handed = player.daily("jieri.snow.handed");
        moxproto::m_jieri_duixueren_info_toc state;
        state.set_cur_num(handed);
        for (const Box& box : BOXES) {
            const bool claimed = player.daily("jieri.snow.box." + std::to_string(box.id)) != 0;
            // The claim is tested first, since a claimed box is also a reached one. With 30 handed
            // in and box 1 claimed, the four values are 2, 1, 0, 0.
            state.add_status_list()->set_val(claimed ? 2 : handed >= box.need ? 1 : 0);
        }
        player.send(state);
    }

    void submit(Player& player, const moxproto::m_jieri_duixueren_submit_tos& request) {
        moxproto::m_jieri_duixueren_submit_toc reply;
        // A reference to the stored counter, so that the addition below is kept.
        int64_t& handed = player.daily("jieri.snow.handed");
        const int64_t room = BOXES.back().need - handed;
        // The amount is checked before the bag is touched, so a refused hand-in costs no snow.
        // With 30 handed in there is room for 70: 70 passes, 71 does not.
        if (request.submit_num() < 1 || request.submit_num() > room) {
            reply.set_err_code(ERR_TIMES_NOT_ENOUGH);
        } else if (!domain<Bag>().remove(player, SNOW_ITEM, request.submit_num())) {
            reply.set_err_code(ERR_MATERIAL_NOT_ENOUGH);
        } else {
            handed += request.submit_num();
        }
        player.send(reply);
    }

    void fetch(Player& player, const moxproto::m_jieri_duixueren_fetch_tos& request) {
        moxproto::m_jieri_duixueren_fetch_toc reply;
        const auto box = std::ranges::find(BOXES, request.id(), &Box::id);
        if (box == BOXES.end()) {
            reply.set_err_code(ERR_CONDITION_NOT_MET);
        } else {
            // giveOnce gets the box's own daily mark, the goods and whether the need is reached,
            // and its result goes back as the error code.
            reply.set_err_code(domain<Bag>().giveOnce(player, player.daily("jieri.snow.box." + std::to_string(box->id)),
                                                      {{box->item, box->num, true}},
                                                      player.daily("jieri.snow.handed") >= box->need));
        }
        player.send(reply);
        // The state follows a refused fetch too, so the client's boxes match the counters again.
        sendState(player, {});
    }
};

}  // namespace

DEVSERVER_DOMAIN(Snowmen);

}  // namespace devserver
