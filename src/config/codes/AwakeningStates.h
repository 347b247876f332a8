#pragma once

/// Where a skill's awakening stands (`val` of its entry), which the client and the local server share: its condition
/// unmet, met and waiting, or awakened.
enum AwakeningState { AWAKENING_UNMET = 0, AWAKENING_READY = 1, AWAKENING_DONE = 2 };
