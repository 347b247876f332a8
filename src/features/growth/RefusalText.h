#pragma once

#include <cstdint>
#include <string>

namespace growth {

/// Shows a refusal of a growth step: its reason, else the error table's text of its code; nothing for a code
/// without a text, as the growth lines' replies carry codes the table may not know yet.
void showRefusalText(int64_t code, const std::string& reason = {});

}  // namespace growth
