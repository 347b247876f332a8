#pragma once

#include <string>
#include <string_view>

/// The address, ending in "/".
std::string normalUrl(std::string url);
/// The address without its last path segment, ending in "/". The host stays.
std::string trimPlatform(std::string url);
/// "http://" and the host (with its port, if any) when the host is this machine's loopback, whose traffic never leaves
/// it; "https://" and the host for any other, so that no token or device id crosses a network in the clear.
std::string webOrigin(std::string_view host);
