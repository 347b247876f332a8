#pragma once

#include <string>

#include "base/Singleton.h"

inline constexpr char ONE_LINK_GATE_TEXT[] = "请阅读并同意《游戏使用许可及服务协议》";

/// What every login screen of one run shares.
struct LoginRun : Singleton<LoginRun> {
    /// The agreement gate of the login button, and what that button says while it is closed.
    bool isAgreed = true;
    std::string gateText = ONE_LINK_GATE_TEXT;
    /// From then on a login screen is a returning one, which skips the publisher's login and the notices.
    bool hasLeftLoginView = false;
};
