#pragma once

#include <cstdint>
#include <functional>

#include "base/Geometry.h"
#include "runtime/events/EventArgs.h"

/// After the server listed the soul bead's discount packs anew (`ShenQiModel`).
DECLARE_EVENT(XIANGOU_FLESHUI_HUNZHU);

/// The shows that the artifact plays over everything, as the `type` of their open request names them.
enum ShenQiShowType : int64_t {
    SHOW_SKILL_UNLOCK = 21,  ///< a skill's icon flies to its place, then `endCallback` runs
    SHOW_HIGH_GRADE = 23,    ///< a high grade is celebrated, flying toward its place; nothing comes back
};

/// Where the show ends and what it tells there.
struct ShenQiShowOptions {
    Vec2 endPoint;                      ///< on the screen
    std::function<void()> endCallback;  ///< runs once, however the show ends or if it cannot play at all
    int64_t skillId = 0;                ///< the unlocked skill
    int64_t zizhi = 0;                  ///< the celebrated grade, a row of `children_quality`
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW, ShenQiShowOptions);
