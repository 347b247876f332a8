#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "runtime/Hook.h"

/// A member of the own guild, as cross-server play asks the guild for them.
struct GuildMemberRecord {
    int64_t role_id = 0;
    std::string role_name;
    int64_t role_level = 0;
    int64_t category = 1;
    bool online = false;
};

/// Where other features take part in cross-server play; they fill these in their `init`.
struct CrossServerHooks : HooksOf<CrossServerHooks> {
    /// Asks the server for the own guild; `guildMembersCame` follows its reply.
    HOOK(m_family_self_tos, void());
    /// The members of the own guild, as last told.
    HOOK(getGuildMembers, std::vector<GuildMemberRecord>());
    Signal<> guildMembersCame;
};

inline CrossServerHooks& crossServerHooks() {
    return CrossServerHooks::getInstance();
}
