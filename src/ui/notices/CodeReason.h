#pragma once

#include <cstdint>
#include <string>

namespace ui {

/// Shows the error table's text of `code` as a tip, as the design writes it (its links and colours kept). A code that
/// the table lacks, or whose text is empty, shows nothing: replies carry codes newer than the table, and the features
/// that use this tell such a refusal by nothing. Returns whether a text was shown.
bool showCodeReason(std::int64_t code);

/// An error table's text as a player reads it. A reply names no item, so the item placeholder of a text such as
/// "|item|数量不足" is read as the materials that the request lacked; other placeholders stay as written.
std::string readableErrorText(const std::string& text);

}  // namespace ui
