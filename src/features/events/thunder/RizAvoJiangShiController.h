#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class RizAvoJiangShiView;
class RizAvoBossInfoView;

namespace moxproto {
class m_thunder_enter_toc;
}

/// The thunder event "雷霆降世": its window, the boss count inside the boss instance, and the replies that the model
/// keeps.
class RizAvoJiangShiController : public Controller<RizAvoJiangShiController> {
public:
    void init();

private:
    void m_thunder_enter_toc(const moxproto::m_thunder_enter_toc& reply);

    PanelOpener<RizAvoJiangShiView> panel_;
    PanelOpener<RizAvoBossInfoView> bossInfo_;
};
