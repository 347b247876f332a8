#pragma once

#include <cstdint>

#include "runtime/events/EventArgs.h"

/// A welfare-hall counter of `OpenServerGiftModel` and its new value.
struct RewardCount {
    int index = 0;
    int64_t num = 0;
};
DECLARE_EVENT(REWARD_NUM_ATTR_CHANGE, RewardCount);

/// Asks the server for the check-in state, or signs today in; what they carry is not read.
DECLARE_EVENT(REQUEST_CHECKIN_QUERY);
DECLARE_EVENT(REQUEST_CHECKIN_REQWRD);

/// The check-in state as a reply reports it.
struct SignInState {
    int64_t days = 0;  ///< signed days of the cycle
    bool today_flag = false;

    bool operator==(const SignInState&) const = default;
};
DECLARE_EVENT(UPDATE_CHECKIN_VIEW, SignInState);

struct OnlineRewardRequest {
    enum OpType { QUERY = 1, FETCH = 2 };
    int op_type = QUERY;
    int64_t reward_id = 0;
};
DECLARE_EVENT(REQUEST_ONLINEREWARD, OnlineRewardRequest);

namespace moxproto {
class m_welfare_fetch_toc;
class m_welfare_query_toc;
}  // namespace moxproto

/// A seven-day login reply: `isInit` for the first of the run, `fetchFlag` when a fetch was answered since the last.
struct SevenDayUpdate {
    bool isInit = false;
    const moxproto::m_welfare_query_toc& data;
    bool fetchFlag = false;
};
DECLARE_EVENT(UPDATE_7_DAY_LOGIN_VIEW, const SevenDayUpdate&);
DECLARE_EVENT(UPDATA_GET_BTN_7_DAY_VIEW);
/// A cumulative-login reward was fetched: the reply, for the feature that asked.
DECLARE_EVENT(TOTAL_LOGIN_REWARD_RETURN, const moxproto::m_welfare_fetch_toc&);

/// The offline-experience reply was kept in `OpenServerGiftModel::offlineExp`.
DECLARE_EVENT(UPDATE_OFFLINEEXP_VIEW);

/// A gift of the merged server's shop was bought.
DECLARE_EVENT(HEFU_SUSS_BUY_ITEM);
/// The gift hall's shop answered: the list of the tab just chosen, a purchase, or either.
DECLARE_EVENT(UPDATE_SERVER_GIFT_VIEW);
DECLARE_EVENT(UPDATA_GET_REWARD_BTN_STATE);
DECLARE_EVENT(RECV_M_SHOP_HOOK_SHOP);

/// A reward of a ranking race was claimed.
DECLARE_EVENT(REC_OPEN_SERVER_ACT_FETCH);
