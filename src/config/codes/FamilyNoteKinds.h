#pragma once

/// The kinds of the entries of a guild's event log (`p_family_log.type`), which the local server writes and the
/// client reads. Each kind has its own numbers in `args`; 6 and 12 to 19 are none.
enum FamilyNoteKind {
    FAMILY_NOTE_JOINED = 1,
    FAMILY_NOTE_LEFT = 2,
    FAMILY_NOTE_EXPELLED = 3,
    FAMILY_NOTE_APPOINTED = 4,
    FAMILY_NOTE_DONATED = 5,
    FAMILY_NOTE_ITEM_DONATED = 7,
    FAMILY_NOTE_ITEM_EXCHANGED = 8,
    FAMILY_NOTE_ITEM_DESTROYED = 9,
    FAMILY_NOTE_CONTRIBUTION_EXCHANGED = 10,
    FAMILY_NOTE_SHOP_BOUGHT = 11,
    FAMILY_NOTE_RED_PACKET_SENT = 20,
    FAMILY_NOTE_RED_PACKET_TAKEN = 21,
};
