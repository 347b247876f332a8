#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "config/codes/ThunderKinds.h"
#include "proto/thunder.pb.h"
#include "ui/model/BaseModel.h"

/// The state of a row; a flash-sale row is on sale (0) or bought (2).
enum ThunderRewardState { THUNDER_REWARD_CLAIMABLE = 0, THUNDER_REWARD_NOT_REACHED = 1, THUNDER_REWARD_CLAIMED = 2 };

/// Row id to state, for one list.
using ThunderStates = std::map<int64_t, ThunderRewardState>;

/// The server's event record, its lists of claimed ids turned into the states of every row.
struct ThunderInfo {
    std::optional<int64_t> act_id;
    int64_t start_time = 0;
    int64_t end_time = 0;
    int64_t login_days = 0;
    int64_t consume_num = 0;
    int64_t collect_num = 0;
    ThunderStates login_fetch_list, consume_fetch_list, shop_fetch_list, collect_fetch_list;
};

/// The thunder event "雷霆降世": the event record with the state of each reward row, the card flop's record, the act
/// that runs, and whether anything waits to be claimed.
class RizAvoJiangShiModel : public BaseModel, public Singleton<RizAvoJiangShiModel> {
public:
    void setThunderInfo(const moxproto::m_thunder_info_toc& record);
    /// Marks the row claimed; a claim before any record, or of a list that is not one of the four, changes nothing.
    void changeThunderInfo(const moxproto::m_thunder_fetch_toc& reply);
    const ThunderInfo& getThunderInfo() const { return m_tThunder_info; }
    /// The states of one list; empty for a type that is none of the four.
    const ThunderStates& statesOf(int64_t type) const;
    ThunderRewardState stateOf(int64_t type, int64_t id) const;

    bool isNoticeByType(int64_t type) const;
    bool isNotice() const;

    /// 1 until a record names another.
    int64_t getActId() const { return m_tThunder_info.act_id.value_or(1); }
    /// The act's main-screen picture name.
    std::string getOpenIcon() const;

    void setCardInfo(const moxproto::m_thunder_card_info_toc& record);
    void changeCardInfo(const moxproto::m_thunder_card_open_toc& reply);
    void setCardStart();
    /// The record is left as it is: the flop asks for a fresh one.
    void setCardReset();
    const moxproto::m_thunder_card_info_toc& getCardInfo() const { return m_tCardInfo; }

    /// Announcements, in the order the replies come.
    Signal<> thunder_info_change;
    /// After a record, and when the event's window leaves the screen: the icon's badge is to be asked again.
    Signal<> notice_change;
    Signal<const moxproto::m_thunder_fetch_toc&> fetch_change;
    Signal<> card_info_change, card_open_change, card_start_change, card_reset_change;

private:
    ThunderStates* mutableStates(int64_t type);

    ThunderInfo m_tThunder_info;
    bool hasInfo_ = false;
    moxproto::m_thunder_card_info_toc m_tCardInfo;
};
