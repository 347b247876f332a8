#pragma once

/// The coded values of a marriage, which the client and the local server share: a role's status, how a proposal is
/// made and answered (`op` of its messages), and the steps of asking for the wedding.
enum MarriageStatus { MARRIAGE_STATUS_SINGLE = 0, MARRIAGE_STATUS_ENGAGED = 1, MARRIAGE_STATUS_MARRIED = 2 };
enum ProposeKind { PROPOSE_KIND_LOW_KEY = 1, PROPOSE_KIND_PUBLIC = 2 };
enum ProposalAnswer { PROPOSAL_ANSWER_ACCEPT = 1, PROPOSAL_ANSWER_REFUSE = 2 };
enum WeddingOp { WEDDING_OP_ASK = 1, WEDDING_OP_AGREE = 2, WEDDING_OP_REFUSE = 3 };
