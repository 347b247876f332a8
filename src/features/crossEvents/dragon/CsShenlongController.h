#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

namespace moxproto {
class m_cross_shenlong_map_info_toc;
}  // namespace moxproto

class CsShenlongCountDownView;
class CsShenlongFbView;

/// The cross-server divine dragon: its page in the hub, the side panel of its maps and the count to a dragon's birth.
class CsShenlongController : public Controller<CsShenlongController> {
public:
    void init();

private:
    /// The dragon map's state; a dragon to come is counted to its birth.
    void m_cross_shenlong_map_info_toc(const moxproto::m_cross_shenlong_map_info_toc& reply);
    void onBirthCountDown(int64_t endTime);

    PanelOpener<CsShenlongFbView> hud_;
    PanelOpener<CsShenlongCountDownView> birth_;
};
