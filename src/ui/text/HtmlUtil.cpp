/*
 * Writes and reads the markup that rich labels show. The builders nest: each puts the markup of
 * its Content in as it stands and returns Markup for the next, so plain text has to be escaped
 * once, before it enters. Link bodies, targets and colour names go through attribute() so that
 * they cannot end their quotes. The functions that read links search for fixed openings instead of
 * parsing, so they depend on how those tags are spelled.
 */
#include "ui/text/HtmlUtil.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "base/Utf8.h"
#include "ui/basics/Colors.h"
#include "ui/text/Markup.h"

namespace HtmlUtil {
namespace {

// Serves both the narrow and the UTF-32 searches, whose npos is the same value.
constexpr auto NONE = std::string_view::npos;
constexpr std::u32string_view EMOTICON_LETTERS = U"βγδεζηθικλμΓΔΘΛΜξπρστυφχψωΝΞΠΡΣΤΥΦΨΩ";

/// The longest run of emoticon letters that `text` begins with.
std::string_view leadingLetters(std::string_view text) {
    size_t end = 0;
    // `next` runs ahead by one character and `end` follows only once that character proves to be a
    // letter. For "βγx" the end moves to 2 and then 4 bytes and stops before the x, so a character
    // is never cut in half.
    for (size_t next = 0; next < text.size() && EMOTICON_LETTERS.find(utf8::next(text, next)) != NONE;) end = next;
    return text.substr(0, end);
}

/// Writes the letters of each code that begins with `sign` between `before` and `after`.
std::string rewriteCodes(std::string_view text, char sign, std::string_view before, std::string_view after) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto letters = text[i] == sign ? leadingLetters(text.substr(i + 1)) : std::string_view();
        // A sign without letters after it is ordinary text: with "$" turned into "&", "$βγ!"
        // becomes "&βγ!" while "$5" stays.
        if (letters.empty()) {
            result += text[i];
        } else {
            result.append(before).append(letters).append(after);
            // Skips the letters only; the loop's own step passes the sign.
            i += letters.size();
        }
    }
    return result;
}

/// Replaces everything from each `opening` up to the next ">".
std::string replaceTags(std::string_view markup, std::string_view opening, std::string_view tag) {
    std::string result;
    while (true) {
        const size_t begin = markup.find(opening);
        const size_t end = markup.find('>', begin);
        // A search that starts at npos finds nothing, so this covers a missing opening as well as
        // a tag that is never closed. What is left is then copied unchanged.
        if (end == NONE) return result.append(markup);
        result.append(markup.substr(0, begin)).append(tag);
        markup.remove_prefix(end + 1);
    }
}

/// A value between quotes, which no quote or bracket may end.
std::string attribute(std::string_view value) {
    std::string result;
    for (const char c : value) {
        if (c == '\'' || c == '"' || c == '<' || c == '>') {
            // Written as the character's number, 39 for an apostrophe, so the value can stand in
            // either kind of quotes.
            result += fmt::format("&#{};", static_cast<int>(c));
        } else {
            result += c;
        }
    }
    return result;
}

std::string gradientAttributes(Color start, Color end) {
    return fmt::format(R"(color="{0}" start_color="{0}" end_color="{1}")", start.hex(), end.hex());
}

/// The fields of the item link "<a href='event:id=…=…=grade'>" that `markup` holds first.
std::vector<std::string> itemLinkFields(std::string_view markup) {
    const size_t begin = markup.find("<a");
    const size_t end = markup.find('>', begin);
    if (end == NONE) return {};
    // The fields lie between the first colon and the closing quote: a target of event:1001=1=0=5
    // gives 1001, 1, 0 and 5. A link without a colon gives none.
    const auto pieces = text::split(markup.substr(begin, end - begin), ":");
    if (pieces.size() < 2) return {};
    return text::split(pieces[1].substr(0, pieces[1].find_first_of("'\"")), "=");
}

}  // namespace

Markup escape(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
            case '<': result += "&lt;"; break;
            case '>': result += "&gt;"; break;
            case '"': result += "&quot;"; break;
            case '\'': result += "&apos;"; break;
            // An ampersand that begins an emoticon code stays, so that createHtmlExpression() can
            // still find the code: "&βγ" is kept, while the one in "a & b" is escaped.
            case '&': result += leadingLetters(text.substr(i + 1)).empty() ? "&amp;" : "&"; break;
            default: result += text[i];
        }
    }
    return Markup::trusted(result);
}

// Takes the string as markup without escaping it. Plain text has to go through escape() instead,
// or its brackets would be read as tags.
Markup fromDesign(std::string_view markup) {
    return Markup::trusted(markup);
}

Markup fromServer(std::string_view markup) {
    return Markup::trusted(markup);
}

Content::Content(double number) : markup_(escape(text::number(number))) {}

std::string plainText(std::string_view markup) {
    return markup::parse(markup, {}).plainText();
}

Markup lineBreak() {
    return "<br/>";
}

Markup lines(std::initializer_list<Content> pieces) {
    Markup result;
    // A break is added only once something has been written, so empty pieces at the front leave no
    // blank line.
    for (const auto& piece : pieces) result += (result.empty() ? Markup() : lineBreak()) + piece.markup();
    return result;
}

Markup lines(const std::vector<Markup>& pieces) {
    Markup result;
    // Goes by position, unlike the overload above: an empty first piece followed by "a" gives a
    // break and then "a".
    for (size_t i = 0; i < pieces.size(); ++i) result += (i == 0 ? Markup() : lineBreak()) + pieces[i];
    return result;
}

Markup join(std::initializer_list<Content> pieces) {
    Markup result;
    for (const auto& piece : pieces) result += piece.markup();
    return result;
}

Markup fill(const Markup& pattern, std::initializer_list<Content> values) {
    std::vector<text::Argument> arguments;
    // The values go in as markup and the filled result is not escaped again, so tags inside a
    // value keep working.
    for (const auto& value : values) arguments.emplace_back(value.str());
    return fromDesign(text::fillList(pattern.str(), arguments));
}

Markup replaceAll(const Markup& pattern, std::string_view marker, const Content& value) {
    return fromDesign(text::replaceAll(pattern.str(), marker, value.str()));
}

Markup font(const Content& text, std::string_view color, int size) {
    // The size is part of the face name, so 20 gives the face "font20".
    return fromDesign(fmt::format(R"(<font face="font{}" color="{}">{}</font>)", size, attribute(color), text.str()));
}

Markup font(const Content& text, Color color, int size) {
    return font(text, color.hex(), size);
}

Markup fontGradient(const Content& text, Color start, Color end, int size) {
    return fromDesign(
        fmt::format(R"(<font {} face="font{}" >{}</font>)", gradientAttributes(start, end), size, text.str()));
}

Markup fontOfGrade(const Content& text, int64_t grade, int size) {
    const auto colors = ui::findGradeColors(grade);
    // Only a grade with an end colour gets a gradient; one with a single colour, or with no entry
    // at all, falls back to goodsColor().
    if (colors && colors->end) return fontGradient(text, colors->start, *colors->end, size);
    return font(text, ui::goodsColor(grade), size);
}

Markup font_b(const Content& text, std::string_view color, int size) {
    return bold(font(text, color, size));
}

Markup colored(const Content& text, Color color) {
    // Names no face, so unlike font() it states no size.
    return fromDesign(fmt::format("<font color='{}'>{}</font>", color.hex(), text.str()));
}

Markup bold(const Content& text) {
    return "<b>" + text.markup() + "</b>";
}

Markup underline(const Content& text) {
    return "<u>" + text.markup() + "</u>";
}

Markup fontTable(const std::vector<Run>& runs, int size) {
    Markup result;
    for (const auto& run : runs) {
        const Markup text = run.color ? font(run.text, *run.color, size) : run.text.markup();
        // A run needs both a colour and a target to become a link; a target alone is dropped and
        // the text stays plain. The target is written as given, without the "event:" that link()
        // puts in front.
        result += run.color && run.target
                      ? fromDesign(fmt::format(R"(<a href="{}"> {}</a>)", attribute(*run.target), text.str()))
                      : text;
    }
    return result;
}

Markup link(const Content& text, std::string_view body, bool underline) {
    const Markup element = fromDesign(fmt::format("<a href='event:{}'>{}</a>", attribute(body), text.str()));
    // Qualified because the parameter hides the function of the same name.
    return underline ? HtmlUtil::underline(element) : element;
}

std::string getLinkHref(std::string_view markup) {
    constexpr std::string_view OPENING = "<a href='";
    const size_t begin = markup.find(OPENING);
    // If the opening or the colon is missing, the search starts at npos and fails, so the one test
    // below covers every case. A target written in double quotes is not matched.
    const size_t end = markup.find("'>", markup.find(':', begin));
    if (end == NONE) return {};
    return std::string(markup.substr(0, end).substr(begin + OPENING.size()));
}

std::string getLinkDesc(std::string_view markup) {
    const size_t opening = markup.find("<a");
    const size_t begin = markup.find('>', opening);
    const size_t end = markup.find("</a>", opening);
    // The second test rejects an opening tag that has no bracket of its own before the closing
    // tag. Markup inside the link is returned with the text.
    if (end == NONE || begin >= end) return {};
    return std::string(markup.substr(0, end).substr(begin + 1));
}

std::string convertToHexColorCode(Color color) {
    return color.hex();
}

std::optional<Color> convertToRgbColorCode(std::string_view text) {
    std::string digits;
    // Skips "#", or else two characters as in "0xFF8000". Short input is filled up pair by pair:
    // "#FF8" is read as FF, 08 and 00. The position is clamped because substr() throws when it
    // starts past the end.
    for (size_t at = text.starts_with('#') ? 1 : 2; digits.size() < 6; at += 2) {
        const auto pair = text.substr(std::min(at, text.size()), 2);
        digits.append(2 - pair.size(), '0').append(pair);
    }
    return Color::parse(digits);
}

Markup createHtmlExpression(const Markup& text) {
    const auto elements = [&](char sign) { return rewriteCodes(text.str(), sign, R"(<cs id="$)", R"("/>)"); };
    std::string stored = elements('&');
    // The "$" codes are tried only if no "&" code was found, and on the original text. The
    // elements written for "&" hold a "$" code themselves, which a second pass would wrap again.
    return fromDesign(stored != text.str() ? stored : elements('$'));
}

std::string replaceHtmlExpression(std::string_view text) {
    return rewriteCodes(text, '$', "&", "");
}

std::string createHtmlChatItem(std::string_view markup, int64_t senderRoleId) {
    const auto fields = itemLinkFields(markup);
    // The first field has to be a number and the fourth holds the grade; markup without such a
    // link is returned unchanged.
    const auto grade = fields.size() >= 4 && text::isDigits(fields[0]) ? text::toInt(fields[3]) : std::nullopt;
    if (!grade) return std::string(markup);

    // Replaces each opening link tag and leaves the closing ones. Item 1001 from role 77 gets the
    // target chat_item=1001=77=1, the same form that chatItemLink() writes, so the two have to
    // change together.
    std::string linked =
        replaceTags(markup, "<a", fmt::format(R"(<a href="chat_item={}={}=1" >)", fields[0], senderRoleId));
    const auto colors = ui::findGradeColors(*grade);
    if (!colors || !colors->end) return linked;
    // For a grade with two colours, each opening font tag gives up its own attributes for the
    // gradient.
    return replaceTags(linked, "<font", "<font " + gradientAttributes(colors->start, *colors->end) + " >");
}

Markup chatItemLink(const Content& text, int64_t goodsId, int64_t senderRoleId) {
    return fromDesign(fmt::format(R"(<a href="chat_item={}={}=1" >{}</a>)", goodsId, senderRoleId, text.str()));
}

}  // namespace HtmlUtil
