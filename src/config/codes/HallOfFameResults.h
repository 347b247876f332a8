#pragma once

/// The result of a hall-of-fame trial (`status` of its messages), which the client and the local server share: won
/// for the first time or again, and lost for the first time or again.
enum HallOfFameOutcome {
    HALL_OF_FAME_WON_FIRST = 1,
    HALL_OF_FAME_WON = 2,
    HALL_OF_FAME_FAILED = 3,
    HALL_OF_FAME_FAILED_AGAIN = 4,
};
