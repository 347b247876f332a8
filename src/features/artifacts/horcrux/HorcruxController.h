#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

namespace moxproto {
class m_hunqi_refine_toc;
class m_hunqi_share_list_toc;
class m_hunqi_copy_share_toc;
}  // namespace moxproto

struct HorcruxWearing;
class HorcruxView;
class LieHunPanel;
class LianHunPanel;
class HunQiGoodsTipView;
class HorcruxShareView;
class HorcruxShareTip;
class BuyLieHunView;
class HunCeView;
class WuHangZHView;

/// Soul artifacts: opens their panels, sends their requests and turns the replies into the model's state, tips and
/// events for the panels.
class HorcruxController : public Controller<HorcruxController> {
public:
    static constexpr const char* ATLAS = "allPlist/horcrux.plist";
    static constexpr int REFINE_ONCE = 1, REFINE_ONE_KEY = 2;
    static constexpr int EQUIP_PUT_ON = 1, EQUIP_TAKE_OFF = 2;
    static constexpr int HOLE_QUERY = 1, HOLE_OPEN = 2;
    /// The reset reply's code for a reset that was done.
    static constexpr int32_t RESET_DONE = 234031;
    /// Hunts are paid in diamonds.
    static constexpr int HUNT_ADVANCED = 2;
    /// The row of `systemOpenLevel` that opens sharing.
    static constexpr int64_t SHARE_OPEN_ROW = 37;

    void init();

    static void m_hunqi_refine_tos(int kind, int64_t typeId);
    static void m_hunqi_equip_tos(int action, int64_t typeId);
    /// The item tip's "穿 戴" or "卸 下"; an event without an item asks nothing.
    static void putOnOrOff(const HorcruxWearing& wearing);
    static void m_hunqi_hole_info_tos(int kind, int position = 0);

private:
    void m_hunqi_refine_toc(const moxproto::m_hunqi_refine_toc& reply);
    void m_hunqi_share_list_toc(const moxproto::m_hunqi_share_list_toc& reply);
    void m_hunqi_copy_share_toc(const moxproto::m_hunqi_copy_share_toc& reply);
    bool mayOpenPanel(const OpenCloseRequest& request);

    int lastRefineKind_ = 0;
    PanelOpener<HorcruxView> panel_;
    PanelOpener<LieHunPanel> hunt_;
    PanelOpener<LianHunPanel> cultivation_;
    PanelOpener<HunQiGoodsTipView> tip_;
    PanelOpener<HorcruxShareView> share_;
    PanelOpener<HorcruxShareTip> shareTip_;
    PanelOpener<BuyLieHunView> buy_;
    PanelOpener<HunCeView> book_;
    PanelOpener<WuHangZHView> conversion_;
};
