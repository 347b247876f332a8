#pragma once

#include "features/mainScreen/MainUIEvents.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class BuffStateView;
class HideEffectLayer;
class HpWarningView;
class MainUIFrame;
class PkValueClearView;
class SelectTargetLayer;
namespace moxproto {
class m_role2_pkmodemodify_toc;
class m_search_around_skip_toc;
}  // namespace moxproto

/// Builds the main screen when the role enters the world, feeds its model and opens its overlays.
class MainUIController : public Controller<MainUIController> {
public:
    void init();

    /// Null before the first GAME_ENTER.
    static MainUIFrame* getMainUIView();

    static void requestWorldlevel();
    void openPkValueClearView() { pkValueClear_.open(); }

private:
    void listenToEvents();
    void listenToServer();
    void defineOverlays();
    void enterGame();
    void followMap();
    void changeState(const MainUIStateChange& change);
    void notifySafeArea(bool inSafeArea);
    void m_role2_pkmodemodify_toc(const moxproto::m_role2_pkmodemodify_toc& reply);
    void m_search_around_skip_toc(const moxproto::m_search_around_skip_toc& reply);

    Handle<MainUIFrame> frame_;
    // Remembered for a frame that is built later.
    int state_ = MAINUI_STATE_NORMAL;
    bool isSafe_ = false;

    PanelOpener<SelectTargetLayer> targetList_;
    PanelOpener<HideEffectLayer> hideEffects_;
    PanelOpener<BuffStateView> buffList_;
    PanelOpener<HpWarningView> hpWarning_;
    PanelOpener<PkValueClearView> pkValueClear_;
};
