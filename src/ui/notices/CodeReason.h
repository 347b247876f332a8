#pragma once

#include <cstdint>

namespace ui {

/// Shows the error table's text of `code` as a tip, as the design writes it (its links and colours kept). A code that
/// the table lacks, or whose text is empty, shows nothing: replies carry codes newer than the table, and the features
/// that use this tell such a refusal by nothing. Returns whether a text was shown.
bool showCodeReason(std::int64_t code);

}  // namespace ui
