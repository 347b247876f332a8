#pragma once

#include "runtime/Controller.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/PanelOpener.h"

class BossView;
enum class BossStyle;

namespace moxproto {
class m_activity_check_toc;
class m_activity_deliver_toc;
class m_activity_start_toc;
class m_activity_stop_toc;
class m_copy_finish_toc;
}  // namespace moxproto

enum SweepAction : int { SWEEP_RUN = 1, SWEEP_TAKE_REWARD = 2 };
enum CopyRewardType : int { REWARD_SINGLE = 1, REWARD_MULTIPLE = 2, REWARD_TRIPLE = 3 };

/// The instance runtime: the requests that many panels share, what changes with the map, and (in ActivityNotices.cpp)
/// the start and end of activities.
class BossController : public Controller<BossController> {
public:
    void init();

    /// Leaves the current instance in the way that its boss style asks for.
    static void requestFb();
    /// Counts down in toasts and then leaves. A second call moves the end.
    void copyFinishAlert(int64_t seconds);

    /// Shows the progress panel; false when it is there already.
    bool showBossView(BossStyle style);
    void removeBossViewElement() { infoView_.close(); }
    static bool isActivityOpenedById(int64_t activityId);
    /// Offers to take the role to the activity.
    static void createActivityAlertView(int64_t activityId);
    /// The same, unless the main screen's guide bubble announces it.
    static void createAlertViewActivy(int64_t activityId);

private:
    /// Has the state of the features that the instances rely on asked for on entering the world.
    void askOnEntering();
    void changMapEntryFunc();
    void arriveInMainCity();
    void m_copy_finish_toc(const moxproto::m_copy_finish_toc& reply);

    void initActivities();
    void m_activity_start_toc(const moxproto::m_activity_start_toc& notice);
    void m_activity_stop_toc(const moxproto::m_activity_stop_toc& notice);
    void m_activity_deliver_toc(const moxproto::m_activity_deliver_toc& reply);
    void m_activity_check_toc(const moxproto::m_activity_check_toc& reply);
    void clearActivityList();
    void openActivityBoxSoon();

    PanelOpener<BossView> infoView_;
    PanelOpener<BossView> progressPanel_;
    Timer noticeChange_;
    Deadline quitCountdown_;
};
