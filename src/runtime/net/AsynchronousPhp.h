#pragma once

#include <functional>
#include <string>

class Owner;

namespace AsynchronousPhp {

/// Fetches `url` in the background. Unless `owner` has ended by then, `callback` gets the body or, on failure,
/// "error:" and the reason.
void startasynchronousphp(Owner& owner, const std::string& url, std::function<void(const std::string&)> callback);

}  // namespace AsynchronousPhp
