/*
 * Ties the command panel to its open event and shows a toast for each command reply that the
 * server sends.
 */
#include "features/mainScreen/gm/CmdView.h"
#include "proto/gm.pb.h"
#include "runtime/Controller.h"
#include "runtime/state/GameGlobal.h"
#include "ui/windows/PanelOpener.h"

namespace {

/// Opens the game-master panel, in debug builds only.
class CmdController : public Controller<CmdController> {
public:
    void init() {
        // The gate reads the flag on a request, not during init(), so a flag set later still takes
        // effect.
        panel_.opensOn(EventType::OPEN_CLOSE_CMD_VIEW,
                       {.gate = [](const OpenCloseRequest&) { return gameGlobal().isDebug; }});
        onMessage(&CmdController::m_gm_command_toc);
    }

private:
    void m_gm_command_toc(const moxproto::m_gm_command_toc&) { ui::showTip("命令已执行"); }

    PanelOpener<CmdView> panel_;
};

}  // namespace

FEATURE_ENTRY(CmdController)
