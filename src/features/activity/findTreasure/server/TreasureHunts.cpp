#include <map>

#include "base/Containers.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/ScoreKinds.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Container.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/hunt.pb.h"

namespace devserver {
namespace {

using namespace moxproto;

/// The mark of the day's free draw. Today's draws are counted under `HUNT_DRAWS`, and each draw is news.
constexpr const char* FREE_DRAW_TAKEN = "hunt.free";
constexpr int FREE_DRAWS_A_DAY = 1;
/// The other role in the record of draws.
constexpr int64_t OTHER_HUNTER = 9001;
/// The hunt keys, spent in this order, and the treasure depot that the gains go to.
constexpr int64_t FIRST_KEY = 20000401;
constexpr int64_t SECOND_KEY = 20000402;
constexpr int DEPOT = 7;
constexpr int DEPOT_CELLS = 100;
/// The draws that may be bought at once, and the own gains that the record keeps.
constexpr int DRAW_SIZES[] = {1, 10, 50};
constexpr int RECORDS_KEPT = 20;
/// Every draw earns treasure points, as the hunt's help says; no table gives the amount, so it is a choice.
constexpr int64_t POINTS_A_DRAW = 10;
/// What the draws give, in turn: ten draws give each once.
constexpr int64_t POOL[] = {710000, 710001, 710002, 710003, 188001, 189001, 200001, 210003, 210004, 1011125};
const config::Item VETERAN_DEPOT[] = {
    {1011125, 1, true}, {188001, 2, true}, {710000, 1, true}, {210004, 6, true}, {710003, 1, true}};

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

/// The treasure hunt: the draws at the cost of hunt keys or the day's free draw, whose gains go into the treasure
/// depot and the role's record and which earn treasure points; today's draws and the reward boxes that they reach; and
/// the depot, from which the role takes goods into the bag.
class TreasureHunts : public Domain {
    void init() override {
        on(&TreasureHunts::info);
        againOnNewDay(&TreasureHunts::info);
        on(&TreasureHunts::claimBox);
        on(&TreasureHunts::draw);
        on(&TreasureHunts::depotInfo);
        on(&TreasureHunts::fetch);
        on(&TreasureHunts::tidy);
    }

    /// The veteran comes with some earlier gains in the depot.
    void onCreateVeteran(Player& player) override {
        Container stored = depot(player);
        for (const config::Item& item : VETERAN_DEPOT) {
            stored.put(Bag::make(player, item));
            note(player, item.typeid_, static_cast<int>(item.num));
        }
    }

    static Container depot(Player& player) {
        Container depot(Bag::content(player, DEPOT));
        if (depot.opened() == 0) depot.setOpened(DEPOT_CELLS);
        return depot;
    }
    /// The role's own gains, the latest first.
    static google::protobuf::RepeatedPtrField<p_hunt_record>& records(Player& player) {
        return *player.saved<m_hunt_info_toc>("hunt.records").mutable_history();
    }

    /// Puts a gain at the head of the role's record.
    static void note(Player& player, int64_t item, int num) {
        p_hunt_record line;
        line.set_role_id(player.id);
        line.set_role_name(player.name);
        line.set_item_id(item);
        line.set_item_num(num);
        line.set_item_lv(1);
        auto& kept = records(player);
        *kept.Add() = std::move(line);
        std::rotate(kept.rbegin(), kept.rbegin() + 1, kept.rend());
        while (kept.size() > RECORDS_KEPT) kept.RemoveLast();
    }

    void draw(Player& player, const m_hunt_fetch_tos& request) {
        using Reply = m_hunt_fetch_toc;
        const int draws = request.num();
        if (std::ranges::find(DRAW_SIZES, draws) == std::end(DRAW_SIZES))
            return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        const bool free = draws == 1 && !player.hasMark(FREE_DRAW_TAKEN);
        Container bag(Bag::content(player));
        const int64_t first = std::min<int64_t>(bag.count(FIRST_KEY), free ? 0 : draws);
        if (!free && first + bag.count(SECOND_KEY) < draws)
            return refuse<Reply>(player, ERR_MATERIAL_NOT_ENOUGH, "寻宝钥匙不足");
        // The gains, each type once with its count, in the order drawn.
        int64_t& drawn = player.daily(HUNT_DRAWS);
        std::map<int64_t, int> counts;
        std::vector<int64_t> order;
        for (int i = 0; i < draws; ++i) {
            const int64_t item = POOL[(drawn + i) % std::size(POOL)];
            if (counts[item]++ == 0) order.push_back(item);
        }
        Container stored = depot(player);
        if (stored.freeCells() < static_cast<int>(order.size()))
            return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH, "宝藏仓库已满，请先取出物品");
        if (free) {
            player.markToday(FREE_DRAW_TAKEN);
        } else {
            if (first > 0) domain<Bag>().remove(player, FIRST_KEY, first);
            if (draws > first) domain<Bag>().remove(player, SECOND_KEY, draws - first);
        }
        drawn += draws;
        domain<Roles>().addScore(player, ScoreType::BAOZHANG, POINTS_A_DRAW * draws);
        Reply reply;
        for (const int64_t item : order) {
            Goods goods = Bag::make(player, {item, counts[item], true});
            stored.put(std::move(goods));
            reply.add_item(item);
            reply.add_num(counts[item]);
            note(player, item, counts[item]);
        }
        player.send(reply);
        server().changed.emit(player, News::Hunt);
    }

    void depotInfo(Player& player, const m_hunt_depot_info_tos&) {
        const Container stored = depot(player);
        m_hunt_depot_info_toc reply;
        reply.set_depot_num(stored.opened());
        reply.mutable_goods_lst()->CopyFrom(stored.goods());
        player.send(reply);
    }

    /// Takes one stack, or all for 0, into the bag; what does not fit stays, and the reply says so.
    void fetch(Player& player, const m_hunt_depot_fetch_tos& request) {
        using Reply = m_hunt_depot_fetch_toc;
        Container stored = depot(player);
        std::vector<int64_t> ids;
        for (const Goods& goods : stored.goods())
            if (request.goods_id() == 0 || goods.id() == request.goods_id()) ids.push_back(goods.id());
        if (ids.empty()) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        m_hunt_depot_update_toc update;
        bool full = false;
        for (const int64_t id : ids) {
            const Goods& goods = *stored.find(id);
            if (!domain<Bag>().add(player, {{goods.typeid_(), goods.num(), goods.bind()}})) {
                full = true;
                break;
            }
            stored.take(id);
            Goods& gone = *update.add_goods();
            gone.set_id(id);
            gone.set_num(0);
        }
        if (full) {
            // The client reads nothing of this reply, so the notice says why the goods stay.
            refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);
            refuseByNotice(player, ERR_BAG_POS_NOT_ENOUGH);
        } else {
            player.send(Reply{});
        }
        if (update.goods_size() > 0) player.send(update);
    }

    void tidy(Player& player, const m_hunt_depot_tidy_tos&) {
        Container stored = depot(player);
        stored.tidy();
        m_hunt_depot_tidy_toc reply;
        reply.mutable_goods_list()->CopyFrom(stored.goods());
        player.send(reply);
    }

    void info(Player& player, const m_hunt_info_tos&) {
        const int64_t draws = player.daily(HUNT_DRAWS);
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
        *reply.mutable_history() = records(player);
        record(OTHER_HUNTER, "云中客", 1011125);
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
        if (!box || player.daily(HUNT_DRAWS) < box->times) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        if (const int code = domain<Bag>().giveOnce(player, player.daily(claimedKey(box->times)), {box->item}))
            return refuse<Reply>(player, code);
        player.send(Reply{});
        info(player, {});
    }
};

DEVSERVER_DOMAIN(TreasureHunts);

}  // namespace devserver
