#pragma once

#include <vector>

#include "game/items/GoodsModel.h"
#include "proto/goods.pb.h"
#include "ui/model/BaseModel.h"

/// What the role gained while it hung offline, and the depot that keeps the equipment picked up meanwhile. The welfare
/// hall's idle-reward panels fill and read it from their own messages.
struct OffLineInfor {
    int64_t offline_exp = 0;
    int64_t offline_time = 0;
    int64_t get_equip_num = 0;
    int64_t pick_grade = 0;
    int64_t pick_grade_num = 0;
    int64_t pick_level = 0;
    int64_t pick_level_num = 0;
    /// The hang log.
    std::vector<int64_t> ids;
};

struct OffLineGoods {
    int64_t depot_num = 0;
    std::vector<moxproto::p_goods> goods_lst;
};

class OffLineHang {
public:
    void setOffLineInfor(OffLineInfor record) { infor_ = std::move(record); }
    const OffLineInfor& getOffLineInfor() const { return infor_; }
    const std::vector<int64_t>& getRiZhiData() const { return infor_.ids; }

    /// Rebuilds the depot's cells: one for each of `depot_num`, empty past the goods.
    void setOffLineGoods(OffLineGoods record);
    const OffLineGoods& getOffLineGoods() const { return goods_; }
    const GoodsList& getDepotModel() const { return cells_; }
    int64_t getDepotGridNum() const { return goods_.depot_num; }
    /// Takes the fetched goods out; the depot keeps its number of cells, and the hang record the goods left.
    void updateOffLineGoodsList(const std::vector<moxproto::p_goods>& fetched);

    void setOffLinNotice(int64_t shown);
    int64_t getOffLineNotice() const { return notice_; }

    /// The idle-reward icon's red dot may have changed; the depot changed.
    Signal<> offlineRewardNotice;
    Signal<const std::vector<moxproto::p_goods>&> offLineGoodsData;

private:
    OffLineInfor infor_;
    OffLineGoods goods_;
    GoodsList cells_;
    int64_t notice_ = 0;
};
