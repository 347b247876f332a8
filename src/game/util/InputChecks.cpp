/*
 * Checks typed text and, in the variants that show tips, tells the player what is wrong. Names
 * pass through nameProblems, which gathers every problem, and checkName, which displays them;
 * numbers pass through wholeNumber, while codes are tested or filtered. Nothing is stored.
 */
#include "game/util/InputChecks.h"

#include <cmath>

#include "base/Text.h"
#include "engine/text/TextLayout.h"
#include "ui/notices/Tips.h"

namespace InputCheck {

namespace {

bool isAsciiLetterOrDigit(char c) {
    // Plain ranges keep the test independent of the locale and well defined for negative char
    // values.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool hasSpecialCharacters(std::string_view text) {
    return text.find_first_of("<>\"") != std::string_view::npos;
}

std::vector<std::string> nameProblems(std::string_view typed, const NameRules& rules) {
    const std::string_view name = text::trim(typed);
    std::vector<std::string> problems;
    if (name.empty()) return problems;
    // A character that no font draws would stand as a box over the role, in chat and everywhere else, for good.
    if (hasSpecialCharacters(name) || !font::canDraw(name)) problems.push_back(rules.specialTip);
    // Lengths are those of the trimmed name, so blanks at the ends never make it too long.
    if (rules.mostBytes > 0 && name.size() > rules.mostBytes) problems.push_back(rules.longTip);
    if (name.size() < rules.leastBytes) problems.push_back(rules.shortTip);
    return problems;
}

bool checkName(std::string_view typed, const NameRules& rules) {
    const auto problems = nameProblems(typed, rules);
    for (const std::string& tip : problems) ui::showTip(HtmlUtil::escape(tip));
    // Also true for a blank name, and the caller still holds the untrimmed text.
    return problems.empty();
}

std::optional<int64_t> wholeNumber(std::string_view text) {
    // Integers are tried first because a double cannot hold every value above 2^53 exactly.
    if (const auto whole = text::toInt(text)) return whole;
    const auto real = text::toReal(text);
    // NaN fails the floor comparison; infinity passes it but is stopped by the 2^63 bound, beyond
    // which the cast would be undefined.
    if (!real || *real != std::floor(*real) || std::abs(*real) >= 0x1p63) return std::nullopt;
    return static_cast<int64_t>(*real);
}

std::optional<int64_t> wholeNumberOrTip(std::string_view text) {
    const auto number = wholeNumber(text);
    if (!number) ui::showTip("请输入整数");
    return number;
}

bool isPhoneNumber(std::string_view text) {
    constexpr size_t PHONE_DIGITS = 11;
    return text.size() == PHONE_DIGITS && text::isDigits(text);
}

bool isDigitCode(std::string_view text) {
    return text::isDigits(text);
}

std::string cleanCode(std::string_view typed) {
    std::string code;
    for (const char c : typed) {
        // Every byte of a multi-byte UTF-8 character fails the test, so such characters vanish
        // whole: "AB-12 cd" becomes "AB12cd".
        if (isAsciiLetterOrDigit(c)) code += c;
    }
    return code;
}

}  // namespace InputCheck
