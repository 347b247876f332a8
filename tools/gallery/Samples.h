#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gallery/LocalWorld.h"
#include "runtime/events/Dispatcher.h"

namespace gallery {

/// How to bring one view on the screen, for the gallery and the panel sweep. A registered panel that opens on a bare
/// request needs none. The steps run in the order of the members.
struct Sample {
    /// The view's class, which replaces the bare opening of that panel, or "Class.variant" for a further state of it.
    std::string name;
    /// The class or node name of the view to inspect, when it is not the first part of `name`.
    std::string view{};
    /// The client has only been booted and knows where the server is.
    bool beforeLogin = false;
    RoleChoice role{};
    /// The map to stand on; 0 stays in the main city.
    int64_t map = 0;
    /// Once, before the opening: brings the server and the models into the state wanted.
    std::function<void(LocalWorld&)> prepare{};
    /// What the panel is opened with.
    OpenCloseRequest request{};
    /// Opens the view in another way: by a call, a pushed message or taps. The sweep runs it more than once.
    std::function<void(LocalWorld&)> open{};
    /// Once, after the first opening: taps that lead to the state to be shown. The sweep's later openings skip them,
    /// so steps that bring the view itself belong in `open` (`openingThen`).
    std::function<void(LocalWorld&)> then{};
    /// The toasts that `then` raises are what the sample shows: its first picture holds them as a player sees them,
    /// where the tour waits out a step's toast, as a claim's, that would only lie over the page.
    bool picturesToasts = false;
    /// For a view that no panel's button opens, such as an item's tip: puts on the city's screen a stand-in for what
    /// the player taps to open it (the goods' cell), so that a benchmark opens it as the window does. The gallery
    /// leaves it out.
    std::function<void()> opener{};
    /// A finding whose text holds one of these is intended.
    std::vector<std::string> tolerated{};
    /// Why the view, left open across the turn of the day, is meant to show otherwise than when opened again after
    /// it: the midnight sweep then compares the two no further.
    std::string differsOnReopening{};
    /// The screen opens once in a run of the program, as the update screens and the loading screens do: nothing opens
    /// it again before the game restarts. The sweep still opens it more than once; the benchmark counts its first
    /// opening alone, its next one being no player's.
    bool opensOnceInARun = false;
};

/// Enters samples in the gallery. Each file of samples/, and each samples.cpp of a feature folder, has one:
/// `const Samples samples{{.name = ...}, ...};`.
struct Samples {
    Samples(std::initializer_list<Sample> samples);
};

/// A bubble of the guide, which reaches beyond the panel it points into: a finding that names it is intended.
constexpr const char* GUIDE_POINTER = "guideTip";

/// Why an idle practice panel left open across the midnight sweep's two turns shows more experience than a reopening:
/// between the server's reports it counts the practice on by the clock, and the clock that the sweep sets to just
/// before midnight leaps nearly a day, which the local server, practising a second at a time as they pass, never
/// practised.
constexpr const char* PRACTICE_COUNTED_THROUGH_A_LEAP =
    "the count goes on by the clock through the day that the clock leapt, which the local server never practised";

/// The numbers of blows, and the flight of loot picked up, that a fight on arrival leaves flying when its panel closes:
/// findings that name them are intended.
inline const std::vector<std::string> COMBAT_TEXT{"allPlist/hwn.plist is left", "node Sprite  is left",
                                                  "node GoodsItem gainedGoods is left"};

/// The veteran at the rebirth tier `grade`, as features that open from a tier on need it.
RoleChoice rebornTo(int grade);

/// A step that takes the role into the instance `mapId` on the local server.
std::function<void(LocalWorld&)> enterInstance(int64_t mapId);

/// A step that runs developer commands for the role on the local server, as typed in the command panel, and lets
/// their news arrive: `.prepare = commanding({"spend 1000"})`.
std::function<void(LocalWorld&)> commanding(std::vector<std::string> lines);

/// A step, and then the time that the items it gives take to fly into the bag, so that none is pictured in flight over
/// the panel: `.prepare = andLanded(commanding({"give 20505014 12"}))`.
std::function<void(LocalWorld&)> andLanded(std::function<void(LocalWorld&)> step);

/// Lets the toasts on the screen fade, which would lie over the middle of the picture: those of arriving in a safe
/// area, of a tab that refuses to open or says what it lacks, or of what a step gave.
void waitOutToasts(LocalWorld& world);
/// A step, and then the time that the toasts it raises take to fade: `.prepare = andToastsGone(giveTheMerit)`.
std::function<void(LocalWorld&)> andToastsGone(std::function<void(LocalWorld&)> step);

/// The map's entry as the server tells it: the stay ends `seconds` from now, which a side panel counts down to. A
/// sample of a side panel gives it where the map's entry does, so that its time left is not pictured empty.
void tellTimeLeft(LocalWorld& world, int64_t seconds);

/// A step that pushes a reply as the server would.
template <class Reply>
std::function<void(LocalWorld&)> pushing(std::string fields) {
    return [fields = std::move(fields)](LocalWorld& world) { world.push<Reply>(fields); };
}

/// An opening that opens the panel of `event` and, once its answers are in, takes `steps` to the view to be shown. The
/// tour opens a view more than once, and each opening must bring it: steps that lead to it belong here, not in `then`.
std::function<void(LocalWorld&)> openingThen(EventType event, std::function<void(LocalWorld&)> steps,
                                             OpenCloseRequest request = {});

/// All samples, and a bare one for each registered panel that has none, by name. It boots a client to learn the
/// panels, so the singletons must be fresh and are to be destroyed afterwards.
std::vector<Sample> listSamples();
/// The samples of those names, as `listSamples` gave them, without a client: a name that no sample has stands for a
/// bare opening of that panel.
std::vector<Sample> samplesNamed(const std::vector<std::string>& names);

}  // namespace gallery
