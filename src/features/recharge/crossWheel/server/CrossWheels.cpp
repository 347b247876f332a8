#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>

#include "base/Random.h"
#include "config/codes/RoleConstants.h"
#include "config/codes/ScoreKinds.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/cross_wheel.pb.h"

namespace devserver {
namespace {

struct Slot {
    int64_t item;  ///< 0 for a share of the pool
    int64_t num;   ///< the count, or the share's percentage
};

/// The wheel of the local server: its eight slots, its prices and the score a draw earns.
constexpr std::array<Slot, 8> SLOTS{
    {{22700101, 2}, {0, 10}, {310010, 5}, {22700102, 1}, {0, 5}, {22700107, 1}, {22700108, 3}, {0, 50}}};
constexpr int64_t COST1 = 100, COST10 = 900, SCORE_A_DRAW = 10;
constexpr int64_t DRAWS[] = {1, 10, 100};
/// What the pool holds at first, and what each draw adds to it of its price.
constexpr int64_t POOL_START = 500000, POOL_SHARE_PERCENT = 20;
constexpr size_t ALL_LOG_MOST = 50;
/// The wheel turns in weeks from the opening day.
constexpr int64_t CROSS_WHEELS_WEEK = 7;
constexpr const char* SERVER_NAME = "本服";

/// The wheel that all servers share, as one server alone plays it: a pool that draws fill and shares of it empty,
/// the pool told to the roles whose panel is open, and the logs of everyone's and each role's wins. An open panel
/// hears the wheel again when the day turns, which may begin another week and so another end.
class CrossWheels : public Domain {
    void init() override {
        on(&CrossWheels::info);
        on(&CrossWheels::logs);
        on(&CrossWheels::open);
        on(&CrossWheels::close);
        on(&CrossWheels::lottery);
        seedLog();
        server().changed.connect(*this, [this](Player& player, News subject) {
            if (subject != News::Day || !watching_.contains(player.id)) return;
            info(player, {});
            sendPool(player);
        });
    }

    void onLogout(Player& player) override { watching_.erase(player.id); }

    /// The wins of players of other servers that the log starts with.
    void seedLog() {
        const std::pair<const char*, const char*> winners[] = {
            {"霜原2服", "雪落无声"}, {"烬歌5服", "铁骑"}, {"霜原8服", "青衫客"}};
        int64_t slot = 0;
        for (const auto& [serverName, roleName] : winners) {
            moxproto::p_cross_wheel_log entry;
            entry.set_server_name(serverName);
            entry.set_role_name(roleName);
            const Slot& won = SLOTS.at(static_cast<size_t>(slot++ * 3 % SLOTS.size()));
            entry.set_item_id(won.item);
            entry.set_item_num(won.num);
            if (won.item == 0) entry.set_gold(POOL_START * won.num / 100);
            allLog_.push_back(entry);
        }
    }

    void info(Player& player, const moxproto::m_cross_wheel_info_tos&) {
        moxproto::m_cross_wheel_info_toc reply;
        reply.set_end_time(server().calendar().cycle(CROSS_WHEELS_WEEK).end);
        for (const Slot& slot : SLOTS) {
            auto& reward = *reply.add_rewards();
            reward.set_key(slot.item);
            reward.set_val(slot.num);
            reward.set_val2(slot.item != 0 ? 1 : 0);
        }
        reply.set_cost1(COST1);
        reply.set_cost10(COST10);
        reply.set_score(SCORE_A_DRAW);
        player.send(reply);
    }

    void logs(Player& player, const moxproto::m_cross_wheel_log_tos&) {
        moxproto::m_cross_wheel_log_toc reply;
        for (const auto& entry : ownLog(player)) *reply.add_self_log() = entry;
        for (const auto& entry : allLog_) *reply.add_all_log() = entry;
        player.send(reply);
    }

    void open(Player& player, const moxproto::m_cross_wheel_open_tos&) {
        watching_.insert(player.id);
        sendPool(player);
    }

    void close(Player& player, const moxproto::m_cross_wheel_close_tos&) { watching_.erase(player.id); }

    void lottery(Player& player, const moxproto::m_cross_wheel_lottery_tos& request) {
        moxproto::m_cross_wheel_lottery_toc reply;
        if (request.type() < 0 || request.type() >= static_cast<int>(std::size(DRAWS))) return player.send(reply);
        const int64_t draws = DRAWS[request.type()];
        const int64_t price = request.type() == 0 ? COST1 : COST10 * (draws / 10);
        // The reply carries no reason: the notice tells the role why nothing was drawn.
        if (const int lacking = Roles::lacks(player, MONEY_TYPE_GOLD, price)) {
            refuseByNotice(player, lacking);
            return player.send(reply);
        }
        std::vector<const Slot*> drawn;
        std::vector<config::Item> items;
        for (int64_t i = 0; i < draws; ++i) {
            drawn.push_back(&Random::pick(SLOTS));
            if (drawn.back()->item != 0)
                items.push_back({.typeid_ = drawn.back()->item, .num = drawn.back()->num, .bind = true});
        }
        // The items go in before the diamonds go: a bag without room for all of them takes nothing, and the reply's
        // failure frees the wheel for another draw.
        if (!domain<Bag>().add(player, items)) {
            refuseByNotice(player, ERR_BAG_POS_NOT_ENOUGH);
            return player.send(reply);
        }
        domain<Roles>().pay(player, MONEY_TYPE_GOLD, price);
        pool_ += price * POOL_SHARE_PERCENT / 100;
        int64_t gold = 0;
        for (const Slot* won : drawn) {
            const Slot& slot = *won;
            moxproto::p_cross_wheel_log entry;
            entry.set_server_name(SERVER_NAME);
            entry.set_role_name(player.name);
            entry.set_item_id(slot.item);
            entry.set_item_num(slot.num);
            if (slot.item == 0) {
                entry.set_gold(pool_ * slot.num / 100);
                pool_ -= entry.gold();
                gold += entry.gold();
            }
            *reply.add_self_log() = entry;
            remember(player, entry);
        }
        if (gold > 0) domain<Roles>().addMoney(player, MONEY_TYPE_GOLD, gold);
        domain<Roles>().addScore(player, ScoreType::CROSSWHEEL, SCORE_A_DRAW * draws);
        reply.set_is_success(true);
        player.send(reply);
        for (Player* other : server().players())
            if (watching_.contains(other->id)) sendPool(*other);
    }

    void sendPool(Player& player) const {
        moxproto::m_cross_wheel_pool_toc pool;
        pool.set_money(pool_);
        player.send(pool);
    }

    std::deque<moxproto::p_cross_wheel_log>& ownLog(Player& player) { return own_[player.id]; }

    void remember(Player& player, const moxproto::p_cross_wheel_log& entry) {
        auto& own = ownLog(player);
        own.push_back(entry);
        if (own.size() > ALL_LOG_MOST) own.pop_front();
        allLog_.push_back(entry);
        if (allLog_.size() > ALL_LOG_MOST) allLog_.pop_front();
    }

    int64_t pool_ = POOL_START;
    std::set<int64_t> watching_;
    std::deque<moxproto::p_cross_wheel_log> allLog_;
    std::map<int64_t, std::deque<moxproto::p_cross_wheel_log>> own_;
};

}  // namespace

DEVSERVER_DOMAIN(CrossWheels);

}  // namespace devserver
