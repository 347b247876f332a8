/*
 * Turns the text of a structured cell into a tree of terms by recursive descent over one shrinking
 * view. The elements between two brackets are first gathered flat, with the separators that follow
 * them, and nested only at the closer, when the order in which the separators were met is known.
 * Atoms copy their text, so the tree does not depend on the source staying alive.
 */
#include "config/Term.h"

#include <algorithm>
#include <span>

#include "config/CellFormats.h"
#include "config/TableError.h"

namespace config {
namespace {

constexpr std::string_view SEPARATORS = "|,#&";
// Quotes are not among these, so one inside a word stays part of it.
constexpr std::string_view ATOM_ENDS = "|,#&{}[]";
constexpr std::string_view BLANKS = " \t\r\n";
constexpr int MAX_DEPTH = 16;
constexpr char END = '\0';

Term atom(std::string_view text) {
    return {.text = std::string(text), .items = {}, .isList = false};
}

/// One element between two brackets, with the separator that follows it.
struct Piece {
    Term term;
    char separator = END;
};

/// Nests the pieces by `separators`, the last of which is the outermost. A run of one piece stays that piece.
Term nest(std::span<Piece> pieces, std::string_view separators) {
    // With "1,2|3,4" the separators are ",|": the outer pass cuts after the 2, and the inner
    // passes give {{1,2},{3,4}}. With "1|2,3" they are "|,", which gives {{1,2},3}. Once one
    // separator is left, each piece is an item of its own.
    Term list;
    auto start = pieces.begin();
    while (start != pieces.end()) {
        auto stop = start + 1;
        while (separators.size() > 1 && stop != pieces.end() && stop[-1].separator != separators.back()) ++stop;
        list.items.push_back(stop - start == 1 ? std::move(start->term)
                                               : nest({start, stop}, separators.substr(0, separators.size() - 1)));
        start = stop;
    }
    return list;
}

class Parser {
public:
    explicit Parser(std::string_view source) : rest_(source) {}

    /// Reads up to and including `closer`.
    Term readList(char closer, int depth) {
        // The top level is depth 0, so 16 nested brackets pass and the next one throws, which
        // bounds the recursion.
        if (depth > MAX_DEPTH) throw TableError("brackets nest too deeply");
        std::vector<Piece> pieces;
        std::string separators;
        for (char next = peek(); next != closer; next = peek()) {
            if (next == END || next == '}' || next == ']') throw TableError("brackets do not match");
            if (SEPARATORS.find(next) != std::string_view::npos) {
                rest_.remove_prefix(1);
                // Of several separators in a row the last one counts; those before the first piece
                // are dropped.
                if (!pieces.empty()) pieces.back().separator = next;
                continue;
            }
            // A separator is noted only when another piece follows, so the trailing one in "1,2|"
            // adds no level. Two elements with none between them, as in "{1}{2}", throw here.
            if (!pieces.empty()) noteSeparator(pieces.back().separator, separators);
            pieces.push_back({readElement(depth)});
        }
        // The end of the text is no character, so there is nothing to remove for it.
        if (closer != END) rest_.remove_prefix(1);
        return nest(pieces, separators);
    }

private:
    char peek() {
        rest_.remove_prefix(std::min(rest_.find_first_not_of(BLANKS), rest_.size()));
        return rest_.empty() ? END : rest_.front();
    }

    static void noteSeparator(char separator, std::string& separators) {
        if (separator == END) throw TableError("a separator is missing");
        if (separators.find(separator) == std::string::npos) separators += separator;
    }

    Term readElement(int depth) {
        const char first = peek();
        if (first == '{' || first == '[') {
            rest_.remove_prefix(1);
            return readList(first == '{' ? '}' : ']', depth + 1);
        }
        if (rest_.starts_with("<<'")) return readQuoted("<<'", "'>>");
        if (rest_.starts_with("<<\"")) return readQuoted("<<\"", "\">>");
        if (first == '\'') return readQuoted("'", "'");
        if (first == '"') return readQuoted("\"", "\"");

        const auto word = rest_.substr(0, rest_.find_first_of(ATOM_ENDS));
        rest_.remove_prefix(word.size());
        // Only the end needs trimming, as `peek` has dropped the blanks in front; those inside a
        // word stay.
        return atom(word.substr(0, word.find_last_not_of(BLANKS) + 1));
    }

    Term readQuoted(std::string_view opener, std::string_view closer) {
        // The search starts behind the opener, which could otherwise match as its own closer. The
        // first closer ends the text, as there are no escapes; separators, brackets and blanks
        // before it are kept.
        const auto end = rest_.find(closer, opener.size());
        if (end == std::string_view::npos) throw TableError("a quote is not closed");
        auto text = atom(rest_.substr(opener.size(), end - opener.size()));
        rest_.remove_prefix(end + closer.size());
        return text;
    }

    std::string_view rest_;
};

}  // namespace

Term Term::parse(std::string_view source) {
    Term top = Parser(source).readList(END, 0);
    // A lone element stands for itself: "5" is an atom, and "{1,2}" a list of two numbers rather
    // than a list holding that list.
    if (top.size() == 1) return std::move(top.items.front());
    return top;
}

const Term& Term::operator[](size_t index) const {
    // An atom has no items, so indexing one throws as well.
    if (index >= items.size()) throw TableError("too few fields");
    return items[index];
}

int64_t Term::asInt() const {
    if (isList) throw TableError("a list stands where a number belongs");
    if (text == "true" || text == "false") return text == "true";
    return parseInt(text);
}

double Term::asReal() const {
    if (isList) throw TableError("a list stands where a number belongs");
    return parseReal(text);
}

}  // namespace config
