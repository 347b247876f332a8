#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "base/Signal.h"
#include "base/Singleton.h"
#include "runtime/Hook.h"
#include "runtime/events/EventType.h"

class SceneElement;
struct SpareTime;

/// Where features take part in what happens on the map. Call the functions through `callHook`.
struct SceneHooks : HooksOf<SceneHooks> {
    // Made and destroyed in one place: inline, every file that calls a hook would compile both.
    SceneHooks();
    ~SceneHooks();

    /// The player has tapped an element. By now a player or monster is the locked target, unless a tap on it asks
    /// first (`asksFirst`), and the role is on its way to an NPC or a drop.
    Signal<SceneElement&> elementPicked;
    /// Features' rules for monsters that a tap asks about rather than strikes, such as one that leads into a hunt of
    /// its own: the role neither locks it nor walks up to fight it while the player answers.
    std::vector<std::function<bool(const SceneElement&)>> asksBeforeFighting;
    bool asksFirst(const SceneElement& element) const;
    /// The own role has come to stand on a cell, however it got there.
    Signal<Cell> cellReached;
    /// The player takes over, with the joystick or by a tap on the ground, an NPC or a drop: automation should end.
    Signal<> manualControl;

    HOOK(isAutoFight, bool());
    /// The quest status that decides an NPC's mark: 1 on offer, 2 under way, 3 done; anything else shows none.
    HOOK(getNpcMissionStaus, int(int64_t npcId));
    /// The colour of another player's name and guild lines where a contest's map gives each side its own: none keeps
    /// the ordinary colours.
    HOOK(sideColourOf, std::optional<Color>(int64_t roleId));
    /// A line above an NPC's name, such as whom a statue shows.
    HOOK(getNpcCaption, std::string(int64_t npcId));
    /// The panel that talking to the NPC opens, if its function is a panel: decoded ahead while the NPC is in view.
    HOOK(panelOfNpc, std::optional<EventType>(int64_t npcId));
    /// Starts gathering a collectable of that type: this one, or any when null.
    HOOK(send_Collect, void(int64_t typeId, SceneElement* element));
    /// Hears of the map's end time before UPDATE_SPARE_TIME is raised.
    HOOK(setSpareTime, void(const SpareTime&));
    /// Another map is entered: an end time heard before is the last map's, and the new one's comes after the entry.
    HOOK(forgetSpareTime, void());
};

inline SceneHooks& sceneHooks() {
    return SceneHooks::getInstance();
}
