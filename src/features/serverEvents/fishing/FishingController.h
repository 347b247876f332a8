#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class FishingView;
class FishingRecordView;
class FishingRewardView;

namespace moxproto {
class m_hefu_fish_do_toc;
class m_hefu_fish_event_toc;
class m_hefu_fish_struggle_toc;
class m_hefu_fish_record_toc;
}  // namespace moxproto

/// The fishing pond of a merged server: its panel, opened from the pond's main-screen icon, its records and the view
/// of a catch; the casts, the reeling in and what the server answers.
class FishingController : public Controller<FishingController> {
public:
    void init();

    static void m_hefu_fish_info_tos();
    void m_hefu_fish_do_tos(int castKind);
    static void m_hefu_fish_struggle_tos(bool succ);
    static void m_hefu_fish_record_tos();

private:
    void m_hefu_fish_do_toc(const moxproto::m_hefu_fish_do_toc& reply);
    void m_hefu_fish_event_toc(const moxproto::m_hefu_fish_event_toc& reply);
    void m_hefu_fish_struggle_toc(const moxproto::m_hefu_fish_struggle_toc& reply);
    void m_hefu_fish_record_toc(const moxproto::m_hefu_fish_record_toc& reply);
    /// While the pond is shown, and not after a hundred casts, whose catches come without the line in the water.
    bool showsTheLine() const;

    PanelOpener<FishingView> panel_;
    PanelOpener<FishingRecordView> records_;
    PanelOpener<FishingRewardView> catch_;
    int lastCastType_ = 0;
};
