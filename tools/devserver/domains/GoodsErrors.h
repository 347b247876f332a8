#pragma once

#include <string>

#include "base/Text.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Player.h"
#include "proto/system.pb.h"
#include "tables/errorCode.h"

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

/// Tells the role of a refusal whose reply carries no code of its own, by the system's notice, which the client shows
/// in words: the words of the code's reason, before any link that the client would draw from its markup, with the
/// item that a reason leaves open named as the client names it ("材料数量不足").
inline void refuseByNotice(Player& player, int code) {
    moxproto::m_system_error_toc notice;
    notice.set_error_no(code);
    if (const auto row = gameconfig::errorCode().find(code)) {
        const std::string reason = row->codeReason();
        notice.set_error_info(text::replaceAll(reason.substr(0, reason.find('<')), "|item|", "材料"));
    }
    player.send(notice);
}

}  // namespace devserver
