#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "config/CellValues.h"
#include "proto/linglongtower.pb.h"
#include "ui/model/BaseModel.h"

/// One slot of the tower, from its design row.
struct TowerSlotEntry {
    int64_t eventId = 0;
    int64_t lun = 0;
    int64_t ceng = 0;
    int64_t index = 0;
    int64_t is_good = 0;   ///< above 0: the floor's grand prize
    config::Item rewards;  ///< what the slot holds
    config::Item costs;    ///< what one exploration of its floor costs; none on most slots
};

/// The lottery tower "玲珑塔": the server's state of the role's climb, the last slot drawn and the tower's design by
/// cycle, floor and slot.
class LotteryTowerModel : public BaseModel, public Singleton<LotteryTowerModel> {
public:
    static constexpr int64_t FLOORS = 7;

    /// Slots by floor and place.
    using Floors = std::map<int64_t, std::map<int64_t, TowerSlotEntry>>;

    void setInfo(const moxproto::m_linglongtower_info_toc& info);
    void setDo(const moxproto::m_linglongtower_do_toc& result);
    /// Null before the first.
    const moxproto::m_linglongtower_info_toc* getInfo() const { return info_ ? &*info_ : nullptr; }
    const moxproto::m_linglongtower_do_toc& getDoInfo() const { return doInfo_; }

    /// The slots of a cycle; none for a cycle that the table lacks.
    const Floors& getConfig(int64_t lun) const;
    /// The entry that says what an exploration of the floor costs, if any.
    const TowerSlotEntry* costOf(int64_t lun, int64_t ceng) const;
    int64_t getMaxLun() const;

    /// Keys to claim, or enough keys in the bag for the next exploration.
    bool isNotice() const;

    Signal<> infoChanged, doChanged;

private:
    struct Index {
        std::map<int64_t, Floors> slots;
        std::map<std::pair<int64_t, int64_t>, TowerSlotEntry> costs;
        int64_t maxLun = -1;
    };
    const Index& index() const;

    std::optional<moxproto::m_linglongtower_info_toc> info_;
    moxproto::m_linglongtower_do_toc doInfo_;
    mutable std::optional<Index> index_;
};
