#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/blood2.pb.h"
#include "tables/blood.h"

namespace devserver {
namespace {

constexpr int64_t TOP_LEVEL = 31;

/// The blood line of a role: each raise takes the item of the level's row and is followed by the new level. The
/// level's row gives the role life by its class.
class BloodLine : public Domain {
    void init() override {
        on(&BloodLine::info);
        on(&BloodLine::raise);
        using Line = AttributeLine;
        domain<Roles>().addLine({
            .columns = {{"hp", attribute::LIFE, Line::ByClass::SUFFIX}},
            .rows = [](Player& player) { return Line::only(gameconfig::blood().find(state(player).level())); },
        });
    }

    static moxproto::m_blood2_info_toc& state(Player& player) {
        return player.saved<moxproto::m_blood2_info_toc>("blood");
    }

    void info(Player& player, const moxproto::m_blood2_info_tos&) { player.send(state(player)); }

    void raise(Player& player, const moxproto::m_blood2_up_tos&) {
        using Reply = moxproto::m_blood2_up_toc;
        auto& blood = state(player);
        const auto row = gameconfig::blood().find(blood.level());
        if (!row || blood.level() >= TOP_LEVEL) return refuse<Reply>(player, ERR_MAX_LEVEL);
        const config::Item cost = row->need_item();
        if (cost && !domain<Bag>().remove(player, cost.typeid_, cost.num))
            return refuse<Reply>(player, ERR_MATERIAL_NOT_ENOUGH);
        blood.set_level(blood.level() + 1);
        domain<Roles>().refresh(player);
        player.send(Reply{});
        player.send(blood);
    }
};

}  // namespace

DEVSERVER_DOMAIN(BloodLine);

}  // namespace devserver
