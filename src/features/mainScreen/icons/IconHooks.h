#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "runtime/Hook.h"

/// What the activity area and the pushes ask of other features, which fill these in their `init`. Call them
/// through `callHook`.
struct IconHooks : Singleton<IconHooks> {
    /// The area has come on the screen: the time to fetch what an icon's rule needs.
    Signal<> areaShown;
    /// Each may take a tap on the mini-map, in place of the map panel.
    std::vector<std::function<bool()>> miniMapRoutes;
    std::function<bool()> getIsTreasureHunterMap;
    /// When the monthly card ends, in server seconds.
    std::function<int64_t()> getYueKaTime;
    /// The answers of `SkillBarHooks` about the god of war have changed.
    Signal<> godOfWarInfo;

    // The activity notice beside the head. Emit MAINUI_ACTNOTICE_CHANGE when its answer changes.
    /// The running activity to announce.
    std::function<std::optional<int64_t>()> getActNoticeShowId;
    /// The activity's guide bubble is yet to run its course.
    std::function<bool(int64_t actId)> isActGuideDue;
    std::function<void(int64_t actId)> markActGuided;
    /// Asks the server whether the role may join the activity.
    std::function<void(int64_t actId)> m_activity_check_tos;

    // The quest guidance.
    /// Lets the tracker's idle nudge show, or not.
    std::function<void(bool)> setIsGuideShow;
    std::function<void(int index)> removeGuideAniByIndex;
};

inline IconHooks& iconHooks() {
    return IconHooks::getInstance();
}
