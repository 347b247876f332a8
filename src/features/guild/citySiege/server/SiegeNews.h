#pragma once

namespace devserver::siege {

/// The news (of `Server::changed`) by which the siege hands on operation 10, the first castellan's reward after a
/// merge, to the merge events, which keep that reward.
constexpr const char* FIRST_CASTELLAN_CLAIM = "siege.firstCastellan";
constexpr int FIRST_CASTELLAN_OPERATION = 10;

}  // namespace devserver::siege
