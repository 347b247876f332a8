#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "base/Color.h"
#include "base/Singleton.h"
#include "config/derived/ServerOpening.h"
#include "game/util/Rewards.h"
#include "proto/offline.pb.h"
#include "proto/org_activity.pb.h"
#include "proto/shop_hook.pb.h"
#include "proto/welfare.pb.h"
#include "tables/welfare.h"
#include "ui/model/BaseModel.h"

/// The welfare hall's counters of rewards that wait, which light its tabs and its main-screen icon, and the seven-day
/// login record. Each welfare feature writes its own counter.
class OpenServerGiftModel : public BaseModel, public Singleton<OpenServerGiftModel> {
public:
    enum Counter { SEVENDAY_LOGIN = 1, EVERY_DAY_SIGIN, ON_LINE_REWARD, FIND_BACK_RES, ALL_PEOPLE_WELFARE };
    /// Slots 6 and 7 exist, and nothing writes them.
    static constexpr int SLOTS = 7;
    /// All-people welfare counts from this role level on.
    static constexpr int64_t ALL_PEOPLE_WELFARE_LEVEL = 80;
    static constexpr int SEVEN_DAY_WELFARE = 3;
    /// The cumulative-login reward: its fetch is told by event to whoever sent it.
    static constexpr int TOTAL_LOGIN_WELFARE = 9;

    /// Counter and new value, after each write.
    Signal<int, int64_t> counterChanged;
    /// The last seven-day reply, announced on each.
    Field<std::optional<moxproto::m_welfare_query_toc>> sevenDay;
    /// The seven-day login rewards can be fetched from this level on.
    int64_t openLevel = 79;

    /// 0 when it is unset or no counter.
    int64_t getRewardNumByType(int counter) const;
    void setRewardNumByType(int counter, int64_t value);
    /// Adds a delta, which may be negative, to a counter that exists; announces the change in any case.
    void setRewardNumByType2(int counter, int64_t delta);
    /// The main screen's rule for the welfare-hall icon.
    bool isHaveReardNumInRewardHall() const;

    void set7DayServerData(const moxproto::m_welfare_query_toc& reply);
    bool isHaveSevenDayLoginRward() const;
    /// The seven days' rows of the welfare table, day 1 first.
    static std::vector<gameconfig::welfareRow> get7DayConfig();
    static std::optional<gameconfig::welfareRow> get7DayConfig(int day);

    /// The last all-people welfare reply.
    Field<std::optional<moxproto::m_org_activity_info_toc>> quanminfuli;
    void updateQuanMiFuLi(const moxproto::m_org_activity_info_toc& reply) { quanminfuli.set(reply); }
    const std::optional<moxproto::m_org_activity_info_toc>& getQuanMiFuLi() const { return *quanminfuli; }
    /// The last offline-experience reply, kept whole (it is taken without an error test).
    Field<std::optional<moxproto::m_offline_exp_op_toc>> offlineExp;
    /// Keeps the reply and announces it with UPDATE_OFFLINEEXP_VIEW.
    void updateOffLineExp(const moxproto::m_offline_exp_op_toc& reply);

    /// Whether the server-opening activity of a type has a reward to fetch, as the server last listed them.
    static bool isHaveReardCanFetch(int64_t type);

    /// A row of a ranking race: the three places first, then the targets.
    struct RaceRow {
        std::string name;
        std::string limitDesc;  ///< of the first place: what a place needs
        ItemList rewards;
        int64_t maxFetchNum = 0;  ///< of a target: the places offered, 0 for no limit
        int64_t receiveNum = 0;   ///< of a target: the places counted as given
        int64_t id = 0;           ///< of a target: the id of its entry in the server's reply
    };
    /// The rows of the race of a type.
    static std::vector<RaceRow> getPassionServiceConfig(int64_t type);

    /// Until a king-city owner's reward has been taken in this run.
    bool canFetchKingReward = true;
    /// The items of the king-city owner's suit for a class (1 to 3): of the player's own class column, those that
    /// the suit's class may wear. The merged server's event has suits of its own.
    static std::vector<int64_t> getWangChengZhengBaoConfig(int suitClass, bool mergedServer);

    // The gift hall.
    struct GiftDesc {
        std::vector<Color> colors;
        std::vector<std::string> texts;
    };
    struct Gift {
        gameconfig::openServerGiftVORow row;
        GiftDesc desc;
    };
    static constexpr int GIFT_TYPES = 5;
    /// The gifts of a type (1 to 5), in table order; none for another type.
    const std::vector<Gift>& getGiftByType(int giftType);
    bool getHaveType(int giftType) { return !getGiftByType(giftType).empty(); }
    /// How many of the gift types 1 to 4 have gifts.
    int getDefaultIndex();
    /// The last shop reply of each group.
    std::map<int, moxproto::m_shop_hook_shop_toc> shopHookData;
    void setShopHookData(const moxproto::m_shop_hook_shop_toc& reply) { shopHookData[reply.group()] = reply; }
    /// Whether the gift at that position (from 1) of the group was taken: its stock is 0.
    bool getIsGetFlag(int group, int position) const;
    /// The gift type of the selected tab.
    int giftType = 1;
    /// A purchase was confirmed and its answer is awaited.
    bool buyFlag = false;
    /// A tab was selected and its list is awaited.
    bool checkBoxFlag = true;

    /// Of a rich text's coloured spans: their colours, and their texts, the first with a number cut down to it.
    static GiftDesc parseGiftDesc(std::string_view desc);
    /// 2019年03月07日, of the server's calendar: the dates it gives are those of the server's events.
    static std::string formatYearMonthDay(int64_t time);
    /// 1天2时3分4秒; the days and hours only when there are some.
    static std::string secondFormatTime(int64_t seconds);

private:
    std::array<int64_t, SLOTS + 1> counters_{};
    std::optional<std::array<std::vector<Gift>, GIFT_TYPES + 1>> gifts_;
};
