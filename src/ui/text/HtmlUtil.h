#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "base/Color.h"

class Markup;

namespace HtmlUtil {
Markup escape(std::string_view text);
Markup fromDesign(std::string_view markup);
Markup fromServer(std::string_view markup);
}  // namespace HtmlUtil

/// Rich text for `HtmlLabel`, tips, toasts, alerts and banners, which take nothing else. A string literal of the code
/// is markup as it stands; any other text becomes markup only through `HtmlUtil`: its writers escape the plain texts
/// put into them, and `fromDesign` and `fromServer` name the texts that are markup on purpose.
class Markup {
public:
    Markup() = default;
    template <size_t N>
    Markup(const char (&literal)[N]) : text_(literal) {}
    // No string becomes markup by itself: `HtmlUtil::escape` it, or say where it comes from.

    const std::string& str() const { return text_; }
    bool empty() const { return text_.empty(); }

    Markup& operator+=(const Markup& more) {
        text_ += more.text_;
        return *this;
    }
    friend Markup operator+(Markup first, const Markup& second) { return first += second; }
    friend bool operator==(const Markup&, const Markup&) = default;

private:
    static Markup trusted(std::string_view text) {
        Markup markup;
        markup.text_ = text;
        return markup;
    }
    friend Markup HtmlUtil::escape(std::string_view text);
    friend Markup HtmlUtil::fromDesign(std::string_view markup);
    friend Markup HtmlUtil::fromServer(std::string_view markup);

    std::string text_;
};

/// Writes and reads the markup of `HtmlLabel`.
namespace HtmlUtil {

inline constexpr int DEFAULT_SIZE = 22;

/// What a writer puts inside its tags: markup as it is, a string literal of the code as markup, a number, and any other
/// text escaped so that it shows as it is.
class Content {
public:
    Content(Markup markup) : markup_(std::move(markup)) {}
    template <size_t N>
    Content(const char (&literal)[N]) : markup_(literal) {}
    Content(std::string_view plain) : markup_(escape(plain)) {}
    Content(const std::string& plain) : markup_(escape(plain)) {}
    template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>) Content(T number)
        : markup_(escape(std::to_string(number))) {}
    Content(double number);

    const Markup& markup() const { return markup_; }
    const std::string& str() const { return markup_.str(); }

private:
    Markup markup_;
};

/// Makes a text show as it is. Emoticon codes survive, so `createHtmlExpression` may follow.
Markup escape(std::string_view text);
/// A text of the design data (tables, layouts) that is rich text by design.
Markup fromDesign(std::string_view markup);
/// A text that the server writes as rich text on purpose, such as a system notice or broadcast. Never a text in which
/// a player's words arrive as they were typed.
Markup fromServer(std::string_view markup);

/// What a label would show, without tags and emoticons.
std::string plainText(std::string_view markup);
inline std::string plainText(const Markup& markup) {
    return plainText(markup.str());
}

Markup lineBreak();
/// The pieces one under the other.
Markup lines(std::initializer_list<Content> pieces);
Markup lines(const std::vector<Markup>& pieces);
/// The pieces one after the other, escaped as `Content` says.
Markup join(std::initializer_list<Content> pieces);
template <class T>
concept FormatArgument =
    std::is_arithmetic_v<T> || std::same_as<T, Markup> || std::convertible_to<const T&, std::string_view>;

/// A value of `format` as it goes into the pattern.
template <FormatArgument T>
auto formatted(const T& value) {
    if constexpr (std::same_as<T, Markup>) {
        return std::string_view(value.str());
    } else if constexpr (std::is_arithmetic_v<T>) {
        return value;
    } else {
        return std::string(escape(value).str());
    }
}

/// `fmt::format` of a pattern of the code. Markup and numbers go in as they are, texts escaped.
template <FormatArgument... Values>
Markup format(fmt::format_string<decltype(formatted(std::declval<const Values&>()))...> pattern,
              const Values&... values) {
    return fromDesign(fmt::format(pattern, formatted(values)...));
}
/// Fills the %s, %d, %.1f… of `pattern`, as `text::fill` does, with each value escaped unless it is markup.
Markup fill(const Markup& pattern, std::initializer_list<Content> values);
/// Replaces each `marker` of `pattern`, such as "#username#", by `value`.
Markup replaceAll(const Markup& pattern, std::string_view marker, const Content& value);

Markup font(const Content& text, std::string_view color = "#ffffff", int size = DEFAULT_SIZE);
Markup font(const Content& text, Color color, int size = DEFAULT_SIZE);
Markup fontGradient(const Content& text, Color start, Color end, int size = DEFAULT_SIZE);
/// In the colour or gradient of an item grade.
Markup fontOfGrade(const Content& text, int64_t grade, int size = DEFAULT_SIZE);
Markup font_b(const Content& text, std::string_view color = "#ffffff", int size = DEFAULT_SIZE);
/// Changes the colour only, so the text keeps its label's size.
Markup colored(const Content& text, Color color);
Markup bold(const Content& text);
Markup underline(const Content& text);

struct Run {
    Content text;
    std::optional<Color> color;
    std::optional<std::string> target;  ///< ignored without a colour
};
Markup fontTable(const std::vector<Run>& runs, int size = DEFAULT_SIZE);

/// A link whose target is "event:" and the body.
Markup link(const Content& text, std::string_view body = {}, bool underline = false);
/// The target and the content of the first link, or "". Only a target in single quotes that has a colon is found.
std::string getLinkHref(std::string_view markup);
std::string getLinkDesc(std::string_view markup);

std::string convertToHexColorCode(Color color);
/// Reads "#rrggbb" or "0xrrggbb"; missing digits are 0. Nothing for digits that are not hexadecimal.
std::optional<Color> convertToRgbColorCode(std::string_view text);

/// Turns emoticon codes into elements: those written with "&" if there are any, else those with "$".
Markup createHtmlExpression(const Markup& text);
/// Writes "$" codes with "&", as they are sent.
std::string replaceHtmlExpression(std::string_view text);
/// Points the links of a received chat line at the sender's item. A malformed link leaves the line as it is. The
/// result is still the sender's text: the chat takes only the link's opening tag from it (`chatItemLink`).
std::string createHtmlChatItem(std::string_view markup, int64_t senderRoleId);
/// The link to an item shown in chat, as `createHtmlChatItem` writes it.
Markup chatItemLink(const Content& text, int64_t goodsId, int64_t senderRoleId);

}  // namespace HtmlUtil
