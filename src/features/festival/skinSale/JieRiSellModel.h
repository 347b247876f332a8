#pragma once

#include <cstdint>
#include <map>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/jieri_skin_sale.pb.h"
#include "ui/model/BaseModel.h"

/// The festival skin sales, by the main-screen icon of each: goods, their gift bundles and what has been bought.
class JieRiSellModel : public BaseModel, public Singleton<JieRiSellModel> {
public:
    void saveData(const moxproto::m_jieri_skin_sale_info_toc& reply);
    /// Null for an icon that the last info did not list.
    const moxproto::p_jieri_skin_sale* getDataByIconId(int64_t iconId) const;
    /// 0 without such a sale.
    int64_t getTimeEnd(int64_t iconId) const;

    Signal<> jieriskinsell_data_change;

private:
    std::map<int64_t, moxproto::p_jieri_skin_sale> data_;
};
