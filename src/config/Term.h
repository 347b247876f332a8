#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace config {

/// The syntax under all structured cells: an atom (number, word, time or quoted text) or a list of terms.
///
/// Braces and square brackets make a list. So do the separators `|`, `,`, `#` and `&`; where they are mixed, the one
/// met first binds tightest. Blanks around atoms and empty pieces are dropped.
struct Term {
    std::string text;         ///< of an atom
    std::vector<Term> items;  ///< of a list
    bool isList = true;

    /// Throws TableError at unbalanced brackets or quotes. A blank text is the empty list.
    static Term parse(std::string_view source);

    size_t size() const { return items.size(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    // These throw TableError when the term is not what they ask for.
    const Term& operator[](size_t index) const;
    int64_t asInt() const;  ///< true is 1, false is 0
    double asReal() const;
};

}  // namespace config
