#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/Geometry.h"
#include "devserver/core/Domain.h"

namespace devserver {

class MapCopy;
class Occupancy;

/// What an activity puts into the world in waves while its window runs: the boxes that fall on the main city, the
/// holiday's beasts, the festival bosses. A plan's windows are those of its rows of the activity table (the
/// calendar's), or those of a table of its own (its `window`). The window is shared out evenly among the waves from its
/// start, so the waves keep the clock whoever comes, goes or asks. What a wave places stands on the map's shared copy
/// (opened for it if nobody is there) until a role takes or kills it, or the window ends; it is kept placed there
/// (`Maps::keepPlaced`), so it outlives a copy that closes while nobody stands on it. The collectables among it are
/// gathered as any (`Gathering`), but the plan says who may have one and what it gives, and they grow nowhere again.
class ActivityWaves : public Domain {
public:
    /// One thing to place: a monster type, a collectable as a rule, on a cell of the plan's map.
    struct Spot {
        int64_t typeId = 0;
        Cell cell;
    };

    /// A window of a plan's own table: which of its rows, from when to when (seconds since 1970).
    struct Window {
        int64_t row = 0;
        int64_t start = 0;
        int64_t end = 0;
    };

    struct Plan {
        /// Its rows of the activity table: the waves run in the window of any of them.
        std::vector<int64_t> activities;
        /// Or, for a plan of its own table: the window that runs now, none outside them. Asked once a second.
        std::function<std::optional<Window>()> window;
        int64_t mapId = 0;
        int waves = 1;
        /// What wave N (from 1) of that window places, on cells that `cells` has free (the map's shared copy as it
        /// stands, with what the plan keeps on it taken); the plan takes each cell it picks.
        std::function<std::vector<Spot>(int64_t row, int wave, Occupancy& cells)> spots;
        /// Its things are monsters that fight back when struck (`Monsters`), rather than collectables.
        bool fights = false;
        /// For collectables: the error code with which the role is refused one of its things; 0 where it may take it.
        std::function<int(Player&, int64_t row)> refusal;
        /// For collectables: the role has taken one, in the window of that row.
        std::function<void(Player&, int64_t row)> taken;
    };
    using PlanId = size_t;

    PlanId add(Plan plan);

    /// The row whose window the plan's waves follow now; none outside its windows.
    std::optional<int64_t> runningRow(PlanId id) const;
    /// The waves placed in this window, 0 to the plan's count, brought up to the clock first.
    int wavesSoFar(PlanId id);
    /// When the next wave comes, in seconds since 1970; none after the last one and outside the windows.
    std::optional<int64_t> nextWaveAt(PlanId id);
    /// What its waves placed that still stands.
    int standing(PlanId id);
    /// The plan whose waves placed that monster of the map's shared copy, if any did.
    std::optional<PlanId> placerOf(int64_t monsterId);
    /// Begins a window of the plan's own table now, for that long, whatever its table says: the developer's.
    void beginNow(PlanId id, int64_t row, int64_t seconds);

private:
    struct Thing {
        Spot spot;
        /// Kept placed on the map's shared copy, open or closed.
        int64_t monsterId = 0;
    };
    struct Run {
        Plan plan;
        /// The window under way.
        std::optional<Window> window;
        /// Begun by the developer: it runs to its end whatever the plan's table says.
        bool forced = false;
        int placed = 0;
        std::vector<Thing> things;
    };

    void init() override;
    bool needsTick() const override;
    void tick(double) override;
    void started(int64_t activity);
    void ended(int64_t activity);
    void begin(Run& run, const Window& window);
    void end(Run& run);
    /// Begins and ends the windows of the plans of their own tables as the clock says.
    void followOwnTables();
    /// Places every wave that the clock has reached.
    void catchUp(Run& run);
    std::optional<int64_t> nextAt(const Run& run) const;
    /// Its id.
    int64_t place(const Run& run, MapCopy& copy, const Spot& spot);
    /// The run that placed that monster, and its thing; none where no run did.
    std::pair<Run*, Thing*> ownerOf(int64_t monsterId);
    void forget(int64_t monsterId);

    std::vector<Run> runs_;
    /// The clock's second when the plans of their own tables were last held against them.
    int64_t followedAt_ = 0;
};

}  // namespace devserver
