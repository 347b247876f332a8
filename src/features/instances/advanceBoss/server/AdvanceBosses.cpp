#include <algorithm>

#include "base/Containers.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/PlacedFor.h"
#include "proto/advboss_fb.pb.h"
#include "tables/jjBoss.h"

namespace devserver {
namespace {

constexpr int64_t ADVANCE_BOSS_MAP = 890001;
constexpr int SUMMONS_A_DAY = 10;
constexpr const char* OWN_SUMMONS = "advanceBoss.summons";

Cell cellOf(const config::Tuple& boss) {
    return {static_cast<int>(boss.at(1)), static_cast<int>(boss.at(2))};
}

/// Today's line of bosses: the row whose server days hold today, else the first.
gameconfig::jjBossRow todaysRow(int serverDay) {
    for (const auto& row : gameconfig::jjBoss()) {
        const std::vector<int64_t> days = row.opendays();
        if (days.size() == 2 && days[0] <= serverDay && serverDay <= days[1]) return row;
    }
    return *gameconfig::jjBoss().begin();
}

/// The advance boss map: today's line's standing bosses wait on their cells from its first opening of the day, kept
/// there (`PlacedFor`) until killed, and each summon brings
/// the boss of the tier asked for to its cell, while the day's summons last. Whoever is there hears which of them are
/// alive on entering, after a summon and after each kill.
class AdvanceBosses : public Domain {
    void init() override {
        on(&AdvanceBosses::info);
        againOnNewDay(&AdvanceBosses::info);
        on(&AdvanceBosses::summon);
        domain<Maps>().opened.connect(*this, [this](MapCopy& copy) {
            if (copy.mapId == ADVANCE_BOSS_MAP) open(copy);
        });
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            if (copy.mapId == ADVANCE_BOSS_MAP) player.send(bossesOf(copy));
        });
        domain<Monsters>().killed.connect(*this, [this](Player&, MapCopy& copy, const auto&) {
            if (copy.mapId == ADVANCE_BOSS_MAP) copy.broadcast(bossesOf(copy));
        });
    }

    /// Placed once a server day: a map that opens again on that day has those left standing as they were.
    void open(MapCopy& copy) {
        const int serverDay = server().calendar().serverDay();
        if (!placed_.opensAnew(domain<Maps>(), copy, serverDay)) return;
        bosses_.clear();
        for (const config::Tuple& boss : todaysRow(serverDay).chshBossId()) bring(copy, boss);
    }

    void bring(MapCopy& copy, const config::Tuple& boss) {
        const auto& monster = domain<Monsters>().spawn(copy, boss.at(0), cellOf(boss), {.aggressive = false});
        placed_.keep(domain<Maps>(), copy, monster.monsterid());
        bosses_.push_back(boss.at(0));
    }

    moxproto::m_advboss_fb_boss_info_toc bossesOf(const MapCopy& copy) const {
        moxproto::m_advboss_fb_boss_info_toc list;
        for (const int64_t typeId : bosses_) {
            moxproto::p_advboss& boss = *list.add_boss();
            boss.set_typeid_(typeId);
            boss.set_is_dead(!findIf(copy.monsters, [typeId](const auto& each) {
                return each.second.typeid_() == typeId && each.second.hp() > 0;
            }));
        }
        return list;
    }

    int summonedToday() {
        if (summonDay_ != today()) summons_ = 0;
        summonDay_ = today();
        return summons_;
    }

    void info(Player& player, const moxproto::m_advboss_fb_info_tos&) {
        moxproto::m_advboss_fb_info_toc reply;
        reply.set_id(todaysRow(server().calendar().serverDay()).number());
        reply.set_my_summon_times(static_cast<int32_t>(player.daily(OWN_SUMMONS)));
        reply.set_summon_times(summonedToday());
        reply.set_max_times(SUMMONS_A_DAY);
        player.send(reply);
    }

    void summon(Player& player, const moxproto::m_advboss_fb_summon_tos& request) {
        using Reply = moxproto::m_advboss_fb_summon_toc;
        MapCopy* copy = domain<Maps>().copyOf(player);
        const auto row = todaysRow(server().calendar().serverDay());
        const std::vector<int64_t> tiers = row.level();
        const auto tier = std::ranges::find(tiers, request.level());
        const std::vector<config::Tuple> summoned = row.zhhBossId();
        const auto index = static_cast<size_t>(tier - tiers.begin());
        if (!copy || copy->mapId != ADVANCE_BOSS_MAP || index >= summoned.size())
            return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        if (summonedToday() >= SUMMONS_A_DAY) return refuse<Reply>(player, ERR_TIMES_NOT_ENOUGH);
        ++summons_;
        ++player.daily(OWN_SUMMONS);
        bring(*copy, summoned[index]);
        player.send(Reply());
        copy->broadcast(bossesOf(*copy));
    }

    /// The types brought to the map on the day it was placed, in the order they came.
    std::vector<int64_t> bosses_;
    /// By the server day.
    PlacedFor placed_;
    int summons_ = 0;
    int64_t summonDay_ = 0;
};

}  // namespace

DEVSERVER_DOMAIN(AdvanceBosses);

}  // namespace devserver
