#pragma once

#include <optional>

#include "features/inventory/depot/DepotModel.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class DepotView;
struct RoleFieldChange;

namespace moxproto {
class m_depot_info_toc;
class m_depot_swap_toc;
class m_depot_tidy_toc;
class m_depot_extend_toc;
class p_goods;
}  // namespace moxproto

/// The warehouse: who may reach it from where, moving goods between it and the bag, tidying and opening cells.
class DepotController : public Controller<DepotController> {
public:
    void init();

    /// While it is shown, goods that reach the bag do not fly to the bag button.
    static bool isDepotViewOpen();

    /// Remotely with the month card, else at the keeper of this map.
    static void requestGetInfo();
    static void sendOpenDepotGridHandler(int position);
    static void sendTidyDepot();
    static void requestPutGoodsInDepot(const GoodsPtr& goods);
    static void requestPutGoodsOutDepot(const GoodsPtr& goods);

private:
    static bool hasRemoteAccess();
    void requestInfoByVip();
    void notifySuperVipInfo(const RoleFieldChange& change);
    bool openCloseDepotView(const OpenCloseRequest& request);
    void createView(const OpenCloseRequest& request);
    /// Puts in the item of an errand from the keeper's dialogue; false for a request without one.
    static bool runErrand(const OpenCloseRequest& request);
    static void applySwapped(const moxproto::p_goods& goods);

    void depotInfoHandler(const moxproto::m_depot_info_toc& reply);
    void depotSwapHandler(const moxproto::m_depot_swap_toc& reply);
    void depotTidyHandler(const moxproto::m_depot_tidy_toc& reply);
    void depotGridChangedHandler(const moxproto::m_depot_extend_toc& reply);

    PanelOpener<DepotView> panel_;
    /// The open request that waits for the first fetch; a newer one replaces it.
    std::optional<OpenCloseRequest> pending_;
    Timer vipFetch_;
};
