#pragma once

#include <string>

/// The address, ending in "/".
std::string normalUrl(std::string url);
/// The address without its last path segment, ending in "/". The host stays.
std::string trimPlatform(std::string url);
