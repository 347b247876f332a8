#pragma once

#include <cstdint>
#include <functional>

#include "game/role/RoleModel.h"
#include "runtime/state/DataGlobal.h"

/// The guild of the guild tests' role.
inline constexpr int64_t TEST_GUILD = 900;

/// Makes the client's role, `roleId`, a member of guild 900 in its own record; `more` changes the rest of that record
/// in the same change. The guild's record comes by its message, as the server would send it.
inline void joinTestGuild(int64_t roleId = 1, const std::function<void(moxproto::p_role_detail&)>& more = {}) {
    dataGlobal().myId = roleId;
    RoleModel::getInstance().setModel([&](moxproto::p_role_detail& role) {
        role.mutable_base()->set_family_id(TEST_GUILD);
        if (more) more(role);
    });
}
