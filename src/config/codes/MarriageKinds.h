#pragma once

#include <cstdint>

/// The coded values of a marriage, which the client and the local server share: a role's status, how a proposal is
/// made and answered (`op` of its messages), the steps of asking for the wedding, and a child's figure.
enum MarriageStatus { MARRIAGE_STATUS_SINGLE = 0, MARRIAGE_STATUS_ENGAGED = 1, MARRIAGE_STATUS_MARRIED = 2 };
enum ProposeKind { PROPOSE_KIND_LOW_KEY = 1, PROPOSE_KIND_PUBLIC = 2 };
enum ProposalAnswer { PROPOSAL_ANSWER_ACCEPT = 1, PROPOSAL_ANSWER_REFUSE = 2 };
enum WeddingOp { WEDDING_OP_ASK = 1, WEDDING_OP_AGREE = 2, WEDDING_OP_REFUSE = 3 };

/// A child stands as a figure of the player kind in this skin, in what it wears at these places, or else in the
/// default clothes.
inline constexpr int64_t CHILD_FIGURE_SKIN = 10000, CHILD_DEFAULT_CLOTHES = 20051100;
inline constexpr int CHILD_WEAPON_POSITION = 901, CHILD_CLOTHES_POSITION = 902;
