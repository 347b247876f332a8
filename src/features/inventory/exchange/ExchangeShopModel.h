#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "config/codes/ScoreKinds.h"
#include "features/inventory/exchange/ExchangeEvents.h"
#include "game/items/ShopPrices.h"
#include "proto/exchange_npc.pb.h"
#include "tables/itemVO.h"
#include "tables/npcExchange.h"
#include "ui/model/BaseModel.h"

/// The lists of exchange rows, by their `moduleId`; that of the festival is built from the server's list.
namespace ExchangeList {
inline constexpr const char *XUNZHANG = "2_5", *JIBI = "2_8", *GEMSTONE = "2_9", *ACTIVITY = "5_1";
inline constexpr const char *WUQI = "6_1", *YIFU = "6_2", *XIANGLIAN = "6_3", *YAODAI = "6_4", *XIEZI = "6_5",
                            *TOUKUI = "6_6", *JIEZI = "6_7", *SHOUZHUO = "6_8", *CAILIAO = "6_9";
inline constexpr const char *ZHANGONG = "21_1", *FACTION = "29_1", *MOJING = "30_1", *CROSSWHEEL = "31_1";
/// The tab that other features ask the exchange panel for, for the wheel's and the festival's lists.
inline constexpr int CSWHEEL_INDEX = 3, ACTIVITY_INDEX = 3;
}  // namespace ExchangeList

/// The pieces of a row's costs that were asked for; each is empty otherwise, and all are for a missing row.
struct ExchangeCost {
    std::vector<int64_t> tDeduct1, tDeduct2, tDeduct3;
};

/// Exchanges left in the period.
struct ExchangeLimit {
    static constexpr int64_t WEEKLY = 2;

    int64_t key = 0;  ///< the exchange id
    int64_t val = 0;  ///< the period: WEEKLY, else a day
    int64_t three = 0;
};

/// One row of an exchange list: a row of `npcExchange`, or an entry of the festival list.
struct ExchangeRow {
    int64_t exchangeId = 0;
    std::string name;
    std::string moduleId;
    config::Item reward;  ///< the item that stands for the row
    bool bind = false;
    /// The main cost: a code and an amount.
    int64_t costCode = 0;
    int64_t cost = 0;
    // Of a festival entry.
    std::string exchangeinfo;  ///< the currency's name, "：" and the count
    std::string val2;          ///< the currency's name

    static ExchangeRow of(const gameconfig::npcExchangeRow& row);
    /// The money that a cost of the 魔晶 list is paid in.
    int64_t moneyType() const { return moneyTypeOfExchangeCost(costCode); }
};

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_GOODS_EXCHANGE_VIEW, ExchangeRow);

struct EquipExchangeTest {
    bool ok = false, scoreOk = false, wornOk = false, bagOk = false;
};

/// Counts of the rows that can be exchanged now, one for each equipment category.
struct ExchangeRewardCounts {
    std::vector<int> list;
    int totalNum = 0;
};

/// The role's scores and what the client knows of the NPC exchange: its lists, costs, claims, limits and record.
/// It keeps all of it for the run; the queries on entering the world overwrite it.
class ExchangeShopModel : public BaseModel, public Singleton<ExchangeShopModel> {
public:
    using Row = gameconfig::npcExchangeRow;
    using Rows = std::vector<Row>;

    /// The amount, 0 while the kind is unknown.
    int64_t getScoreByType(int type) const;
    const std::map<int, int64_t>& getScore() const { return scores_; }
    std::optional<int64_t> getBossScore() const;
    void setScore(const RoleScore& score);
    /// Adds a signed change to a known score; an unknown one stays unknown.
    void changeScore(const RoleScore& change);

    static std::optional<Row> getNpcExchangeItemByID(int64_t exchangeId);
    /// In the order of their ids; null for a list without rows.
    static const Rows* getItemListByType(const std::string& listKey);
    /// The rows of the list that the role's class, tier and level may see, by their reward's colour from high to low.
    const Rows* getCategoryData(const std::string& listKey);
    void clearData() { categories_.clear(); }
    static ExchangeCost getItemConsumeInfo(int64_t exchangeId, bool want1, bool want2, bool want3);
    static std::optional<gameconfig::itemVORow> getItemInfo(int64_t exchangeId);
    static std::optional<gameconfig::itemVORow> getItemInfoByItemId(int64_t typeId);

    /// Whether the treasure-hunt score, the worn item and the bag pay for an equipment exchange.
    EquipExchangeTest isEquipCanExchange(int64_t exchangeId) const;
    struct Condition {
        int64_t grade = -1, level = -1;
    };
    /// The lowest tier and level of each equipment category's rows; worked out once.
    const std::map<std::string, Condition>& getEquipCondition();
    void updateRewardInfos();
    bool isExchangeEquipNotice() const { return rewardCounts_.totalNum > 0; }
    /// Whether a worn item can be exchanged for its next one now.
    bool checkIfEquipedExchange() const;
    /// Whether a war-merit reward waits that has not been claimed.
    bool hasZhangongReward() const;
    void updateZhangongHasGotExchangeId(const std::vector<int64_t>& exchangeIds);
    const std::set<int64_t>& getZhangongHasGotExchangeId() const { return claimed_; }

    void setActivityExchangeList(const moxproto::m_jieri_txdq_exchange_toc& reply);
    const std::vector<ExchangeRow>& getActivityExchangeList() const { return festival_; }
    struct FestivalCurrency {
        int64_t exchangeItemId = 0;
        std::string exchangeItemName;
    };
    const FestivalCurrency& getActExchangeItemInfo() const { return currency_; }
    bool isHaveActivityExchangeItem() const;
    /// Whether the holiday activity, whose exchange this is, is on: its main-screen icon is shown.
    static bool isHolidayExchangeOn();

    void setLimitData(const std::vector<ExchangeLimit>& limits);
    void updateLimitData(const ExchangeLimit& limit);
    const ExchangeLimit* getLimitData(int64_t exchangeId) const;

    void updateExchangeLogs(const moxproto::m_exchange_npc_log_toc& reply);
    const std::vector<moxproto::p_exchange_log>& exchangeLogs() const { return logs_; }

    // News, each with the name the listening features know it by.
    Signal<const RoleScore&> update_score;
    Signal<> update_exchange_log;
    Signal<> update_zhangong_exchange_log;
    Signal<> activity_exchange_list;
    Signal<> limit_exchange_update;
    Signal<const ExchangeRewardCounts&> update_red_point;
    /// For the ranking rewards' red dots: after every score and every claim.
    Signal<> rank_reward;
    /// For the gu-curse panel: the demon-suppression score is known anew.
    Signal<> guzhou_data_change;

private:
    void announceScore(int type);

    std::map<int, int64_t> scores_;
    std::map<std::string, Rows> categories_;
    std::optional<std::map<std::string, Condition>> conditions_;
    ExchangeRewardCounts rewardCounts_;
    std::set<int64_t> claimed_;
    std::vector<ExchangeRow> festival_;
    FestivalCurrency currency_;
    std::map<int64_t, ExchangeLimit> limits_;
    std::vector<moxproto::p_exchange_log> logs_;
};
