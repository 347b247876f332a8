/*
 * Shares each plan's window out into waves and places them on the plan's map as the clock reaches
 * them. Windows open and close by the calendar's `started` and `ended`, by a plan's own `window`
 * function asked from `tick`, or by `beginNow`; all of these go through `begin` and `end`.
 * `catchUp` does the placing, and both the tick and the counting queries call it, so an answer
 * does not depend on whether a tick has run in this second. Each run lists the monster ids it
 * placed, and kills and gathering find their way back to the plan through that list.
 */
#include "devserver/domains/ActivityWaves.h"

#include <algorithm>

#include "base/Containers.h"
#include "devserver/domains/ActivityCalendar.h"
#include "devserver/domains/Gathering.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Occupancy.h"

namespace devserver {

// The id is the plan's index in `runs_`, which only grows, so ids stay good. A `Run*` kept across
// an `add` does not, since the vector may move its elements.
ActivityWaves::PlanId ActivityWaves::add(Plan plan) {
    runs_.push_back({.plan = std::move(plan)});
    return runs_.size() - 1;
}

std::optional<int64_t> ActivityWaves::runningRow(PlanId id) const {
    const auto& window = runs_.at(id).window;
    return window ? std::optional(window->row) : std::nullopt;
}

int ActivityWaves::wavesSoFar(PlanId id) {
    catchUp(runs_.at(id));
    return runs_.at(id).placed;
}

std::optional<int64_t> ActivityWaves::nextWaveAt(PlanId id) {
    catchUp(runs_.at(id));
    return nextAt(runs_.at(id));
}

int ActivityWaves::standing(PlanId id) {
    catchUp(runs_.at(id));
    return static_cast<int>(runs_.at(id).things.size());
}

std::optional<ActivityWaves::PlanId> ActivityWaves::placerOf(int64_t monsterId) {
    const auto [run, thing] = ownerOf(monsterId);
    // `run` points into `runs_`, so its distance from the first element is the plan's id.
    return run ? std::optional(static_cast<PlanId>(run - runs_.data())) : std::nullopt;
}

void ActivityWaves::beginNow(PlanId id, int64_t row, int64_t seconds) {
    Run& run = runs_.at(id);
    begin(run, {.row = row, .start = now(), .end = now() + seconds});
    // Set after `begin`, which clears the flag. The first wave is due at the start itself, so
    // `begin` has already placed it.
    run.forced = true;
}

void ActivityWaves::init() {
    auto& calendar = domain<ActivityCalendar>();
    calendar.started.connect(*this, [this](int64_t activity) { started(activity); });
    calendar.ended.connect(*this, [this](int64_t activity) { ended(activity); });
    domain<Monsters>().killed.connect(*this,
                                      [this](Player&, MapCopy&, const auto& monster) { forget(monster.monsterid()); });
    domain<Gathering>().keep({
        .refusal = [this](Player& player, const MapCopy&, int64_t monsterId) -> std::optional<int> {
            const auto [run, thing] = ownerOf(monsterId);
            // No answer for what no wave placed and for things that fight; 0 for a collectable
            // whose plan sets no `refusal`.
            if (!run || run->plan.fights) return std::nullopt;
            return run->plan.refusal ? run->plan.refusal(player, run->window->row) : 0;
        },
        .take =
            [this](Player& player, MapCopy& copy, int64_t monsterId) {
                const auto [run, thing] = ownerOf(monsterId);
                if (!run || run->plan.fights) return;
                const int64_t row = run->window->row;
                // `thing` points to the entry erased here and must not be used afterwards. The
                // entry goes before `taken` runs, so a plan that asks `standing` there no longer
                // counts it.
                forget(monsterId);
                copy.removeMonster(monsterId);
                if (run->plan.taken) run->plan.taken(player, row);
            },
    });
}

bool ActivityWaves::needsTick() const {
    // Plans of their own tables need one tick for each new second, whereas a plan on the calendar
    // needs one only when a wave is due.
    const bool ownTables = std::ranges::any_of(runs_, [](const Run& run) { return bool(run.plan.window); });
    return (ownTables && now() != followedAt_) || std::ranges::any_of(runs_, [this](const Run& run) {
               const auto next = nextAt(run);
               return next && *next <= now();
           });
}

void ActivityWaves::tick(double) {
    // Windows are settled before waves, so a window of a plan's own table that is over places no
    // late wave.
    if (now() != followedAt_) followOwnTables();
    for (Run& run : runs_) catchUp(run);
}

void ActivityWaves::followOwnTables() {
    followedAt_ = now();
    for (Run& run : runs_) {
        if (!run.plan.window) continue;
        if (run.window && run.forced) {
            // The developer's window runs to its end, unless the clock is moved out of it.
            if (now() < run.window->start || now() >= run.window->end) end(run);
            continue;
        }
        const auto window = run.plan.window();
        // Row and start identify a window; its end is not compared, so a window under way keeps
        // the end it began with.
        const bool same = window && run.window && window->row == run.window->row && window->start == run.window->start;
        if (run.window && (!same || now() < run.window->start)) end(run);
        if (window && !run.window) begin(run, *window);
    }
}

void ActivityWaves::started(int64_t activity) {
    const auto& calendar = domain<ActivityCalendar>();
    for (Run& run : runs_) {
        if (!contains(run.plan.activities, activity)) continue;
        const auto end = calendar.endOf(activity);
        if (!end) continue;
        // The start is worked back from the end, so a server that comes up in mid-window keeps the
        // same wave times. With 19:30 to 20:30 and 4 waves, a start heard at 20:00 places the
        // waves of 19:30, 19:45 and 20:00 at once.
        begin(run, {.row = activity, .start = *end - calendar.lengthOf(activity), .end = *end});
    }
}

void ActivityWaves::ended(int64_t activity) {
    // The row must match: when a second activity of the plan has replaced the first one's window,
    // the end of the first leaves the second running.
    for (Run& run : runs_)
        if (run.window && run.window->row == activity && !run.plan.window) end(run);
}

void ActivityWaves::begin(Run& run, const Window& window) {
    // `end` resets `run.window`, so `window` must not refer to it. Ending first also takes the
    // earlier window's things off the map.
    if (run.window) end(run);
    run.window = window;
    run.forced = false;
    run.placed = 0;
    catchUp(run);
}

void ActivityWaves::end(Run& run) {
    for (const Thing& thing : run.things) domain<Maps>().removePlaced(run.plan.mapId, thing.monsterId);
    run.things.clear();
    run.window.reset();
    run.forced = false;
    run.placed = 0;
}

std::optional<int64_t> ActivityWaves::nextAt(const Run& run) const {
    // Also keeps a plan of 0 waves from the division below.
    if (!run.window || run.placed >= run.plan.waves) return std::nullopt;
    // Multiplying before dividing keeps the rounding from adding up: 100 seconds and 3 waves give
    // offsets 0, 33 and 66.
    return run.window->start + (run.window->end - run.window->start) * run.placed / run.plan.waves;
}

void ActivityWaves::catchUp(Run& run) {
    Maps& maps = domain<Maps>();
    // What left the map by another way (a monster killed by no role, cleared) no longer stands.
    std::erase_if(run.things, [&](const Thing& thing) {
        const auto* monster = maps.placed(run.plan.mapId, thing.monsterId);
        return !monster || monster->hp() <= 0;
    });
    for (auto next = nextAt(run); next && *next <= now(); next = nextAt(run)) {
        // Counted before `spots` is asked, so waves are numbered from 1 and a plan that asks about
        // itself there does not set off the same wave again.
        ++run.placed;
        // On the map's shared copy, opened for the wave if nobody is there: what it places outlives the copy.
        MapCopy& copy = maps.shared(run.plan.mapId);
        Occupancy cells = copy.occupancy();
        for (const Spot& spot : run.plan.spots(run.window->row, run.placed, cells))
            run.things.push_back({.spot = spot, .monsterId = place(run, copy, spot)});
    }
}

int64_t ActivityWaves::place(const Run& run, MapCopy& copy, const Spot& spot) {
    // The spot's cell is a wish: the thing may stand on another cell near it, while `Thing::spot`
    // keeps the one the plan named.
    const Cell cell = copy.nearestFreeCell(spot.cell);
    const int64_t id = run.plan.fights
                           ? domain<Monsters>().spawn(copy, spot.typeId, cell, {.aggressive = false}).monsterid()
                           : copy.addMonster(spot.typeId, cell).monsterid();
    domain<Maps>().keepPlaced(copy, id);
    return id;
}

std::pair<ActivityWaves::Run*, ActivityWaves::Thing*> ActivityWaves::ownerOf(int64_t monsterId) {
    for (Run& run : runs_) {
        // Callers read `run->window` without a check, so a run without a window is never returned.
        // The pointers hold only until `runs_` or the run's `things` change.
        if (!run.window) continue;
        for (Thing& thing : run.things)
            if (thing.monsterId == monsterId) return {&run, &thing};
    }
    return {nullptr, nullptr};
}

void ActivityWaves::forget(int64_t monsterId) {
    if (monsterId == 0) return;
    for (Run& run : runs_)
        std::erase_if(run.things, [monsterId](const Thing& thing) { return thing.monsterId == monsterId; });
}

DEVSERVER_DOMAIN(ActivityWaves);

}  // namespace devserver
