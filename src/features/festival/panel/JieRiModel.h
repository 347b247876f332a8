#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "game/util/Rewards.h"
#include "proto/festival.pb.h"
#include "tables/jieri_all2.h"
#include "tables/jieri_boss.h"
#include "tables/jieri_sell.h"
#include "ui/model/BaseModel.h"

/// The festival types that the server numbers; each chooses the content of its tab.
namespace FestivalType {
inline constexpr int64_t LOGIN = 1, TOTAL_RECHARGE = 2, LOTTERY = 3, BOSS = 4, SELL = 5, PER_DAY_RECHARGE = 6,
                         HONG_BAO = 7, GUA_JI = 8, HUIZHI_QIANGGOU = 10, XUNBAO_YOULI = 15, TURNTABLE = 17,
                         PINGZHI = 18, LEIJIXIAOFEI = 96, SHENMI_SHOP = 97, CHONGZHI_FANLI = 99;
}

/// A festival as the list reports it, with the type that its table row gives.
struct FestivalDetail {
    int64_t id = 0;
    int64_t start_date = 0;
    int64_t end_date = 0;
    int64_t type = 0;
};

/// A goods of the mystery shop: the goods id, the amount reported (the stock left), the count bought today and the
/// count bought in all.
struct ShenmiShopEntry {
    int64_t goodsId = 0;
    int64_t amount = 0;
    int64_t todayBought = 0;
    int64_t totalBought = 0;
};

/// The festival panel's state: which festivals run and give tabs, the claim flags of the menu, the mystery shop's
/// goods and the turntable. Nothing of it is cleared when a panel closes.
class JieRiModel : public BaseModel, public Singleton<JieRiModel> {
public:
    /// A tab row gives a tab below this.
    static constexpr int64_t LAST_TAB_ID = 100;

    /// Rebuilds the festivals from a list, at the server's time; says whether any of them runs.
    bool updateFestivalList(const google::protobuf::RepeatedPtrField<moxproto::p_festival_detail>& details);
    const std::vector<gameconfig::jieri_all2Row>& getJieRiAllInfo() const { return jieRiAllInfo_; }
    std::optional<FestivalDetail> getFestivalDataByType(int64_t type) const;
    bool isFestivalIng() const { return festivalRunning_; }

    void updateRewardList(std::vector<int> flags);
    const std::vector<int>& getRewardList() const { return rewardList_; }
    /// Whether the claim flag of the type's position is 1; false for a type without one.
    bool getRewardFlagByType(int64_t type) const;

    static ItemList getJieRiDengLuItems();
    static std::vector<gameconfig::jieri_sellRow> getJieRiSellVOByType(int64_t type);
    static std::vector<gameconfig::jieri_bossRow> getJieRiBossVO();

    /// Sorts and keeps the shop's goods, those that can be bought first, each group by descending price.
    void updateShenmiShopData(std::vector<ShenmiShopEntry> entries);
    /// From 1; none beyond the end.
    std::optional<ShenmiShopEntry> getShopItem(int index) const;
    const std::vector<ShenmiShopEntry>& getShenmiShopData() const { return shenmiShopData_; }
    /// Tells the shop the seconds to the next free change; nothing is kept.
    void updateShenmiShopTime(int64_t seconds) { shenmiShopTime.emit(seconds); }
    /// Whether a goods may still be bought, by its limits and its stock; false for a goods the table lacks.
    static bool canStillBuy(const ShenmiShopEntry& entry);

    void setTurnInfo(const moxproto::m_festival_turn_info_toc& info);
    /// Empty until the first reply.
    const std::optional<moxproto::m_festival_turn_info_toc>& getTurnInfo() const { return turnInfo_; }

    /// The statuses of the daily recharge and consumption rows, by row from 1, as the last state of each said.
    std::map<int64_t, int> rechargeStatusList;
    std::map<int64_t, int> consumeStatusList;

    // The state of a tab, as it comes; only a shown tab hears it, so a reply for a closed panel is dropped.
    Signal<const moxproto::m_festival_info_toc&> infoArrived;
    Signal<const moxproto::m_festival_lottery_toc&> lotteryArrived;
    Signal<const moxproto::m_festival_hongbao_toc&> hongbaoArrived;
    Signal<const moxproto::m_festival_log_toc&> logsArrived;
    /// After a claim-flag reply of kind 2: the menu's marks.
    Signal<> rewardListChanged;
    Signal<> turnInfoChanged;
    /// The slot that a successful turntable draw landed on first.
    Signal<int> turnDrawn;

    /// "shenmi_shopdata" and "shenmi_shoptime".
    Signal<const std::vector<ShenmiShopEntry>&> shenmiShopDataChanged;
    Signal<int64_t> shenmiShopTime;

private:
    std::map<int64_t, FestivalDetail> festivalByType_;
    std::vector<gameconfig::jieri_all2Row> jieRiAllInfo_;
    bool festivalRunning_ = false;
    std::vector<int> rewardList_;
    std::vector<ShenmiShopEntry> shenmiShopData_;
    std::optional<moxproto::m_festival_turn_info_toc> turnInfo_;
};
