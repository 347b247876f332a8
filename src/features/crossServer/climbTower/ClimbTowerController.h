#pragma once

#include <optional>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CsClimbTowerInfoView;
class CsClimbTowerView;

namespace moxproto {
class m_cross_climb_points_toc;
}  // namespace moxproto

/// The climbing tower "勇登神塔": its page in the hub, the route panel, the side panel of its floors and its messages.
class ClimbTowerController : public Controller<ClimbTowerController> {
public:
    void init();

    /// Tells the server that the role stands at an exit of the current floor.
    static void m_cross_climb_jump_tos(int64_t exitId);
    /// The same for the exit within one cell of (x, y), if there is one.
    static void m_cross_climb_jump_tos_x_y(int64_t x, int64_t y);
    /// Walks to the exit of this floor that leads toward the floor `targetMap` (the route's choice), and on each floor
    /// that the exit leads to walks on, until the role stands there. Nothing where the route has no exit here.
    static void climbToward(int64_t targetMap);

private:
    void openCloseCsClimbTowerView(const OpenCloseRequest& request);
    void m_cross_climb_points_toc(const moxproto::m_cross_climb_points_toc& reply);
    void walkOn();

    /// A climb under way: where to, and the floor whose exit it walks to.
    struct Climb {
        int64_t target = 0;
        int64_t from = 0;
    };

    PanelOpener<CsClimbTowerView> route_;
    PanelOpener<CsClimbTowerInfoView> hud_;
    std::optional<Climb> climb_;
};
