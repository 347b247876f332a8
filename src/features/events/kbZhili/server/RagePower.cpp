#include <map>

#include "config/codes/RoleConstants.h"
#include "devserver/domains/Buffs.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/Letters.h"
#include "proto/rage.pb.h"
#include "tables/cfg_rage.h"

namespace devserver {
namespace {

/// Berserk power, a paid state of the role in three levels. A level bought puts its row's buffs (`buff_list`) on the
/// role, which carries, shows and loses them as any buff: they last as their rows say (half an hour) and a death does
/// not clear them. The role holds the level while it carries the level's buffs, so the hold ends with them, and a
/// level then costs its full price again; while it holds one, a higher level costs the difference of the prices, and
/// its buff takes the lower one's place.
///
/// The bounty: a role killed by another role while it holds a level pays its killer the level's `reward_list` by mail,
/// in the letter of the level's `title` and `letter`, once for each kill.
class RagePower : public Domain {
    void init() override {
        on(&RagePower::info);
        on(&RagePower::buy);
        domain<Combat>().roleDied.connect(*this, [this](Player& victim, const Killer& killer) {
            if (!killer.player || killer.player == &victim) return;
            const int level = heldLevel(victim);
            if (level == 0) return;
            const auto& row = gameconfig::cfg_rage().at(level);
            domain<Letters>().send(*killer.player,
                                   {.title = row.title(), .text = row.letter(), .goods = row.reward_list()});
        });
    }

    bool needsTick() const override { return !told_.empty() && server().atEvery(1); }

    /// A hold that has ended is told, so that an open window offers the levels again.
    void tick(double) override {
        std::vector<int64_t> ended;
        for (const auto& [id, level] : told_) {
            Player* player = server().findPlayer(id);
            if (!player || heldLevel(*player) != level) ended.push_back(id);
        }
        for (const int64_t id : ended) {
            told_.erase(id);
            if (Player* player = server().findPlayer(id)) info(*player, {});
        }
    }

    void info(Player& player, const moxproto::m_rage_info_tos&) {
        moxproto::m_rage_info_toc reply;
        reply.set_level(heldLevel(player));
        player.send(reply);
        if (reply.level() > 0) told_[player.id] = reply.level();
    }

    void buy(Player& player, const moxproto::m_rage_buy_tos& request) {
        const int held = heldLevel(player);
        const auto row = gameconfig::cfg_rage().find(request.level());
        if (!row || request.level() <= held) return refuse<moxproto::m_rage_buy_toc>(player, ERR_CONDITION_NOT_MET);
        const int64_t paidAlready = held == 0 ? 0 : gameconfig::cfg_rage().at(held).consume_gold();
        if (const int code = domain<Roles>().pay(player, MONEY_TYPE_GOLD, row->consume_gold() - paidAlready))
            return refuse<moxproto::m_rage_buy_toc>(player, code);
        for (const int64_t buff : row->buff_list()) domain<Buffs>().add(player, buff);
        player.send(moxproto::m_rage_buy_toc{});
        info(player, {});
    }

    /// The highest level whose buffs the role carries, unexpired; 0 for none.
    int heldLevel(Player& player) const {
        const auto& carried = Roles::of(player).buffs();
        const auto carries = [&](int64_t buffId) {
            return std::ranges::any_of(carried, [&](const moxproto::p_actor_buf& buff) {
                return buff.buff_id() == buffId && (buff.end_time() == 0 || buff.end_time() > now());
            });
        };
        for (int level = static_cast<int>(gameconfig::cfg_rage().size()); level > 0; --level) {
            const auto row = gameconfig::cfg_rage().find(level);
            if (row && !row->buff_list().empty() && std::ranges::all_of(row->buff_list(), carries)) return level;
        }
        return 0;
    }

    /// The level last told to each role that holds one.
    std::map<int64_t, int> told_;
};

}  // namespace

DEVSERVER_DOMAIN(RagePower);

}  // namespace devserver
