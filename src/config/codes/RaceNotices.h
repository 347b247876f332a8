#pragma once

/// What a notice of the races tells (`type` of their notices), which the client and the local server share: that the
/// role qualified for the final, the final's result, and that another contestant has come near in the secret realm.
/// Any other type is the result of the preliminaries.
enum RaceNotice { RACE_NOTICE_QUALIFIED = 2, RACE_NOTICE_FINAL = 3, RACE_NOTICE_ENEMY = 10 };
