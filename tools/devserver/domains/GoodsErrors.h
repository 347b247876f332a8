#pragma once

#include <string>

#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Player.h"

namespace devserver {

/// Sends an empty reply of that kind with the error code, in its `err_code` or, where it has none, its `error_code`,
/// and the reason, which the client shows in place of the code's text, where the reply has one.
template <class Reply>
void refuse(Player& player, int code, const std::string& reason = {}) {
    Reply reply;
    if constexpr (requires { reply.set_err_code(code); })
        reply.set_err_code(code);
    else
        reply.set_error_code(code);
    if constexpr (requires { reply.set_reason(reason); }) reply.set_reason(reason);
    player.send(reply);
}

}  // namespace devserver
