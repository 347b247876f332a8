#include <algorithm>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/derived/Festivals.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/ActivityWaves.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Occupancy.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/jieri2.pb.h"
#include "tables/mapServerVO.h"

namespace devserver {
namespace {

using Wave = gameconfig::jieri2_shoulienianshouRow;

constexpr int KILL_LIMIT = 5;
constexpr int HUNT_ID = 8;
/// The cheer runs in weeks from the opening day, as its script's sub-activities do.
constexpr int64_t CHEER_DAYS = 7;
/// The way out of a hunt that has been won.
constexpr int FINISH_SECONDS = 10;
constexpr const char* KILLS = "nianshou.kills";
const Cell BEAST_CELL{24, 30}, FIELD_CELL{80, 60};
/// The local server keeps the city walkable.
constexpr int64_t MOST_ON_FIELD = 5;
const std::string HUNT_REWARDS = "22700101|22700102|32700001";

int64_t& killsToday(Player& player) {
    return player.daily(KILLS);
}

/// The waves of the channel that lead into a hunt.
std::vector<Wave> huntingWaves() {
    std::vector<Wave> waves;
    for (const Wave& wave : gameconfig::jieri2_shoulienianshou()) {
        if (wave.copy_map_id() > 0 && wave.monster_type_id() > 0 &&
            gameconfig::jieri2_shoulienianshouMaps().contains(wave.copy_map_id()))
            waves.push_back(wave);
    }
    return waves;
}

/// The holiday cheer's Nian-beast hunt: beasts come to a field map in waves at the table's times and go after their
/// dead line, each wave a plan of `ActivityWaves` whose window is its row's; a role that picks one hunts a Nian beast
/// in a private instance, so many times a day.
class CheerNianHunts : public Domain {
    void init() override {
        for (const Wave& wave : huntingWaves()) {
            plans_[domain<ActivityWaves>().add({
                .window = [this, wave] { return windowOf(wave); },
                .mapId = wave.map_id(),
                .spots = [wave](int64_t, int, Occupancy& cells) { return beastsOf(wave, cells); },
                .fights = true,
            })] = wave;
        }
        on(&CheerNianHunts::sendInfo);
        on(&CheerNianHunts::enter);
        on(&CheerNianHunts::askFinish);
        domain<Instances>().addKind({
            .covers = [](int64_t mapId) { return gameconfig::jieri2_shoulienianshouMaps().contains(mapId); },
            .plan = [](Player&, InstanceRun& run) { plan(run); },
            .ended = [this](Player& player, InstanceRun& run) { finish(player, run); },
        });
        domain<Monsters>().killed.connect(
            *this, [this](Player& player, MapCopy&, const moxproto::p_map_monster& beast) {
                if (inHunt(player) && beast.typeid_() == beastOf(domain<Instances>().runOf(player)->mapId))
                    ++killsToday(player);
            });
        domain<GameMaster>().add({"nianshou", "brings the first wave of the new year's beasts now"},
                                 [this](Player&, const GameMaster::Arguments&) {
                                     if (plans_.empty()) throw GameMaster::Refusal{"没有年兽"};
                                     const auto& [plan, wave] = *plans_.begin();
                                     domain<ActivityWaves>().beginNow(plan, wave.id(), staysFor(wave));
                                 });
    }

    /// How long a wave's beasts stay on the field.
    static int64_t staysFor(const Wave& wave) { return std::max<int64_t>(wave.dead_line(), 60); }

    /// A wave comes at its time of the day and its beasts stay until its dead line.
    std::optional<ActivityWaves::Window> windowOf(const Wave& wave) const {
        const int64_t start = server().calendar().midnight() + wave.refresh_time().secondsOfDay();
        if (now() < start || now() >= start + staysFor(wave)) return std::nullopt;
        return ActivityWaves::Window{.row = wave.id(), .start = start, .end = start + staysFor(wave)};
    }

    /// The wave's beasts, as many as the field holds, on free cells from the field's cell.
    static std::vector<ActivityWaves::Spot> beastsOf(const Wave& wave, Occupancy& cells) {
        std::vector<ActivityWaves::Spot> beasts;
        for (int64_t n = 0; n < std::clamp<int64_t>(wave.refresh_number(), 1, MOST_ON_FIELD); ++n) {
            const auto cell = cells.nearestFree(FIELD_CELL);
            if (!cell) break;
            cells.take(*cell);
            beasts.push_back({.typeId = wave.monster_type_id(), .cell = *cell});
        }
        return beasts;
    }

    bool inHunt(const Player& player) {
        const InstanceRun* run = domain<Instances>().runOf(player);
        return run && gameconfig::jieri2_shoulienianshouMaps().contains(run->mapId);
    }

    static int64_t beastOf(int64_t huntMap) {
        for (const Wave& wave : huntingWaves())
            if (wave.copy_map_id() == huntMap) return wave.monster_type_id();
        return 0;
    }

    static void plan(InstanceRun& run) { run.waves = {{{beastOf(run.mapId), 1, BEAST_CELL}}}; }

    void sendInfo(Player& player, const moxproto::m_jieri2_nianshou_info_tos& = {}) {
        moxproto::m_jieri2_nianshou_info_toc reply;
        auto& info = *reply.add_list();
        info.set_id(HUNT_ID);
        const Calendar::Cycle week = server().calendar().cycle(CHEER_DAYS);
        info.set_start_date(week.start);
        info.set_end_date(week.end);
        info.set_depict("每晚20:00起霜原城会出现年兽，点击年兽即可进入副本狩猎，每日最多狩猎5只。");
        info.set_picture("nianshou1");
        info.set_copy_montser_show(text::number(huntingWaves().empty() ? 0 : huntingWaves().front().monster_type_id()));
        info.set_rewards_str(HUNT_REWARDS);
        info.set_today_kill_times(static_cast<int32_t>(killsToday(player)));
        info.set_kill_times_limit(KILL_LIMIT);
        player.send(reply);
    }

    /// Only a beast that roams the field now leads into a hunt.
    void enter(Player& player, const moxproto::m_jieri2_nianshou_fb_enter_tos& request) {
        moxproto::m_jieri2_nianshou_fb_enter_toc reply;
        const auto plan = domain<ActivityWaves>().placerOf(request.monster_id());
        const Wave* wave = plan ? findIn(plans_, *plan) : nullptr;
        int error = 0;
        if (!wave || !domain<Monsters>().canBeFought(request.monster_id()))
            error = ERR_CONDITION_NOT_MET;
        else if (killsToday(player) >= KILL_LIMIT)
            error = ERR_TIMES_NOT_ENOUGH;
        else
            error = domain<Instances>().enter(player, wave->copy_map_id());
        if (error) {
            reply.set_err_code(error);
            return player.send(reply);
        }
        const int64_t huntMap = wave->copy_map_id();
        reply.set_act_end_time(now() + gameconfig::mapServerVO().at(huntMap).countdown());
        reply.set_cur_monster(text::number(beastOf(huntMap)));
        player.send(reply);
    }

    void finish(Player& player, const InstanceRun& run) {
        if (run.state != InstanceRun::Won) return;
        tellFinish(player);
        domain<Letters>().giveOrSend(player, {{22700101, 2, true}}, rewardLetters::NIAN_HUNT);
        sendInfo(player);
    }

    /// The way out, asked for: told again in a hunt that has been won, and not at all before.
    void askFinish(Player& player, const moxproto::m_jieri2_nianshou_fb_finish_tos&) {
        const InstanceRun* run = domain<Instances>().runOf(player);
        if (inHunt(player) && run->state == InstanceRun::Won) tellFinish(player);
    }

    static void tellFinish(Player& player) {
        moxproto::m_jieri2_nianshou_fb_finish_toc news;
        news.set_secs(FINISH_SECONDS);
        player.send(news);
    }

    /// The wave of each plan.
    std::map<ActivityWaves::PlanId, Wave> plans_;
};

}  // namespace

DEVSERVER_DOMAIN(CheerNianHunts);

}  // namespace devserver
