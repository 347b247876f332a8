#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/jieri2.pb.h"
#include "ui/model/BaseModel.h"

/// The holiday cheer "欢度节日": which of its sub-activities run (the panel's tabs), the last info record of each, and
/// the Nian-beast instance the role is in. It answers the red dots of one sub-activity and of the whole event.
class HolidayCheerModel : public BaseModel, public Singleton<HolidayCheerModel> {
public:
    /// The sub-activities, numbered as the server numbers them.
    enum Sub {
        DOUBLE_GOLD = 1,
        LOGIN_GIFT = 2,
        RARE_TREASURES = 3,
        DAILY_PURCHASE = 4,
        SINGLE_REFILL = 5,
        VALUE_REPLACEMENT = 6,
        FIREWORKS = 7,
        HUNT_NIAN_SHOU = 8,
    };

    /// Today's hunts and the daily limit.
    struct KillTimes {
        int64_t today_kill_times = 0;
        int64_t kill_times_limit = 0;
    };

    void setActiveTags(const moxproto::m_jieri2_all_info_act_toc& reply);
    const std::vector<moxproto::p_jieri2_act>& getActiveTags() const { return activeTagsInfo_; }

    void setDoubleGoldInfo(const moxproto::m_jieri2_info_toc& reply);
    void setLoginGiftInfo(const moxproto::m_jieri2_denglu_info_toc& reply);
    void setRareTreasuresInfo(const moxproto::m_jieri2_treasure_info_toc& reply);
    void setDailyPurchaseInfo(const moxproto::m_jieri2_daily_gift_info_toc& reply);
    void setSingleRefillInfo(const moxproto::m_jieri2_danbi_info_toc& reply);
    void setValueReplacementInfo(const moxproto::m_jieri2_zhihuan_info_toc& reply);
    /// Its exchanges sorted by `sort`.
    void setFireworksCelebrationInfo(const moxproto::m_jieri2_yanhua_info_toc& reply);
    void setHuntNianShouInfo(const moxproto::m_jieri2_nianshou_info_toc& reply);
    void setHuntNianShouFbInfo(const moxproto::m_jieri2_nianshou_fb_enter_toc& reply);

    /// Null until the sub-activity's record has come, and for a record of another id.
    const moxproto::p_jieri2_double_gold* doubleGold(int64_t id) const { return ofId(doubleGoldInfo_, id); }
    const moxproto::p_jieri2_denglu* loginGift(int64_t id) const { return ofId(loginGiftInfo_, id); }
    const moxproto::p_jieri2_treasure* rareTreasures(int64_t id) const { return ofId(rareTreasuresInfo_, id); }
    const moxproto::p_jieri2_daily_gift* dailyPurchase(int64_t id) const { return ofId(dailyPurchaseInfo_, id); }
    const moxproto::p_jieri2_danbi* singleRefill(int64_t id) const { return ofId(singleRefillInfo_, id); }
    const moxproto::p_jieri2_zhihuan* valueReplacement(int64_t id) const { return ofId(valueReplacementInfo_, id); }
    const moxproto::p_jieri2_yanhua* fireworks(int64_t id) const { return ofId(fireworksCelebrationInfo_, id); }
    const moxproto::p_jieri2_nianshou* huntNianShou(int64_t id) const { return ofId(huntNianShouInfo_, id); }

    /// None before a hunt info has come.
    std::optional<KillTimes> getTodayKillTimes() const;
    const moxproto::m_jieri2_nianshou_fb_enter_toc& getHuntNianShouFbInfo() const { return huntNianShouFbInfo_; }

    /// Whether the role can pay one deduction cell: its kind, then an amount, or an item and its count.
    static bool valueReplacementItem(std::string_view cell);
    /// Whether the main bag covers every cost pair of a cell.
    static bool coversCosts(std::string_view cell);
    bool isNotice(int64_t id) const;
    /// Any sub-activity with a red dot.
    bool isNotice() const;

    Signal<> activeTags_update;
    /// Double gold, login gift, daily purchase, single refill, value replacement or fireworks.
    Signal<> HolidayCheerInfo_update;
    /// Rare treasures or the Nian-beast hunt.
    Signal<> HolidayCheerInfo_Request;
    Signal<> HuntNianShouFbInfo_update;

private:
    template <class Record>
    static const Record* ofId(const std::optional<Record>& record, int64_t id) {
        return record && record->id() == id ? &*record : nullptr;
    }
    template <class Record, class Reply>
    bool keepFirst(std::optional<Record>& field, const Reply& reply, Signal<>& news);

    std::vector<moxproto::p_jieri2_act> activeTagsInfo_;
    std::optional<moxproto::p_jieri2_double_gold> doubleGoldInfo_;
    std::optional<moxproto::p_jieri2_denglu> loginGiftInfo_;
    std::optional<moxproto::p_jieri2_treasure> rareTreasuresInfo_;
    std::optional<moxproto::p_jieri2_daily_gift> dailyPurchaseInfo_;
    std::optional<moxproto::p_jieri2_danbi> singleRefillInfo_;
    std::optional<moxproto::p_jieri2_zhihuan> valueReplacementInfo_;
    std::optional<moxproto::p_jieri2_yanhua> fireworksCelebrationInfo_;
    std::optional<moxproto::p_jieri2_nianshou> huntNianShouInfo_;
    moxproto::m_jieri2_nianshou_fb_enter_toc huntNianShouFbInfo_;
};
