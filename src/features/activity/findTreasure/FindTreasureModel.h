#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "config/CellValues.h"
#include "config/codes/ClaimStatus.h"
#include "game/items/GoodsRecord.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_hunt_info_toc;
}

/// One draw of a role: an entry of the server's history, or a gain that the client notes itself.
struct HuntRecord {
    int64_t role_id = 0;
    std::string role_name;
    int64_t item_id = 0;
    int64_t item_num = 0;
    int item_lv = 0;
};

/// A reward box of today's draws.
struct TodayRewardBox {
    int64_t times = 0;
    int state = CLAIM_UNMET;
    config::Item item;  ///< the first of the box's items, which is the one shown
};

/// What the last hunt info said.
struct HuntInfo {
    int64_t today_times = 0;
    int64_t free_times = 0;
    std::vector<HuntRecord> history;
    int64_t center_item = 0;
    std::vector<int64_t> side_items;
    std::string advert_tips;  ///< rich text that the server writes on purpose
    int64_t activity_id = 0;
    std::vector<TodayRewardBox> today_reward_list;

    static HuntInfo from(const moxproto::m_hunt_info_toc& reply);
};

/// The treasure depot (bag 7): its goods and capacity.
struct HuntDepot {
    std::vector<RecordPtr> goods_lst;
    int64_t depot_num = 0;
};

/// The treasure hunt's state: the hunt info, the own and the server-wide records, the depot, and the counts of keys
/// and free draws that the main screen's mark reads.
class FindTreasureModel : public BaseModel, public Singleton<FindTreasureModel> {
public:
    static constexpr int PERSION = 1;
    static constexpr int ALLSERVER = 2;
    static constexpr int64_t ITEM1 = 20000401;
    static constexpr int64_t ITEM2 = 20000402;
    /// Records of items of this quality or better are shown server-wide.
    static constexpr int64_t SERVER_RECORD_COLOR = 9;

    void setHuntData(HuntInfo info);
    const HuntInfo& getHuntData() const { return *huntData; }
    /// Whether a hunt info has come at all.
    bool hasHuntData() const { return received_; }
    /// Empty for a style that is neither.
    const std::vector<HuntRecord>& getRecordByStyle(int style) const;
    /// Notes the gains of a draw as own records, the last gain first.
    void changeRechord(const std::vector<config::Item>& gains);

    /// The depot's goods are kept in order of position.
    void setHuntDepotBagData(HuntDepot depot);
    const HuntDepot& getHuntDepotBagData() const { return *depotGoodsData; }
    void sortDepotBagDataByPosition();
    /// Merged: each changed record takes its count, or leaves at 0; others replace the list.
    void updateHuntDepotGoodsList(const std::vector<RecordPtr>& goods, bool merge);
    int64_t getDepotGoodsNum() const { return static_cast<int64_t>(depotGoodsData->goods_lst.size()); }

    /// The keys of both kinds held and the free draws left.
    int64_t getFreeTimes() const;
    bool checkIfFreeTimes() const { return getFreeTimes() > 0; }
    /// What the main screen's mark counts: 0 below the super-VIP level the setting asks for.
    int64_t isNotice() const;

    /// "huntData": a new hunt info.
    Field<HuntInfo> huntData;
    /// "depotGoodsData": the depot changed.
    Field<HuntDepot> depotGoodsData;

private:
    bool received_ = false;
    std::vector<HuntRecord> m_tPersionRecord;
    std::vector<HuntRecord> m_tAllServerRecord;
};

/// Where the bar under today's boxes stands, 0 to 100: full once the last box is reached, else between the last
/// reached box and the next by today's draws.
double todayRewardProgress(const std::vector<TodayRewardBox>& boxes, int64_t todayTimes);
/// The box the strip scrolls to, counted from 1: the first claimable, else the first not reached, else 0.
int todayRewardFocus(const std::vector<TodayRewardBox>& boxes);
