#include <algorithm>

#include "config/CellFormats.h"
#include "devserver/domains/ActivityWaves.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Occupancy.h"
#include "devserver/domains/Switches.h"
#include "devserver/domains/TimedMaps.h"
#include "features/bosses/server/PlacedBosses.h"
#include "proto/dabao_fb.pb.h"
#include "tables/bossInfo.h"
#include "tables/jieri_boss.h"
#include "tables/monsterVO.h"
#include "tables/zuanShiBoss.h"

namespace devserver {
namespace {

constexpr int NOT_REFRESHED = 1, REFRESHED = 2;
constexpr int64_t SECONDS_A_DAY = 86400;
/// The open days of a merged server's slot.
constexpr int64_t MERGED_SERVER_DAYS = -1;
constexpr int BOSS_SPREAD = 6;

/// A festival boss is no map's own monster: it stands on its slot's map from the slot's start to its end, on the
/// server days of its row (a row of "-1" on a merged server), and once killed not again until the next slot: a plan of
/// `ActivityWaves` of one wave, whose window is the slot. The slot holds its map open for that time, whatever other
/// activity keeps the map's window.
struct FestivalSlot {
    gameconfig::jieri_bossRow row;
    int from = 0, to = 0;
    ActivityWaves::PlanId plan = 0;
    /// Its map is held open, until the slot's end.
    bool holding = false;
};

/// The field bosses of the boss hall, the diamond bosses and the festival bosses as they stand in the world: the
/// first two are their maps' own monsters, reported only where their maps place them, up until they die and again
/// once their rebirth time has passed (`PlacedBosses`); the festival bosses keep their slots.
class FieldBosses : public Domain {
    void init() override {
        on(&FieldBosses::info);
        for (const auto& row : gameconfig::bossInfo()) add(row.bossId());
        for (const auto& row : gameconfig::zuanShiBoss()) add(row.bossId());
        for (const auto& row : gameconfig::jieri_boss()) {
            slots_.push_back({.row = row,
                              .from = config::parseTime(row.start_time()).secondsOfDay(),
                              .to = row.end_time().secondsOfDay()});
        }
        for (size_t n = 0; n < slots_.size(); ++n) {
            slots_[n].plan = domain<ActivityWaves>().add({
                .window = [this, n] { return windowOf(n); },
                .mapId = slots_[n].row.map_id(),
                .spots = [this, n](int64_t, int, Occupancy& cells) { return bossOf(slots_[n], cells); },
                .fights = true,
            });
        }
        domain<Monsters>().killed.connect(*this, [this](Player&, MapCopy& copy, const moxproto::p_map_monster& boss) {
            bosses_.died(copy.mapId, boss.typeid_(), now());
        });
        domain<TimedMaps>().holdOpenToo([this](int64_t mapId) { return heldUntil(mapId); });
        bosses_.keepOnTheirMaps(domain<Monsters>());
    }

    void add(int64_t typeId) {
        if (const auto monster = gameconfig::monsterVO().find(typeId)) bosses_.add(monster->findMapName(), typeId);
    }

    bool runs(const FestivalSlot& slot) const {
        const auto days = slot.row.opendays();
        const auto& calendar = server().calendar();
        const bool today = days.size() == 1 && days.front() == MERGED_SERVER_DAYS
                               ? domain<Switches>().isMerged()
                               : days.size() == 2 && days[0] <= calendar.serverDay() && calendar.serverDay() <= days[1];
        return today && slot.from <= calendar.secondsOfDay() && calendar.secondsOfDay() < slot.to;
    }

    std::optional<int64_t> heldUntil(int64_t mapId) const {
        for (const FestivalSlot& slot : slots_)
            if (slot.row.map_id() == mapId && runs(slot)) return server().calendar().midnight() + slot.to;
        return std::nullopt;
    }

    std::optional<ActivityWaves::Window> windowOf(size_t n) const {
        const FestivalSlot& slot = slots_[n];
        if (!runs(slot)) return std::nullopt;
        const int64_t midnight = server().calendar().midnight();
        return ActivityWaves::Window{
            .row = static_cast<int64_t>(n), .start = midnight + slot.from, .end = midnight + slot.to};
    }

    /// Near the arrival cell of its map.
    static std::vector<ActivityWaves::Spot> bossOf(const FestivalSlot& slot, const Occupancy& cells) {
        return {
            {.typeId = slot.row.boss_id(), .cell = cells.scatter(Maps::arrivalCell(slot.row.map_id()), BOSS_SPREAD)}};
    }

    /// The slots hold their maps open on the second, whenever the clock has moved on.
    bool needsTick() const override { return now() != lastTick_; }

    void tick(double) override {
        lastTick_ = now();
        for (FestivalSlot& slot : slots_) {
            const bool on = runs(slot);
            if (slot.holding && !on) domain<TimedMaps>().released(slot.row.map_id());
            slot.holding = on;
        }
    }

    /// The start of the slot's next half hour from now, today's or tomorrow's.
    int64_t nextStartOf(const FestivalSlot& slot) const {
        const auto& calendar = server().calendar();
        return calendar.midnight() + slot.from + (calendar.secondsOfDay() < slot.from ? 0 : SECONDS_A_DAY);
    }

    void info(Player& player, const moxproto::m_dabao_fb_info_tos&) {
        moxproto::m_dabao_fb_info_toc reply;
        for (const auto& one : bosses_.all()) {
            auto& record = *reply.add_boss_info();
            record.set_typeid_(one.typeId);
            record.set_state(one.standsAt(now()) ? REFRESHED : NOT_REFRESHED);
            if (!one.standsAt(now())) record.set_time(one.bornAt);
        }
        for (const FestivalSlot& slot : slots_) {
            auto& record = *reply.add_boss_info();
            record.set_typeid_(slot.row.boss_id());
            const bool up = domain<ActivityWaves>().standing(slot.plan) > 0;
            record.set_state(up ? REFRESHED : NOT_REFRESHED);
            if (!up) record.set_time(nextStartOf(slot));
        }
        player.send(reply);
    }

    PlacedBosses bosses_;
    std::vector<FestivalSlot> slots_;
    int64_t lastTick_ = 0;
};

}  // namespace

DEVSERVER_DOMAIN(FieldBosses);

}  // namespace devserver
