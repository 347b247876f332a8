#pragma once

#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "game/items/GoodsModel.h"
#include "proto/offline.pb.h"
#include "tables/offline.h"
#include "ui/model/BaseModel.h"

/// What idle play has gathered while the role was away: the idle record, the idle depot and whether a reward waits.
class IdleRewardModel : public BaseModel, public Singleton<IdleRewardModel> {
public:
    /// The level from which idling earns and its reward may be collected.
    static constexpr int64_t IDLE_LEVEL = 79;
    /// Idle time from which idling stops until the reward is collected.
    static constexpr int64_t IDLE_TIME_LIMIT = 6 * 3600;
    static constexpr int DEPOT_FETCH_SIZE = 10;

    /// The last idle record; an empty record before the first.
    Field<moxproto::m_offline_hang_info_toc> offLineInfor;
    /// The last depot record, as goods are taken since.
    Field<std::optional<moxproto::m_offline_depot_info_toc>> offLineGoods;
    /// Each idle record that the server sends, after it is kept.
    Signal<> recordArrived;
    /// The server's notice that an idle reward waits.
    Field<int64_t> isOffLineShowN;

    void setOffLineInfor(const moxproto::m_offline_hang_info_toc& record) { offLineInfor.set(record); }
    void setOffLineGoods(const moxproto::m_offline_depot_info_toc& record) { offLineGoods.set(record); }
    /// Drops the goods that were taken, and counts what is left as the equipment that waits.
    void updateOffLineGoodsList(const google::protobuf::RepeatedPtrField<moxproto::p_goods>& taken);
    /// The depot's cells: its goods in order, then empty cells up to its size.
    std::vector<GoodsPtr> getDepotModel() const;
    int64_t getDepotGridNum() const {
        const auto& depot = *offLineGoods;
        return depot ? depot->depot_num() : 0;
    }
    /// The ids of the first goods of the depot, as many as one withdrawal takes.
    std::vector<int64_t> nextWithdrawal() const;

    /// The idle tier of the role's rebirth level: the first row whose range holds it.
    static std::optional<gameconfig::offlineRow> tier();
};
