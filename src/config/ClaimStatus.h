#pragma once

/// A reward's status as most messages that offer one give it: not earned yet, waiting to be claimed, or claimed.
/// The client and the local server share it.
enum ClaimStatus { CLAIM_UNMET = 0, CLAIM_CLAIMABLE = 1, CLAIM_CLAIMED = 2 };
