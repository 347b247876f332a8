#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class HallOfFameView;
class HallOfFameTestView;
class HallOfFameInfoView;
class HallOfFameFinishView;
class HallOfFameFailView;

namespace moxproto {
class m_halloffame_fb_enter_toc;
class m_halloffame_fb_status_toc;
}  // namespace moxproto

/// The hall-of-fame trial: its requests and replies, the stage list and the panels around a challenge, and the side
/// panel inside a stage.
class HallOfFameController : public Controller<HallOfFameController> {
public:
    void init();

    static void m_halloffame_fb_enter_tos(int64_t missionId);
    static void m_halloffame_fb_quit_tos();
    static void m_halloffame_fb_info_tos(int64_t missionId);
    static void m_halloffame_fb_check_tos(int64_t missionId);

private:
    void m_halloffame_fb_enter_toc(const moxproto::m_halloffame_fb_enter_toc& reply);
    void m_halloffame_fb_status_toc(const moxproto::m_halloffame_fb_status_toc& reply);

    PanelOpener<HallOfFameView> stages_;
    PanelOpener<HallOfFameTestView> test_;
    PanelOpener<HallOfFameFinishView> finish_;
    PanelOpener<HallOfFameFailView> fail_;
    PanelOpener<HallOfFameInfoView> side_;
};
