#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class JinJieRiView;

namespace moxproto {
class m_jinjieri_info_toc;
}

/// The advancement-day event: its panel, and the states that the badge needs before the panel is first opened.
class JinJieRiController : public Controller<JinJieRiController> {
public:
    void init();

    /// Asks for the rows of a sub-activity; nothing for a type without rows.
    static void requestInfo(int64_t type);

private:
    void m_jinjieri_info_toc(const moxproto::m_jinjieri_info_toc& reply);

    PanelOpener<JinJieRiView> panel_;
    /// Raised by the request sent after entering the world, until its answer.
    bool loginFetch_ = false;
};
