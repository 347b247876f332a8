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
    static void m_role2_npc_recure_tos();
    /// Shows a part of the appearance, or hides it with 0.
    static void m_skin_set_tos(int kind, int64_t value);
    static void m_jinjie_skill_info_tos();
};
