/*
 * Keeps the offline depot in two matching forms, the goods as reported and one display cell per
 * slot. Both changes follow the same order: the goods are altered first, the cells are filled from
 * them by position, and listeners hear of it last.
 */
#include "features/serverEvents/openServerAct/OffLineHang.h"

#include <algorithm>

#include "base/Capped.h"
#include "features/serverEvents/openServerAct/OpenServerActEvents.h"
#include "runtime/events/Dispatcher.h"

namespace {

/// No more cells than this, whatever the server says.
constexpr int64_t MOST_CELLS = 1000;

}  // namespace

void OffLineHang::setOffLineGoods(OffLineGoods record) {
    goods_ = std::move(record);
    cells_.clear();
    // With `depot_num` 4 and three goods, the first three cells are filled and the fourth is
    // empty. Goods beyond the number of cells get no cell but stay in `goods_lst`.
    const int64_t cells = capped(goods_.depot_num, {.most = MOST_CELLS});
    for (int64_t i = 0; i < cells; ++i) {
        const auto n = static_cast<size_t>(i);
        cells_.push_back(n < goods_.goods_lst.size() ? GoodsModel::createWithPGoods(goods_.goods_lst[n])
                                                     : GoodsModel::create());
    }
    offLineGoodsData.emit(goods_.goods_lst);
}

void OffLineHang::updateOffLineGoodsList(const std::vector<moxproto::p_goods>& fetched) {
    std::erase_if(goods_.goods_lst, [&fetched](const moxproto::p_goods& goods) {
        return std::ranges::any_of(fetched, [&goods](const auto& each) { return each.id() == goods.id(); });
    });
    for (size_t i = 0; i < cells_.size(); ++i) {
        cells_[i] =
            i < goods_.goods_lst.size() ? GoodsModel::createWithPGoods(goods_.goods_lst[i]) : GoodsModel::create();
    }
    infor_.get_equip_num = std::ssize(goods_.goods_lst);
    dispatchEvent<EventType::UP_VIEW_AFTER_GET_EQUIP>();
}

void OffLineHang::setOffLinNotice(int64_t shown) {
    notice_ = shown;
    offlineRewardNotice.emit();
}
