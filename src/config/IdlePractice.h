#pragma once

#include <cstdint>

/// The terms of idle practice in the main city, as its table `guaji` gives them, for the client's count and the
/// local server's alike.
namespace idlePractice {

/// A step of stored experience comes with every sixth second of practice.
inline constexpr int64_t STEP_SECONDS = 6;
/// The kinds of claim of the stored experience: as it is, or twice or three times over for diamonds.
enum Claim { CLAIM_FREE = 0, CLAIM_DOUBLE = 1, CLAIM_TRIPLE = 2 };

/// A role practises from this level on.
inline constexpr int LEAST_LEVEL = 30;

/// The seconds of practice a day that a VIP level allows: the table's column of that level, else of the highest
/// level below it that has one; 0 where none has.
int64_t allowance(int vipLevel);
/// The most experience that the storage holds; 0 without a row.
int64_t maxExp();
/// The price units of a multiple claim of so much experience: the table's experience a unit, a part counting whole.
int64_t priceUnits(int64_t exp);
/// Whether practice counts on the map.
bool countsOn(int64_t mapId);

}  // namespace idlePractice
