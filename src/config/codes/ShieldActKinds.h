#pragma once

/// The sub-events of the dragon-shield event (`type` of its menu and red dots), which the client and the local server
/// share.
enum ShieldMenuKind {
    SHIELD_MENU_JINGJI = 1,
    SHIELD_MENU_LOGIN = 2,
    SHIELD_MENU_LIAN_PAY = 3,
    SHIELD_MENU_DIAL = 4,
    SHIELD_MENU_SHOP = 5,
    SHIELD_MENU_ACC_PAY = 6,
};
