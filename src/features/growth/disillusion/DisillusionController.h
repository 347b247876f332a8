#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class DisillusionView;
namespace moxproto {
class m_disillusion_active_toc;
}

/// The awakening states and replies, and the awakening window behind its opening condition.
class DisillusionController : public Controller<DisillusionController> {
public:
    void init();

private:
    void m_disillusion_active_toc(const moxproto::m_disillusion_active_toc& reply);

    PanelOpener<DisillusionView> panel_;
};
