#pragma once

/// The thunder event's numbers that the client and the local server share: the lists whose rows are claimed (`type`
/// of a claim), and the cards of its flop.
enum ThunderListType {
    THUNDER_LIST_LOGIN = 1,
    THUNDER_LIST_CONSUME = 2,
    THUNDER_LIST_SHOP = 3,
    THUNDER_LIST_COLLECT = 4,
};

inline constexpr int THUNDER_CARDS = 15;
