#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class LuckwheelView;

namespace moxproto {
class m_lucky_corona_fetch_toc;
}

/// The lucky wheel: its panel, the state that the icon's dot needs, and the answers to a spin.
class LuckwheelController : public Controller<LuckwheelController> {
public:
    void init();

private:
    void m_lucky_corona_fetch_toc(const moxproto::m_lucky_corona_fetch_toc& reply);

    PanelOpener<LuckwheelView> panel_;
};
