#pragma once

/// What a request of the festival's prayer asks (`type` of its message), which the client and the local server share:
/// a prayer, ten prayers, or the reward of the prayers' progress.
enum PrayerOperation { PRAY_ONCE = 1, PRAY_TEN = 2, PRAYER_CLAIM = 3 };
