#pragma once

/// The coded values of the 1v1 arena, which the client and the local server share: its stages (`stage` of its
/// state: the preliminaries, the knock-out rounds from 11 to the final at 15, and the end), what a notice tells,
/// which ranking is asked for, and a duel's result.
enum OneVsOneStage { ARENA1V1_PRELIMINARY = 1, ARENA1V1_FIRST_KNOCKOUT = 11, ARENA1V1_FINAL = 15, ARENA1V1_OVER = 100 };
enum Arena1v1Notice { ARENA1V1_NOTIFY_FIGHT = 2, ARENA1V1_NOTIFY_WAIT = 3 };
enum Arena1v1Ranking { ARENA1V1_RANK_WHOLE = 1, ARENA1V1_RANK_OWN = 2 };
enum Arena1v1Result { ARENA1V1_RESULT_WON = 1, ARENA1V1_RESULT_LOST = 2, ARENA1V1_RESULT_BYE = 3 };
