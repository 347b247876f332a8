#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class HonorRegressionView;

namespace moxproto {
class m_regression_info_toc;
}

/// The returning-player event: its window, and the states that the badges need before the window is first opened.
class HonorRegressionController : public Controller<HonorRegressionController> {
public:
    void init();

    /// Asks for the rows of a sub-activity.
    static void requestInfo(int64_t kind);

private:
    void m_regression_info_toc(const moxproto::m_regression_info_toc& reply);

    PanelOpener<HonorRegressionView> panel_;
    /// Set by the request sent after entering the world, until its answer.
    bool fetchingStates_ = false;
};
