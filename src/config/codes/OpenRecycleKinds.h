#pragma once

/// The kinds of the equipment recycle of a new server's first days (`type` of its messages), which the client and the
/// local server share.
namespace openRecycle {

enum Kind { FIRST_DROP = 1, SINGLE = 2, SUIT = 3, BOSS_FIRST_KILL = 4, RECORDS = 5, PERMANENT = 6, ONE_KEY = 7 };

}  // namespace openRecycle
