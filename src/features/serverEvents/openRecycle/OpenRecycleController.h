#pragma once

#include <span>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class OpenRecycleView;

namespace moxproto {
class m_open_recycle_fetch_toc;
}  // namespace moxproto

/// The equipment recycle of the first server days: its panel, opened from the skill bar's recycle button, the
/// requests of its views, and the red dot of that button.
class OpenRecycleController : public Controller<OpenRecycleController> {
public:
    void init();

    static void m_open_recycle_info_tos(int kind);
    /// A recycle or a claim: the kind, the entry (or for the permanent recycle the item type), and the goods.
    static void m_open_recycle_fetch_tos(int kind, int64_t id, std::span<const int64_t> goodsIds = {});
    static void m_open_recycle_limit_tos();

private:
    void m_open_recycle_fetch_toc(const moxproto::m_open_recycle_fetch_toc& reply);

    PanelOpener<OpenRecycleView> panel_;
};
