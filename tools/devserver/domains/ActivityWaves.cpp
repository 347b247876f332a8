#include "devserver/domains/ActivityWaves.h"

#include <algorithm>

#include "base/Containers.h"
#include "devserver/domains/ActivityCalendar.h"
#include "devserver/domains/Gathering.h"
#include "devserver/domains/Maps.h"

namespace devserver {

ActivityWaves::PlanId ActivityWaves::add(Plan plan) {
    runs_.push_back({.plan = std::move(plan)});
    return runs_.size() - 1;
}

std::optional<int64_t> ActivityWaves::runningActivity(PlanId id) const {
    return runs_.at(id).activity;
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

void ActivityWaves::init() {
    auto& calendar = domain<ActivityCalendar>();
    calendar.started.connect(*this, [this](int64_t activity) { started(activity); });
    calendar.ended.connect(*this, [this](int64_t activity) { ended(activity); });
    domain<Maps>().opened.connect(*this, [this](MapCopy& copy) {
        for (Run& run : runs_) {
            if (run.plan.mapId != copy.mapId || copy.isPrivate) continue;
            for (Thing& thing : run.things) place(copy, thing);
        }
    });
    domain<Gathering>().keep({
        .refusal = [this](Player& player, const MapCopy& copy, int64_t monsterId) -> std::optional<int> {
            const auto [run, thing] = ownerOf(copy, monsterId);
            if (!run) return std::nullopt;
            return run->plan.refusal ? run->plan.refusal(player, *run->activity) : 0;
        },
        .take =
            [this](Player& player, MapCopy& copy, int64_t monsterId) {
                const auto [run, thing] = ownerOf(copy, monsterId);
                if (!run) return;
                const int64_t activity = *run->activity;
                std::erase_if(run->things, [monsterId](const Thing& one) { return one.monsterId == monsterId; });
                copy.removeMonster(monsterId);
                if (run->plan.taken) run->plan.taken(player, activity);
            },
    });
}

bool ActivityWaves::needsTick() const {
    return std::ranges::any_of(runs_, [this](const Run& run) {
        const auto next = nextAt(run);
        return next && *next <= now();
    });
}

void ActivityWaves::tick(double) {
    for (Run& run : runs_) catchUp(run);
}

void ActivityWaves::started(int64_t activity) {
    const auto& calendar = domain<ActivityCalendar>();
    for (Run& run : runs_) {
        if (!contains(run.plan.activities, activity)) continue;
        const auto end = calendar.endOf(activity);
        if (!end) continue;
        if (run.activity) ended(*run.activity);
        run.activity = activity;
        run.start = *end - calendar.lengthOf(activity);
        run.placed = 0;
        catchUp(run);
    }
}

void ActivityWaves::ended(int64_t activity) {
    for (Run& run : runs_) {
        if (run.activity != activity) continue;
        if (MapCopy* copy = openCopy(run))
            for (const Thing& thing : run.things)
                if (thing.monsterId) copy->removeMonster(thing.monsterId);
        run.things.clear();
        run.activity.reset();
        run.placed = 0;
    }
}

std::optional<int64_t> ActivityWaves::nextAt(const Run& run) const {
    if (!run.activity || run.placed >= run.plan.waves) return std::nullopt;
    const int64_t length = domain<ActivityCalendar>().lengthOf(*run.activity);
    return run.start + length * run.placed / run.plan.waves;
}

void ActivityWaves::catchUp(Run& run) {
    MapCopy* copy = openCopy(run);
    for (auto next = nextAt(run); next && *next <= now(); next = nextAt(run)) {
        ++run.placed;
        std::vector<Spot> standing;
        for (const Thing& thing : run.things) standing.push_back(thing.spot);
        for (const Spot& spot : run.plan.spots(*run.activity, run.placed, standing)) {
            Thing& thing = run.things.emplace_back(Thing{.spot = spot});
            if (copy) place(*copy, thing);
        }
    }
}

MapCopy* ActivityWaves::openCopy(const Run& run) const {
    for (MapCopy* copy : domain<Maps>().copies())
        if (copy->mapId == run.plan.mapId && !copy->isPrivate) return copy;
    return nullptr;
}

void ActivityWaves::place(MapCopy& copy, Thing& thing) const {
    thing.monsterId = copy.addMonster(thing.spot.typeId, thing.spot.cell).monsterid();
}

std::pair<ActivityWaves::Run*, ActivityWaves::Thing*> ActivityWaves::ownerOf(const MapCopy& copy, int64_t monsterId) {
    for (Run& run : runs_) {
        if (run.plan.mapId != copy.mapId || copy.isPrivate || !run.activity) continue;
        for (Thing& thing : run.things)
            if (thing.monsterId == monsterId) return {&run, &thing};
    }
    return {nullptr, nullptr};
}

DEVSERVER_DOMAIN(ActivityWaves);

}  // namespace devserver
