#pragma once

#include "ui/windows/BaseLayer.h"

namespace moxproto {
class m_festival_activity_info_toc;
}

/// The content of one tab type of the celebration panel. It is built when its tab is chosen and hears each state of
/// its own type that comes while it is shown.
class CelebrationTab : public BaseLayer {
public:
    using BaseLayer::BaseLayer;

    virtual void takeRecord(const moxproto::m_festival_activity_info_toc& /*record*/) {}
};

namespace celebration {

/// Opens the recharge and closes the celebration.
void recharge();
/// Closes the celebration.
void closePanel();

}  // namespace celebration
