#pragma once

/// What a request of the city siege asks (`op_type` of its message), which the client and the local server share:
/// to sign the guild up, or the reward.
enum SiegeOperation { SIEGE_APPLY = 1, SIEGE_FETCH_REWARD = 2 };
