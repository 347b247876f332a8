#pragma once

#include <string>

namespace config {

/// The publisher channel of the server that the player logged in to; empty before the login answer.
const std::string& agentName();
void setAgentName(std::string name);

}  // namespace config
