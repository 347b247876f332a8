#pragma once

#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "config/CellValues.h"
#include "proto/skin_sale.pb.h"
#include "ui/model/BaseModel.h"

/// What a skin entry's `res` names.
struct FashionLook {
    int64_t name = 0;  ///< the number of its name picture
    int64_t clothes = 0;
    int64_t weapon = 0;
};

/// The fashion sale "时装皮肤售卖": the skins on offer, which are bought, and when the sale ends.
class FashionSellModel : public BaseModel, public Singleton<FashionSellModel> {
public:
    void saveData(const moxproto::m_skin_sale_info_toc& info);
    const std::vector<moxproto::p_skin_sale>& getData() const { return selllist_; }
    void updateBuyStatus(int64_t rmbBuy);
    /// When the sale ends, in server seconds; 0 before the first state.
    int64_t getTimeEnd() const { return end_time_; }
    bool hasState() const { return hasState_; }

    static FashionLook lookOf(const moxproto::p_skin_sale& skin);
    /// The items of the entry's `reward`; malformed entries are skipped.
    static std::vector<config::Item> rewardsOf(const moxproto::p_skin_sale& skin);
    /// "88元购买": the price in yuan, without trailing zeros.
    static std::string priceCaption(int64_t fen);

    Signal<> fashionsell_data_change;

private:
    std::vector<moxproto::p_skin_sale> selllist_;
    int64_t end_time_ = 0;
    bool hasState_ = false;
};
