/*
 * Pulls whole numbers out of server text and passes refusal codes on to the notices.
 */
#include "features/festival/cheer/ServerCells.h"

#include "base/Text.h"
#include "ui/notices/CodeReason.h"
#include "ui/notices/Tips.h"

namespace festival {

std::vector<int64_t> numbersIn(std::string_view text) {
    constexpr char DIGITS[] = "0123456789";
    std::vector<int64_t> numbers;
    for (size_t begin = text.find_first_of(DIGITS); begin != text.npos;) {
        const size_t end = text.find_first_not_of(DIGITS, begin);
        // A run that toInt cannot turn into a number still goes in as 0, so the numbers after it
        // keep their positions. "12-a34" gives 12 and 34.
        numbers.push_back(text::toInt(text.substr(begin, end - begin)).value_or(0));
        begin = text.find_first_of(DIGITS, end);
    }
    return numbers;
}

int64_t firstNumber(std::string_view text) {
    const auto numbers = numbersIn(text);
    return numbers.empty() ? 0 : numbers.front();
}

bool showCodeReason(int64_t code) {
    if (code <= 0) return false;
    ui::showCodeReason(code);
    return true;
}

}  // namespace festival
