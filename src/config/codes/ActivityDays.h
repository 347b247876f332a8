#pragma once

#include <cstdint>

/// How many days some activities last or look back over, and which of them a row is for, which the client and the
/// local server share.

/// The seven-day login: a reward pack for each of its days.
inline constexpr int SEVEN_LOGIN_DAYS = 7;
/// Retrieval: what was missed may be bought back for each day of the past week.
inline constexpr int FIND_BACK_DAYS = 7;
/// The cumulative recharge: the day of a tier's row that stands for all of its days.
inline constexpr int64_t ACCPAY_ALL_DAYS = 0;
