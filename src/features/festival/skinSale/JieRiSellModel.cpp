#include "features/festival/skinSale/JieRiSellModel.h"

void JieRiSellModel::saveData(const moxproto::m_jieri_skin_sale_info_toc& reply) {
    data_.clear();
    for (const auto& sale : reply.list()) data_[sale.icon_id()] = sale;
    jieriskinsell_data_change.emit();
}

const moxproto::p_jieri_skin_sale* JieRiSellModel::getDataByIconId(int64_t iconId) const {
    const auto found = data_.find(iconId);
    return found == data_.end() ? nullptr : &found->second;
}

int64_t JieRiSellModel::getTimeEnd(int64_t iconId) const {
    const auto* sale = getDataByIconId(iconId);
    return sale ? sale->end_time() : 0;
}
