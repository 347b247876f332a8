#pragma once

#include <set>

#include "game/items/GoodsModel.h"
#include "game/items/ItemEvents.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class BatchUseOrSplitItemsView;
class BoxSelectUseView;
class UseGoodsTips;

namespace moxproto {
class m_item_use_limit_info_toc;
class m_item_use_toc;
class m_role2_call_toc;
}  // namespace moxproto

struct UseOptions {
    bool wholeStack = false;
    int64_t count = 1;
    bool playUseEffect = false;  ///< the points of light fly although the bag is closed
};

/// What using some items does in place of the general request.
struct ItemRoute {
    std::function<bool(const GoodsModel&)> applies;
    std::function<void(const GoodsPtr&, int64_t count)> act;
};

/// Every use of a bag item: the refusals, the routing by the item's row, the request and what follows its reply.
class ItemUseController : public Controller<ItemUseController> {
public:
    void init();

    /// What REQUEST_USE_GOODS does, with more options.
    void useGoods(GoodsPtr goods, const UseOptions& options = {});
    /// The general request, past refusals and routes.
    void sendUseGoodsHandler(const GoodsModel& goods, int64_t count = 1, const std::vector<int64_t>& effectIds = {});
    /// The bare request.
    static void m_item_use_tos(int64_t goodsId, int64_t count, const std::vector<int64_t>& effectIds = {},
                               const std::vector<std::string>& extraParams = {});

    void setUseGoodsEnabled(bool enabled, std::string refusal = {});
    /// A feature's own route goes before all that are there already.
    void addRoute(ItemRoute route) { routes_.insert(routes_.begin(), std::move(route)); }

private:
    void addDialogs();
    std::vector<ItemRoute> standardRoutes();
    bool isRefused() const;
    void userBuffItem(const GoodsPtr& goods, int64_t count);
    void jieriDacanUseGoods(const GoodsPtr& goods);
    void useIfStillHeld(int64_t goodsId, int64_t count);

    void m_item_use_toc(const moxproto::m_item_use_toc& reply);
    void celebrate(int64_t typeId);
    void m_item_use_limit_info_toc(const moxproto::m_item_use_limit_info_toc& reply);
    void m_role2_call_toc(const moxproto::m_role2_call_toc& call);

    std::vector<ItemRoute> routes_;
    bool useEnabled_ = true;
    std::string useDisabledText_;
    int lastUsedCell_ = 0;
    std::map<int64_t, bool> playUseEffectByType_;
    std::set<int64_t> pendingFeastByType_;
    std::map<int, Timer> callEndByPushKind_;

    PanelOpener<BatchUseOrSplitItemsView> countDialog_;
    PanelOpener<BoxSelectUseView> boxChoice_;
    PanelOpener<UseGoodsTips> beadDialog_;
};
