#include <algorithm>
#include <map>
#include <vector>

#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Roles.h"
#include "proto/school.pb.h"
#include "tables/itemVO.h"
#include "tables/school.h"

namespace devserver {
namespace {

constexpr int STARS_A_STAGE = 10;
constexpr int64_t VETERAN_ESSENCE = 3000;
constexpr int FIRST_TYPE = 601, LAST_TYPE = 604;
/// The essences that the panel's "购买碎片" sells, one for each line from the first, and what one of them gives its
/// line: the item table leaves that to the server.
constexpr int64_t FIRST_ESSENCE_ITEM = 20000731;
constexpr int64_t ESSENCE_AN_ITEM = 100;

/// The college lines of a role: a raise reaches the line's next step when the role's level, ingots and the line's
/// essence suffice, and takes the ingots and the essence. An essence used from the bag fills its line.
class Schools : public Domain {
    void init() override {
        for (int type = FIRST_TYPE; type <= LAST_TYPE; ++type) {
            domain<ItemUse>().setEffectOf(FIRST_ESSENCE_ITEM + (type - FIRST_TYPE), [type](const ItemUse::Use& use) {
                auto& info = line(use.player, type);
                info.set_exp(info.exp() + ESSENCE_AN_ITEM * use.count);
                moxproto::m_school_info_toc told;
                *told.mutable_info() = info;
                use.player.send(told);
                return 0;
            });
        }
        on(&Schools::infos);
        on(&Schools::upgrade);
        // A step's item row holds what it gives: attack and life by the class's own columns, and both defences.
        using Line = AttributeLine;
        domain<Roles>().addLine({
            .columns = Line::itemColumns({{"hp", attribute::LIFE, Line::ByClass::NONE, 1},
                                          {"hp2", attribute::LIFE, Line::ByClass::NONE, 2},
                                          {"hp3", attribute::LIFE, Line::ByClass::NONE, 3}}),
            .rows = reachedSteps,
        });
    }

    /// The item rows of the step each line has reached; none before its first star.
    static std::vector<config::Row> reachedSteps(Player& player) {
        std::vector<config::Row> rows;
        for (const auto& info : player.saved<moxproto::m_school_infos_toc>("college").info_list()) {
            for (const auto row : gameconfig::school()) {
                if (row.type() != info.type() || row.level() != info.level() || row.star() != info.star()) continue;
                if (const auto item = gameconfig::itemVO().find(row.id())) rows.push_back(*item);
            }
        }
        return rows;
    }

    void onCreateVeteran(Player& player) override {
        for (int type = FIRST_TYPE; type <= LAST_TYPE; ++type) line(player, type).set_exp(VETERAN_ESSENCE);
    }

    static moxproto::p_school_info& line(Player& player, int type) {
        auto& lines = *player.saved<moxproto::m_school_infos_toc>("college").mutable_info_list();
        const auto found = std::ranges::find_if(lines, [type](const auto& each) { return each.type() == type; });
        if (found != lines.end()) return *found;
        auto& added = *lines.Add();
        added.set_type(type);
        added.set_level(1);
        return added;
    }

    static std::vector<gameconfig::schoolRow> ladder(int type) {
        std::vector<gameconfig::schoolRow> steps;
        for (const auto row : gameconfig::school())
            if (row.type() == type) steps.push_back(row);
        std::ranges::sort(steps, [](const auto& a, const auto& b) {
            return std::pair(a.level(), a.star()) < std::pair(b.level(), b.star());
        });
        return steps;
    }

    void infos(Player& player, const moxproto::m_school_infos_tos&) {
        for (int type = FIRST_TYPE; type <= LAST_TYPE; ++type) line(player, type);
        player.send(player.saved<moxproto::m_school_infos_toc>("college"));
    }

    void upgrade(Player& player, const moxproto::m_school_upgrade_tos& request) {
        using Reply = moxproto::m_school_upgrade_toc;
        if (request.item_type() < FIRST_TYPE || request.item_type() > LAST_TYPE)
            return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        auto& info = line(player, request.item_type());
        const auto steps = ladder(request.item_type());
        const size_t reached = static_cast<size_t>((std::max(info.level(), 1) - 1) * STARS_A_STAGE + info.star());
        if (reached >= steps.size()) return refuse<Reply>(player, ERR_MAX_LEVEL);
        const auto& next = steps.at(reached);
        if (Roles::of(player).attr().level() < next.need_level()) return refuse<Reply>(player, ERR_LEVEL_NOT_ENOUGH);
        if (info.exp() < next.exp()) return refuse<Reply>(player, ERR_MATERIAL_NOT_ENOUGH);
        if (const int error = domain<Roles>().pay(player, MONEY_TYPE_BSILVER, next.money()))
            return refuse<Reply>(player, error);
        info.set_exp(info.exp() - next.exp());
        info.set_level(static_cast<int32_t>(next.level()));
        info.set_star(static_cast<int32_t>(next.star()));
        domain<Roles>().refresh(player);
        Reply reply;
        *reply.mutable_info() = info;
        player.send(reply);
    }
};

}  // namespace

DEVSERVER_DOMAIN(Schools);

}  // namespace devserver
