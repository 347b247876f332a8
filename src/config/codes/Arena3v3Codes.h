#pragma once

/// The coded values of the 3v3 arena, which the client and the local server share: how a team was formed (`team_type`:
/// one role matched with strangers, or a team of several that others may join), and a fight's result.
enum Arena3v3Mode { ARENA3V3_SOLO = 1, ARENA3V3_SEVERAL = 4 };
enum Arena3v3Result { ARENA3V3_RESULT_LOST = 0, ARENA3V3_RESULT_DRAW = 1, ARENA3V3_RESULT_WON = 2 };
/// The members of a full team.
constexpr int ARENA3V3_TEAM_SIZE = 3;
