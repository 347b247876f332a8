#pragma once

namespace devserver::siege {

/// The operation of the first castellan's reward after a merge, which the siege hands on to the merge events by the
/// news `News::FirstCastellanClaim`.
constexpr int FIRST_CASTELLAN_OPERATION = 10;

}  // namespace devserver::siege
