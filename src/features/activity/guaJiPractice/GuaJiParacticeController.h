#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class GuaJiParacticeView;
struct IdleState;

/// The idle practice panel beside the main screen: it grows out of the main screen's idle practice button and shrinks
/// back into it, and tells the main screen whether it is fully open.
class GuaJiParacticeController : public Controller<GuaJiParacticeController> {
public:
    static constexpr double GROW_SECONDS = 0.6;

    void init();
    static void m_guaji_info_tos();
    /// Keeps every idle record, whether the panel is open or not.
    static void guaJiInfo(const IdleState& state);
    /// Whether the panel has finished growing and is not closed yet.
    bool isShown() const { return shown_; }

private:
    void openCloseParacticeView(const OpenCloseRequest& request);
    void grow();
    void shrink();
    void closed();

    PanelOpener<GuaJiParacticeView> panel_;
    bool shown_ = false;
};
