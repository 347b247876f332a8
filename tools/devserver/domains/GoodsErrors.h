#pragma once

#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Player.h"

namespace devserver {

/// Sends an empty reply of that kind with the error code, in its `err_code` or, where it has none, its `error_code`.
template <class Reply>
void refuse(Player& player, int code) {
    Reply reply;
    if constexpr (requires { reply.set_err_code(code); })
        reply.set_err_code(code);
    else
        reply.set_error_code(code);
    player.send(reply);
}

}  // namespace devserver
