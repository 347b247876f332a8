/*
 * Turns rich text into a flat string of characters plus runs that say which style covers which
 * stretch. `parse` walks the text once and tries a tag, then a reference, then a single character
 * at each position. Open elements form a stack whose top holds the current style. A change of
 * style only sets a flag, and the next character that is kept begins the run, so runs are never
 * empty and follow one another without gaps, which the line layout relies on.
 */
#include "ui/text/Markup.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/Containers.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "config/fixed/ExpressionConfig.h"

namespace markup {
namespace {

constexpr auto MARKUP_NONE = std::string_view::npos;
constexpr int64_t MIN_FONT_SIZE = 8;
constexpr int64_t MAX_FONT_SIZE = 72;
// How far after the "&" the ";" may stand, itself included, so a name has at most nine characters.
// "&#x10FFFF;" uses nine of the ten.
constexpr size_t LONGEST_REFERENCE = 10;
constexpr std::string_view BLANKS = " \t\r\n";

constexpr std::pair<std::string_view, char32_t> NAMED_CHARACTERS[] = {
    {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '},
};

// Clamps the count, so that a failed search (`npos`) gives an empty rest where `substr` alone
// would throw.
std::string_view skip(std::string_view text, size_t count) {
    return text.substr(std::min(count, text.size()));
}

std::string_view skipBlanks(std::string_view text) {
    return skip(text, text.find_first_not_of(BLANKS));
}

/// The value of an attribute, in either kind of quotes or none.
std::optional<std::string_view> markupAttribute(std::string_view attributes, std::string_view wanted) {
    // Each turn takes one name and its value off the front, so an "=" inside a quoted value is
    // never read as a new attribute. From "size='20' color=red" it takes "size" and "20", then
    // goes on at " color=red". The first match wins, and an unclosed quote runs to the end.
    for (size_t equals; (equals = attributes.find('=')) != MARKUP_NONE;) {
        const auto before = text::trim(attributes.substr(0, equals));
        // Without a blank, `find_last_of` gives `npos`, and adding 1 wraps to 0, which keeps the
        // whole name.
        const auto name = skip(before, before.find_last_of(BLANKS) + 1);
        attributes = skipBlanks(skip(attributes, equals + 1));
        const bool quoted = attributes.starts_with('\'') || attributes.starts_with('"');
        const size_t end = quoted ? attributes.find(attributes[0], 1) : attributes.find_first_of(BLANKS);
        if (name == wanted) return skip(attributes.substr(0, end), quoted);
        attributes = skip(skip(attributes, end), 1);
    }
    return std::nullopt;
}

std::optional<Color> colorAttribute(std::string_view attributes, std::string_view name) {
    return Color::parse(text::trim(markupAttribute(attributes, name).value_or("")));
}

void applyFont(Style& style, std::string_view attributes) {
    const auto face = markupAttribute(attributes, "face").value_or("");
    // A face such as "font20" carries the size and wins over the `size` attribute, which counts
    // only if the face gives no number.
    auto size = face.starts_with("font") ? text::toInt(face.substr(4)) : std::nullopt;
    if (!size) size = text::toInt(markupAttribute(attributes, "size").value_or(""));
    if (size) style.fontSize = static_cast<int>(std::clamp(*size, MIN_FONT_SIZE, MAX_FONT_SIZE));

    const auto start = colorAttribute(attributes, "start_color");
    if (const auto color = start ? start : colorAttribute(attributes, "color")) {
        style.color = *color;
        // A plain colour must clear the gradient inherited from an outer font, or the text would
        // still fade to the outer end colour.
        style.gradientTo = start ? colorAttribute(attributes, "end_color") : std::nullopt;
    }
}

/// The character that "&name;" stands for.
std::optional<char32_t> referencedCharacter(std::string_view name) {
    if (const auto* named = findIf(NAMED_CHARACTERS, [&](const auto& entry) { return entry.first == name; })) {
        return named->second;
    }
    if (!name.starts_with('#')) return std::nullopt;
    const bool hex = name.starts_with("#x") || name.starts_with("#X");
    const auto digits = name.substr(hex ? 2 : 1);
    uint32_t code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // Digits must fill the whole name; otherwise the "&" stays as text. Nine characters are too
    // few to overflow 32 bits.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // A well-formed number that is no character, such as "&#xD800;", still counts as a reference
    // and shows the replacement character.
    const bool valid = code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return valid ? code : utf8::REPLACEMENT;
}

/// Reads the reference whose "&" stands at `at`, and moves `at` past it.
std::optional<char32_t> takeReference(std::string_view text, size_t& at) {
    const auto ahead = text.substr(at + 1, LONGEST_REFERENCE);
    const size_t end = ahead.find(';');
    const auto character = end == MARKUP_NONE ? std::nullopt : referencedCharacter(ahead.substr(0, end));
    // Skips the "&", the name and the ";": for "&lt;" `end` is 2 and `at` moves by 4.
    if (character) at += end + 2;
    return character;
}

class Parser {
public:
    // The bottom element has an empty name, which no tag can have, so it is never closed and
    // `style()` always finds an entry.
    Parser(std::string_view text, const Style& base) : text_(text), open_{{"", base}} {}

    Document parse() {
        while (at_ < text_.size()) {
            // Both readers leave `at_` alone when they return false, so the "<" or "&" is then
            // taken as an ordinary character.
            if (text_[at_] == '<' && readTag()) continue;
            if (text_[at_] == '&' && readReference()) continue;
            append(utf8::next(text_, at_));
        }
        return std::move(document_);
    }

private:
    struct Element {
        std::string name;
        Style style;
    };

    void append(char32_t character) {
        if (character == '\t') character = ' ';
        // Dropping a literal placeholder from the input keeps each `EMOTICON` in the document tied
        // to an emoticon run. Returning before the flag is touched leaves the new run pending for
        // the next character.
        if ((character < ' ' && character != '\n') || character == EMOTICON) return;
        if (std::exchange(startsRun_, false)) document_.runs.push_back({.begin = length(), .style = style()});
        document_.characters += character;
        document_.runs.back().end = length();
    }

    void appendEmoticon(std::string_view code) {
        if (const Expression* emoticon = ExpressionConfig(code)) {
            document_.runs.push_back({length(), length() + 1, style(), emoticon});
            document_.characters += EMOTICON;
            // Without this the following text would extend the emoticon's run, which must stay one
            // character long.
            startsRun_ = true;
        } else {
            for (const char32_t character : utf8::decode(code)) append(character);
        }
    }

    bool readReference() {
        const auto character = takeReference(text_, at_);
        if (character) append(*character);
        return character.has_value();
    }

    bool readTag() {
        const size_t end = text_.find_first_of("<>", at_ + 1);
        // A second "<" before any ">" means that the first one is text: in "a<b<u>c" the "<b" is
        // shown and "<u>" is read as a tag.
        if (end == MARKUP_NONE || text_[end] == '<') return false;
        auto inside = text_.substr(at_ + 1, end - at_ - 1);
        const bool closing = inside.starts_with('/');
        inside.remove_prefix(closing);
        // The name is just the leading letters, so "<br/>" reads as "br".
        const size_t nameLength =
            std::ranges::find_if_not(inside, [](unsigned char c) { return std::isalpha(c); }) - inside.begin();
        if (nameLength == 0) return false;

        const std::string name = text::toLower(inside.substr(0, nameLength));
        at_ = end + 1;
        if (name == "br") {
            append('\n');
        } else if (closing) {
            close(name);
        } else {
            open(name, inside.substr(nameLength));
        }
        return true;
    }

    void open(const std::string& name, std::string_view attributes) {
        if (name == "cs") return appendEmoticon(markupAttribute(attributes, "id").value_or(""));
        // Starts from a copy of the current style, so nested elements add to what surrounds them.
        Style inner = style();
        if (name == "font") {
            applyFont(inner, attributes);
        } else if (name == "b") {
            inner.bold = true;
        } else if (name == "u") {
            inner.underline = true;
        } else if (name == "a") {
            inner.link = static_cast<int>(document_.links.size());
            document_.links.emplace_back(markupAttribute(attributes, "href").value_or(""));
        } else {
            // An unknown tag is not pushed, so its content goes on in the current run and its
            // closing tag finds nothing to close.
            return;
        }
        open_.push_back({name, inner});
        startsRun_ = true;
    }

    /// Also closes whatever was left open inside the element.
    void close(const std::string& name) {
        const auto element =
            std::find_if(open_.rbegin(), open_.rend(), [&](const Element& e) { return e.name == name; });
        if (element == open_.rend()) return;
        // `base()` points one past the found element, hence the `prev`. In "<b><u>x</b>y" this
        // removes both entries, and "y" is plain.
        open_.erase(std::prev(element.base()), open_.end());
        startsRun_ = true;
    }

    const Style& style() const { return open_.back().style; }
    size_t length() const { return document_.characters.size(); }

    std::string_view text_;
    size_t at_ = 0;
    std::vector<Element> open_;
    bool startsRun_ = true;
    Document document_;
};

}  // namespace

std::string Document::plainText() const {
    std::u32string shown = characters;
    std::erase(shown, EMOTICON);
    return utf8::encode(shown);
}

Document parse(std::string_view text, const Style& base) {
    return Parser(text, base).parse();
}

std::string restoreReferences(std::string_view text) {
    std::string restored;
    // One pass, whose output is not read again: "&amp;lt;" becomes "&lt;", not "<".
    for (size_t at = 0; at < text.size();) {
        if (const auto character = text[at] == '&' ? takeReference(text, at) : std::nullopt) {
            utf8::append(restored, *character);
        } else {
            restored += text[at++];
        }
    }
    return restored;
}

}  // namespace markup
