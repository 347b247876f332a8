#pragma once

#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Player.h"

namespace devserver {

/// Sends an empty reply of that kind with the error code.
template <class Reply>
void refuse(Player& player, int code) {
    Reply reply;
    reply.set_err_code(code);
    player.send(reply);
}

}  // namespace devserver
