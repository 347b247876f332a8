#pragma once

#include <vector>

#include "features/inventory/recycle/RecycleEvents.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class EquipRecycleView2;
class EquipRecycleResultView;

namespace moxproto {
class m_equip_recycle_info_toc;
class m_equip_recycle_do_toc;
}  // namespace moxproto

/// Equipment recycling: the panel waits for the allowances of the day; a recycle's reply shows what it yielded.
class RecycleController : public Controller<RecycleController> {
public:
    void init();

    static void sendEquipsHandler(const std::vector<int64_t>& goodsIds, bool force = false);
    /// The lines of a result, in the order shown.
    static std::vector<RecycleLine> resultLines(const std::vector<int64_t>& typeIds);

private:
    bool openCloseEquipRecycleView();
    void m_equip_recycle_info_toc(const moxproto::m_equip_recycle_info_toc& reply);
    void m_equip_recycle_do_toc(const moxproto::m_equip_recycle_do_toc& reply);

    PanelOpener<EquipRecycleView2> panel_;
    PanelOpener<EquipRecycleResultView> result_;
    /// From an open request until the allowances arrive.
    bool pending_ = false;
};
