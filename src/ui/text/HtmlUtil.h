#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Color.h"

/// Writes and reads the markup of `HtmlLabel`. Texts go in unchanged: `escape` whatever a player wrote.
namespace HtmlUtil {

inline constexpr int DEFAULT_SIZE = 22;

/// Makes a text show as it is. Emoticon codes survive, so `createHtmlExpression` may follow.
std::string escape(std::string_view text);
/// What a label would show, without tags and emoticons.
std::string plainText(std::string_view markup);

std::string font(std::string_view text, std::string_view color = "#ffffff", int size = DEFAULT_SIZE);
std::string font(std::string_view text, Color color, int size = DEFAULT_SIZE);
std::string fontGradient(std::string_view text, Color start, Color end, int size = DEFAULT_SIZE);
/// In the colour or gradient of an item grade.
std::string fontOfGrade(std::string_view text, int64_t grade, int size = DEFAULT_SIZE);
std::string font_b(std::string_view text, std::string_view color = "#ffffff", int size = DEFAULT_SIZE);
/// Changes the colour only, so the text keeps its label's size.
std::string colored(std::string_view text, Color color);

struct Run {
    std::string text;
    std::optional<Color> color;
    std::optional<std::string> target;  ///< ignored without a colour
};
std::string fontTable(const std::vector<Run>& runs, int size = DEFAULT_SIZE);

/// A link whose target is "event:" and the body.
std::string link(std::string_view text, std::string_view body = {}, bool underline = false);
/// The target and the content of the first link, or "". Only a target in single quotes that has a colon is found.
std::string getLinkHref(std::string_view markup);
std::string getLinkDesc(std::string_view markup);

std::string convertToHexColorCode(Color color);
/// Reads "#rrggbb" or "0xrrggbb"; missing digits are 0. Nothing for digits that are not hexadecimal.
std::optional<Color> convertToRgbColorCode(std::string_view text);

/// Turns emoticon codes into elements: those written with "&" if there are any, else those with "$".
std::string createHtmlExpression(std::string_view text);
/// Writes "$" codes with "&", as they are sent.
std::string replaceHtmlExpression(std::string_view text);
/// Points the links of a received chat line at the sender's item. A malformed link leaves the line as it is.
std::string createHtmlChatItem(std::string_view markup, int64_t senderRoleId);

}  // namespace HtmlUtil
