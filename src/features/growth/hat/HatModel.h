#pragma once

#include <optional>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/hat.pb.h"
#include "tables/cfg_hat.h"
#include "ui/model/BaseModel.h"

/// The hat as the server last pushed it: a tier of ten stars, and the progress towards the next star.
class HatModel : public BaseModel, public Singleton<HatModel> {
public:
    using Record = moxproto::m_hat_info_toc;
    static constexpr int64_t STARS_A_TIER = 10;

    /// After each record stored.
    Signal<> hat_level_change;

    void setHatData(const Record& record);
    const Record& getHatData() const { return hatInfo_; }

    /// The row of a star of a tier; none outside the table.
    static std::optional<gameconfig::cfg_hatRow> rowOf(int64_t jie, int64_t star);
    /// The row of the star after the record's: the next of its tier, or after the tenth the first of the next tier.
    static std::optional<gameconfig::cfg_hatRow> nextRowOf(const Record& record);
    /// Whether the tier has rows.
    static bool hasTier(int64_t jie);

private:
    Record hatInfo_;
};
