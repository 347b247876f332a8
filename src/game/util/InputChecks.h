#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What a typed text must be before it is sent: a name, a whole number, a phone number, a code.
namespace InputCheck {

/// Five Chinese characters.
inline constexpr size_t MOST_NAME_BYTES = 15;

/// "<", ">" or a double quote, which no name may hold.
bool hasSpecialCharacters(std::string_view text);

/// The bounds of a name, counted in bytes of its UTF-8 text, and the tip for each; 0 is no bound.
struct NameRules {
    size_t mostBytes = MOST_NAME_BYTES;
    size_t leastBytes = 0;
    std::string specialTip = "角色名字包含特殊字符";
    std::string longTip = "名字长度超过显示，请重新输入";
    std::string shortTip{};
};

/// The tip of each thing wrong with a name once blanks are trimmed from its ends: special characters (or characters
/// that no font draws), then too long, then too short. A name that is empty after trimming has nothing wrong with it:
/// the caller decides.
std::vector<std::string> nameProblems(std::string_view typed, const NameRules& rules = {});
/// Shows every problem as a tip; true when there was none.
bool checkName(std::string_view typed, const NameRules& rules = {});

/// The whole number that a text reads as, blanks around it aside: "12" and "12.0", not "12.5", "" or "abc".
std::optional<int64_t> wholeNumber(std::string_view text);
/// The same, showing "请输入整数" when there is none.
std::optional<int64_t> wholeNumberOrTip(std::string_view text);

/// Exactly eleven digits.
bool isPhoneNumber(std::string_view text);
/// One or more digits, as a code sent by text message.
bool isDigitCode(std::string_view text);
/// What an activation code keeps of a typed text: its ASCII letters and digits in order, case as typed. Blanks,
/// hyphens, other punctuation and every non-ASCII character go.
std::string cleanCode(std::string_view typed);

}  // namespace InputCheck
