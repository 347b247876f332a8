#pragma once

/// The coded values of the level gifts, which the client and the local server share: what a message is about
/// (`type`: the notice of the next gift, or the gift itself) and, for the gift, whether one waits (`sub_type`).
enum LevelGiftType { LEVEL_GIFT_NOTICE = 1, LEVEL_GIFT_REWARD = 2 };
enum LevelGiftState { LEVEL_GIFT_WAITS = 1, LEVEL_GIFT_NONE_WAITS = 2 };
