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
struct IconHooks : HooksOf<IconHooks> {
    /// The area has come on the screen: the time to fetch what an icon's rule needs.
    Signal<> areaShown;
    /// Each may take a tap on the mini-map, in place of the map panel.
    std::vector<std::function<bool()>> miniMapRoutes;
    HOOK(getIsTreasureHunterMap, bool());
    /// When the monthly card ends, in server seconds.
    HOOK(getYueKaTime, int64_t());
    /// The answers of `SkillBarHooks` about the god of war have changed.
    Signal<> godOfWarInfo;

    // The activity notice beside the head. Emit MAINUI_ACTNOTICE_CHANGE when its answer changes.
    /// The running activity to announce.
    HOOK(getActNoticeShowId, std::optional<int64_t>());
    /// The activity's guide bubble is yet to run its course.
    HOOK(isActGuideDue, bool(int64_t actId));
    HOOK(markActGuided, void(int64_t actId));
    /// Asks the server whether the role may join the activity.
    HOOK(m_activity_check_tos, void(int64_t actId));

    // The quest guidance.
    /// Lets the tracker's idle nudge show, or not.
    HOOK(setIsGuideShow, void(bool));
    HOOK(removeGuideAniByIndex, void(int index));
};

inline IconHooks& iconHooks() {
    return IconHooks::getInstance();
}
