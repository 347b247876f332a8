#pragma once

#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "proto/goods.pb.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class BagView;

namespace moxproto {
class m_item_extend_bag_toc;
class m_shop_sale_toc;
}  // namespace moxproto

struct GoodsListFlags {
    bool animate = false;    ///< what was gained flies to the bag button
    bool initial = false;    ///< a full load, which raises no quick-use offers
    bool rearrange = false;  ///< a move or a tidy
    bool prune = false;      ///< what the list does not name has left the bag
};

/// Keeps the bag model in step with the server, and sends the bag's requests.
class BagController : public Controller<BagController> {
public:
    void init();
    static void sendTidyBag(int bagId = BAG_ID_MAIN);
    static void sendSwapGoodsHandler(int position, int bagId, int64_t goodsId);
    static void sendOpenBagGridHandler(int cells);
    static void sendDeleteGoodsHandler(int64_t goodsId);
    /// Sells these goods.
    static void sendMoneyGoodsHandler(const std::vector<int64_t>& goodsIds);

    /// A record of another container, or with a count of 0, takes its goods out of the bag.
    static void updateList(const std::vector<RecordPtr>& records, GoodsListFlags flags = {});

private:
    void updateBagGoods();
    static void requestSplitGoodsHandler(const SplitRequest& split);
    static void requestDeleteGoodsHandler(const GoodsPtr& goods);
    static void requestSellGoods(const GoodsPtr& goods);

    void m_goods_inbag_list_toc(const moxproto::m_goods_inbag_list_toc& reply);
    void m_goods_update_toc(const moxproto::m_goods_update_toc& reply);
    void m_goods_swap_toc(const moxproto::m_goods_swap_toc& reply);
    void m_item_extend_bag_toc(const moxproto::m_item_extend_bag_toc& reply);
    void goodsTidyBackHandler(const moxproto::m_goods_tidy_toc& reply);
    void goodsDivideBackHandler(const moxproto::m_goods_divide_toc& reply);
    void goodsDeleteBackHandler(const moxproto::m_goods_destroy_toc& reply);
    void goodsSellBackHandler(const moxproto::m_shop_sale_toc& reply);

    PanelOpener<BagView> panel_;
    Timer burst_;
};
