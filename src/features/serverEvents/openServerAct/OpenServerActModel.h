#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/OpenServerActKinds.h"
#include "features/serverEvents/openServerAct/OffLineHang.h"
#include "game/util/Rewards.h"
#include "proto/open_server_act.pb.h"
#include "tables/openServerActivity.h"
#include "ui/model/BaseModel.h"

using OpenServerActInfo = moxproto::m_open_server_act_info_toc;
using OpenServerActEntry = moxproto::p_open_server_act_entry;
using OpenServerActRow = gameconfig::openServerActivityRow;

/// The activities of a new server's first week: which kinds run today and in which tab order, today's design rows of
/// each kind, what the server reports of each kind, the kinds with a reward to claim, the cumulative-recharge notice,
/// whether the limited sale has stock left, and two counts of tab visits still owed, which light red dots.
class OpenServerActModel : public BaseModel, public Singleton<OpenServerActModel> {
public:
    using Kind = openServerAct::Kind;
    using enum openServerAct::Kind;
    /// The kinds that can have a tab, in tab order.
    static constexpr std::array<int64_t, 15> TAB_ORDER = {1, 24, 28, 2, 38, 35, 26, 23, 29, 30, 31, 33, 34, 5, 39};
    enum IconCounter { RECHARGE_TAB = 1, ADVANCE_TAB = 2 };

    struct BossCondition {
        int64_t kind = 0;
        std::string level;
        std::string count;
    };
    struct RechargeStep {
        int64_t target = 0;
        std::string libao;
    };
    struct AdvanceDay {
        std::vector<OpenServerActRow> rows;
        int64_t type = 0;  ///< that of the first row
    };

    /// Today's server day, 1 on the opening day.
    static int64_t getServerOpenDays();
    /// Whether the activities run now; worked out afresh from the server's clock.
    static bool isInState();
    static bool isAdvanceType(int64_t type);
    static int64_t rewardIdOf(int64_t type, int64_t id) { return type * openServerAct::REWARD_ID_BASE + id; }

    /// Today's rows of a group; with a day, the rows that start on it; with a row type, only those of it.
    std::vector<OpenServerActRow> getConfigByType(int64_t group, std::optional<int64_t> day = {},
                                                  std::optional<int64_t> rowType = {}) const;
    /// Aligned with `getConfigByType(group, day)`.
    std::vector<ItemList> getRewardList(int64_t group, std::optional<int64_t> day = {}) const;
    /// The class rewards of the role's class, then the eight plain rewards, leaving out the empty ones.
    static ItemList rewardsOf(const OpenServerActRow& row);
    /// The advancement rows that start on that day, or nothing.
    std::optional<AdvanceDay> getAdvanceDataByDayIdx(int64_t day) const;
    /// The boss kind, level and count of today's row of the group; the row must run today.
    BossCondition getBossLevelAndCount(int64_t group, int64_t rowId) const;
    /// The recharge step that the entries of kind 24 have reached next, or nothing past the last row.
    std::optional<RechargeStep> getCfgRewName(const std::vector<OpenServerActEntry>& entries) const;

    /// Today's tabs, in tab order.
    std::vector<int64_t> getIndexToType() const;
    /// The tab of a type, counted from 1; the advancement races share that of kind 2.
    std::optional<int> getIndexByType(int64_t type) const;
    /// The fewest days left of any kind running today; 0 when none does.
    int64_t getActivityOfMinDay() const;

    void initRewardData(const OpenServerActInfo& info);
    /// Applies a claim reply; ignored for a kind without act info.
    void updateRewardData(int64_t rewardId, int32_t status);
    const OpenServerActInfo* getInfoByType(int64_t type) const;
    /// The kind's entries, claimable first, then unmet, then claimed, each by id; nothing without act info.
    std::optional<std::vector<OpenServerActEntry>> getRechargeSortData(int64_t type) const;

    void setNotifyData(const moxproto::m_open_server_act_notify_toc& notice);
    const moxproto::m_open_server_act_notify_toc& getNotifyData() const { return notify_; }

    void setRewardNotice(const moxproto::m_open_server_act_fetch_toc& reply);
    const std::vector<int64_t>& getRewardNotice() const { return rewardNotice_; }
    bool isNoticed(int64_t type) const;
    /// The first, or the last, advancement race among the notices.
    std::optional<int64_t> firstNoticedAdvance() const;
    std::optional<int64_t> lastNoticedAdvance() const;

    /// Counts a visit owed to a tab up (on) or down, never below 0; announces in any case.
    void setIconState(int which, bool on);
    bool getIconNoticeState1() const { return iconState_[0] > 0; }
    bool getIconNoticeState2() const { return iconState_[1] > 0; }
    bool getIconNoticeState() const { return getIconNoticeState1() || getIconNoticeState2(); }

    void setSaleCanBuy(bool canBuy);
    bool getSaleCanBuy() const { return saleCanBuy_; }

    void setMutipleRewardList(const moxproto::m_open_server_act_rebate_toc& reply);
    const std::map<int64_t, moxproto::p_open_server_rebate>& getMutipleRewardList() const { return rebates_; }

    /// The main screen's icon of the activities, or that of the rebate hall, is on.
    static bool isActOpened();
    /// Today's every cumulative-recharge target is reached; also when none runs.
    bool isRechargeTargetAllReach() const;
    /// Within the first week that, else the rebate hall's answer, which that hall gives here; none: not reached.
    bool isRechargeReachTop() const;
    std::function<bool()> rebateHallReachesTop;

    /// The offline hang, which the welfare hall keeps here.
    OffLineHang offLine;
    /// The red dot of the main screen's icon.
    bool isNotice() const { return saleCanBuy_ || getIconNoticeState() || !rewardNotice_.empty(); }

    /// The notices or the counters changed.
    Signal<> rewardNoticeChanged;
    Signal<> rebatesChanged;

private:
    std::map<int64_t, OpenServerActInfo> actInfos_;
    moxproto::m_open_server_act_notify_toc notify_;
    std::vector<int64_t> rewardNotice_;
    std::vector<int64_t> rewardNoticeOld_;
    std::array<int64_t, 2> iconState_ = {2, 2};
    bool saleCanBuy_ = false;
    std::map<int64_t, moxproto::p_open_server_rebate> rebates_;

    void openRewardTipIfNew();
};
