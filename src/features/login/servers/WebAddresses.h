#pragma once

#include <string>
#include <string_view>

/// The addresses of the web services that the login asks.
namespace login {

std::string serverListAddress();
std::string noticeAddress();
/// For the `ip` field of a server's entry.
std::string championAddress(const std::string& serverAddress);
std::string upgradeCheckAddress();
/// `version` must have been checked: it becomes part of the path.
std::string installerAddress(const std::string& version);

/// Whether a service's answer stands for a failed request.
inline bool isFailure(std::string_view answer) {
    return answer.starts_with("error");
}

}  // namespace login
