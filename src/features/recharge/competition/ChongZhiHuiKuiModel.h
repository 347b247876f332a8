#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "config/codes/ClaimStatus.h"
#include "game/util/Rewards.h"
#include "proto/competition.pb.h"
#include "tables/competition.h"
#include "ui/model/BaseModel.h"

using CompetitionEntry = moxproto::p_competition_entry;
using ShenhuaCondition = moxproto::p_shenhua_condition;

/// The four recharge competitions "暴击来袭", "套装来袭", "战宠竞技" and "蛊咒竞技": each pairs a list of recharge
/// amounts with a comparison of one growth line. The server keeps the states; this keeps its last lists and answers
/// the red dots and the days left.
class ChongZhiHuiKuiModel : public BaseModel, public Singleton<ChongZhiHuiKuiModel> {
public:
    /// The competition events, the `type` of the panel's open request.
    enum CompetitionEvent {
        COMPETITION_EVENT_HAMMER = 1,
        COMPETITION_EVENT_SUIT = 2,
        COMPETITION_EVENT_WARPET = 3,
        COMPETITION_EVENT_GUZHOU = 4,
    };
    /// The `type` of the list messages and of the competition rows.
    enum CompetitionType {
        COMPETITION_TYPE_HAMMER_PAY = 1,
        COMPETITION_TYPE_HAMMER_LEVEL = 3,
        COMPETITION_TYPE_SUIT_PAY = 4,
        COMPETITION_TYPE_SUIT_LEVEL = 7,
        COMPETITION_TYPE_WARGOD_PAY = 8,
        COMPETITION_TYPE_WARGOD_LEVEL = 9,
        COMPETITION_TYPE_GUZHOU_PAY = 10,
        COMPETITION_TYPE_GUZHOU_LEVEL = 11,
    };
    /// The `val` of an entry.
    enum CompetitionRowState { ROW_STATE_CLAIMABLE = 1, ROW_STATE_NOT_REACHED = 2, ROW_STATE_CLAIMED = 3 };
    // The `state` of a divine-suit condition is a claim status (`CLAIM_CLAIMABLE`, `CLAIM_CLAIMED`).

    /// What an event is made of.
    struct EventInfo {
        int64_t event;
        const char* title;
        int64_t iconId;
        int64_t payType;
        int64_t levelType;  ///< whose rows give the event's days; the comparison list but for event 2
        const char* iconKey;
    };
    /// Null for an event that is none of the four.
    static const EventInfo* eventInfo(int64_t event);
    static const std::vector<EventInfo>& events();

    /// The channel's rows of a competition type, by `serialno`; empty for a type without rows.
    static const std::vector<gameconfig::competitionRow>& getChongZhiConfigData(int64_t type);
    /// The row of a recharge type with that `id`, or null.
    static const gameconfig::competitionRow* findRow(int64_t type, int64_t id);
    /// The row's rewards for the role's class, then those for every class.
    static ItemList rewardsOf(const gameconfig::competitionRow& row);

    /// Stores a list by its type: recharge types keep today's amount, the end time and the list, comparison types the
    /// end time and the list; any other type is dropped.
    void setRechargeData(int64_t type, int64_t gold, int64_t endTime, std::vector<CompetitionEntry> list);
    const std::vector<CompetitionEntry>& getRechargeData(int64_t type) const;
    const std::vector<CompetitionEntry>& getRankDatas(int64_t type) const;
    /// 0 until the type's first list: unknown.
    int64_t getEndTime(int64_t type) const;
    int64_t getChargeTodayNum(int64_t type) const;

    void setTaoZhuangData(std::vector<ShenhuaCondition> list);
    const std::vector<ShenhuaCondition>& getTaoZhuangData() const { return taoZhuangData_; }
    /// Marks the first condition of that number claimed.
    void setTaoZhuangState(int64_t condId);
    bool isTaoZhuangNotice() const;

    /// The whole-server reward of the divine-suit event, as the server reports it; 0 until then.
    void setQuanMingState(int64_t status);
    int64_t getQuanMingState() const { return quanMingState_; }

    /// The red count of a tab of the panel: claimable entries, or 1 for the divine-suit tab with something to claim.
    int64_t getShenQiTipNum(int64_t event, int tab) const;
    /// Whether the recharge list of the type, or the comparison list paired with it, has something to claim.
    bool getChongZhiHasReward(int64_t type) const;
    /// Whether the divine-suit recharge list has something to claim; the icon of event 2 glows while it has not.
    bool taoZhuangBiPingHasReward() const;
    /// The days left of the event's rows that run today, the least of them; nothing when none runs.
    std::optional<int64_t> getActivityOfMinDay(int64_t event) const;

    /// After every stored list, the divine-suit list and a divine-suit claim.
    Signal<> recharge_reward;

private:
    /// The recharge types 1, 4, 8 and 10, and the comparison types 3, 9 and 11.
    static bool isPayType(int64_t type);
    static bool isLevelType(int64_t type);

    std::map<int64_t, int64_t> todayChargeNums_;
    std::map<int64_t, std::vector<CompetitionEntry>> chargeDatas_;
    std::map<int64_t, int64_t> endTimes_;
    std::map<int64_t, std::vector<CompetitionEntry>> biPingRankDatas_;
    std::vector<ShenhuaCondition> taoZhuangData_;
    int64_t quanMingState_ = 0;
};
