#pragma once

#include <cstdint>
#include <optional>

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_halloffame_fb_info_toc;
class m_halloffame_fb_check_toc;
}  // namespace moxproto

/// A stage described by the server: the current one for a request of 0, or the one asked about.
DECLARE_EVENT(RECV_HALL_FAME_FB_INFO_TOC, const moxproto::m_halloffame_fb_info_toc&);
/// The server's verdict on each strength check of a stage.
DECLARE_EVENT(RECV_M_HALLOFAME_FB_CHECK_TOC, const moxproto::m_halloffame_fb_check_toc&);

/// The strength checks of a stage before it is challenged.
struct HallOfFameTrial {
    int64_t mission_id = 0;
    bool failure = false;  ///< the last challenge of the stage was lost
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_HALL_OF_FAME_TEST_VIEW, HallOfFameTrial);

/// How a stage ended, as the server pushed it.
struct HallOfFameResult {
    int64_t mission_id = 0;
    int status = 0;
    std::optional<int64_t> time;  ///< seconds the stage took
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_HALL_FAME_FINISH_VIEW, HallOfFameResult);

/// A lost stage, of the trial or of the twelve temples; the shortcuts to grow stronger follow from it.
struct HallOfFameDefeat {
    int64_t templeMapId = 0;  ///< a temple level's map, whose row names the shortcuts; 0 for the trial's own
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_HALL_FAIL_INFO_VIEW, HallOfFameDefeat);
