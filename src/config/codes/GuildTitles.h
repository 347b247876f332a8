#pragma once

/// The guild posts, from the leader down: a member's `title`, which the client and the local server share.
enum FamilyTitle {
    FAMILY_TITLE_LEADER = 1,
    FAMILY_TITLE_DEPUTY = 2,
    FAMILY_TITLE_ELDER = 3,
    FAMILY_TITLE_ELITE = 4,
    FAMILY_TITLE_MEMBER = 5,
};
