#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

/// What the festival events read alike from their replies.
namespace festival {

/// The runs of decimal digits of a text, in order, as numbers; every other character is skipped, signs too.
std::vector<int64_t> numbersIn(std::string_view text);
/// The first run of digits, or 0.
int64_t firstNumber(std::string_view text);
/// For replies that show only the error table's text of a refusal: a code above 0 whose row has a text shows it;
/// success, a negative code and a code without text show nothing. True for a refusal.
bool showCodeReason(int64_t code);

}  // namespace festival
