#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Secrets by name, kept apart from the settings in files that only their owner can read. A phone port puts its
/// system's key store here.
namespace Credentials {

std::optional<std::string> find(std::string_view name);
bool store(std::string_view name, std::string_view secret);

}  // namespace Credentials
