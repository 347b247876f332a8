#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/MergeActKinds.h"
#include "game/util/Rewards.h"
#include "proto/hefu.pb.h"
#include "proto/merge.pb.h"
#include "proto/pay_rebate.pb.h"
#include "tables/hefu_all.h"
#include "tables/mergeServerSale.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_shop_items_toc;
}

/// The activities of a merged server's first days: which run today and in which tab order, the reward ladders of
/// each, what the server reported of their progress, the red dot of each kind, the nirvana gifts and exchanges, the
/// merge shop's state and today's limited sale.
class HeFuHuoDongModel : public BaseModel, public Singleton<HeFuHuoDongModel> {
public:
    using Type = mergeAct::Type;
    using enum mergeAct::Type;
    /// The advancement kinds whose low stages open the half-price advancement.
    static constexpr int64_t ADVANCE_ITEM_TYPES[] = {124, 123, 125, 140, 169, 170, 171};
    /// The stages below this are low.
    static constexpr int64_t HIGH_ADVANCE_ORDER = 17;
    /// The limited sale of days past this sells the rows of this day; so does the daily recharge gift.
    static constexpr int64_t LAST_SALE_DAY = 7;
    /// The kind of recharge rebate that is the merge's daily recharge gift; its tiers are the server days.
    static constexpr int32_t RECHARGE_GIFT_PAY_TYPE = 7;

    /// A rung of a reward ladder: its id, the amount that reaches it and its items.
    struct Rung {
        int64_t id = 0;
        int64_t target = 0;
        ItemList rewards;
    };
    /// The state of the daily recharge gift: the diamonds recharged and the days whose gift is claimed.
    struct PayInfo {
        int64_t pay_money = 0;
        std::set<int64_t> fetch_lst;
    };
    struct SaleOffer {
        bool soldOut = false;
        gameconfig::mergeServerSaleRow row;
        int64_t amount = 0;
    };

    /// The activities that run today, in tab order; none when the merge events are over.
    std::vector<gameconfig::hefu_allRow> getItemConfigs() const;
    /// The reward ladder of an activity, built once for the ladders of the tables and kept.
    const std::vector<Rung>& getConfigDataByType(int64_t type);
    /// The maps of the diamond bosses of a merged server today, or of all of them on a day that names none.
    std::vector<int64_t> diamondBossMaps() const;

    void updateActData(const moxproto::m_hefu_info_toc& reply);
    void setNoticeData(const moxproto::m_hefu_info_toc& reply);
    void setNoticeType(int64_t type, int flag);
    /// The red dot of a kind, or the number of kinds with one; 0 on a server that has not merged.
    int getNoticeData(std::optional<int64_t> type = std::nullopt) const;
    /// Whether an exchange is left whose fee the bag holds.
    int getExchangeNotice() const;
    /// Whether the main bag holds every item of the exchange's fee.
    static bool bagHoldsFee(const moxproto::p_hefu_exchange& exchange);
    int64_t getLeftTime() const { return leftTime_; }
    int64_t getMergeActLeftTime() const { return mergeActLeftTime_; }
    void updateConsumeRankData(const moxproto::m_hefu_consume_rank_toc& reply) { consumeRank.emit(reply); }

    void setExchangeInfo(const moxproto::m_hefu_exchange_info_toc& reply);
    const moxproto::m_hefu_exchange_info_toc& getExchangeInfo() const { return exchangeInfo_; }
    void setShopInfo(const moxproto::m_hefu_shop_info_toc& reply);
    /// The gifts of the nirvana purchase, in their display order.
    std::vector<moxproto::p_hefu_gift> sortedGifts() const;

    void setRedData(const moxproto::m_merge_shop_status_toc& reply);
    const auto& getRedData() const { return redData_; }
    int getRewardNotice() const;

    void initConfig();
    std::optional<gameconfig::mergeServerSaleRow> getConfigByTypeId(int64_t goodsId) const;
    void setCanBuyShopList(const moxproto::m_shop_items_toc& reply);
    std::optional<SaleOffer> getCuyNumAndCurList(int64_t group) const;

    void setMergeActivityInfo(const moxproto::m_merge_activity_toc& reply) { mergeActivityInfo_ = reply; }
    const moxproto::m_merge_activity_toc& getMergeActivityInfo() const { return mergeActivityInfo_; }
    void changeMergeActivityInfoStates(int32_t state);
    ItemList getFirstCastellanRewards() const;

    void setPayInfo(const moxproto::m_pay_rebate_info_toc& info);
    /// Marks the claimed day, once the state is known.
    void changePayInfo(const moxproto::m_pay_rebate_fetch_toc& reply);
    const std::optional<PayInfo>& getPayInfo() const { return payInfo_; }
    /// The items of today's recharge gift, the role's class included; from day 7 on, those of day 7.
    ItemList getRechargeGiftRewards() const;

    void setRecahrgeMulData(const moxproto::m_hefu_pay_return_info_toc& reply);
    const std::map<int64_t, moxproto::p_hefu_kv>& getRecahrgeMulData() const { return mulRechargeData_; }

    /// A progress reply was taken.
    Signal<const moxproto::m_hefu_info_toc&> actData;
    Signal<const moxproto::m_hefu_consume_rank_toc&> consumeRank;
    /// A red dot may have changed.
    Signal<> rewardNotice;
    Signal<> exchangeInfoChanged;
    Signal<> shopInfoChanged;
    Signal<> multipleReturnList;

private:
    int64_t leftTime_ = 0;
    int64_t mergeActLeftTime_ = 0;
    std::map<int64_t, int> noticeData_;
    std::map<int64_t, std::vector<Rung>> configData_;
    moxproto::m_hefu_exchange_info_toc exchangeInfo_;
    moxproto::m_hefu_shop_info_toc shopInfo_;
    std::vector<moxproto::p_merge_shop_status> redData_;
    bool configIndexed_ = false;
    std::map<int64_t, gameconfig::mergeServerSaleRow> config_;
    /// Today's sale rows by group, then by order.
    std::map<int64_t, std::map<int64_t, gameconfig::mergeServerSaleRow>> buyArry_;
    std::map<int64_t, int64_t> buyNumArry_;
    moxproto::m_merge_activity_toc mergeActivityInfo_;
    std::map<int64_t, moxproto::p_hefu_kv> mulRechargeData_;
    std::optional<PayInfo> payInfo_;
};
