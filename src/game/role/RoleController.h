#pragma once

#include <cstdint>

#include "runtime/Controller.h"

/// Keeps RoleModel current, and sends the requests that concern the role itself.
class RoleController : public Controller<RoleController> {
public:
    void init();

    static void sendMountDown();
    /// TITLE_INFO_BACK follows the answer.
    static void sendGetRoleAllTitle();
    /// Has life and mana restored, for a fee.
    /// Shows a part of the appearance, or hides it with 0.
};
