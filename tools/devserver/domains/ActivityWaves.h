#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/Geometry.h"
#include "devserver/core/Domain.h"

namespace devserver {

class MapCopy;

/// What an activity of the calendar puts into the world in waves while its window runs, such as the boxes that fall
/// on the main city. The window is shared out evenly among the waves from its start, so the waves keep the calendar's
/// clock whoever comes, goes or asks. What a wave places stands on the map's shared copy until a role takes it or the
/// window ends; it is kept here, so a copy that closed while nobody stood on it has it placed again when it opens.
/// Its collectables are gathered as any (`Gathering`), but the plan says who may have one and what it gives, and they
/// grow nowhere again.
class ActivityWaves : public Domain {
public:
    /// One thing to place: a monster type, a collectable as a rule, on a cell of the plan's map.
    struct Spot {
        int64_t typeId = 0;
        Cell cell;
    };

    struct Plan {
        /// Its rows of the activity table: the waves run in the window of any of them.
        std::vector<int64_t> activities;
        int64_t mapId = 0;
        int waves = 1;
        /// What wave N (from 1) of that activity's window places, beside what stands there already.
        std::function<std::vector<Spot>(int64_t activity, int wave, const std::vector<Spot>& standing)> spots;
        /// The error code with which the role is refused one of its things; 0 where it may take it.
        std::function<int(Player&, int64_t activity)> refusal;
        /// The role has taken one, in the window of that activity.
        std::function<void(Player&, int64_t activity)> taken;
    };
    using PlanId = size_t;

    PlanId add(Plan plan);

    /// The activity whose window the plan's waves follow now; none outside its windows.
    std::optional<int64_t> runningActivity(PlanId id) const;
    /// The waves placed in this window, 0 to the plan's count, brought up to the clock first.
    int wavesSoFar(PlanId id);
    /// When the next wave comes, in seconds since 1970; none after the last one and outside the windows.
    std::optional<int64_t> nextWaveAt(PlanId id);
    /// What its waves placed that still stands.
    int standing(PlanId id);

private:
    struct Thing {
        Spot spot;
        /// On the open shared copy; 0 while it is closed.
        int64_t monsterId = 0;
    };
    struct Run {
        Plan plan;
        std::optional<int64_t> activity;
        /// When the running window began.
        int64_t start = 0;
        int placed = 0;
        std::vector<Thing> things;
    };

    void init() override;
    bool needsTick() const override;
    void tick(double) override;
    void started(int64_t activity);
    void ended(int64_t activity);
    /// Places every wave that the clock has reached.
    void catchUp(Run& run);
    std::optional<int64_t> nextAt(const Run& run) const;
    MapCopy* openCopy(const Run& run) const;
    void place(MapCopy& copy, Thing& thing) const;
    /// The run that placed that monster of the copy, and its thing.
    std::pair<Run*, Thing*> ownerOf(const MapCopy& copy, int64_t monsterId);

    std::vector<Run> runs_;
};

}  // namespace devserver
