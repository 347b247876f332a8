#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "artgen/canvas/Colour.h"

namespace artgen {

class Tables;

/// One picture or skin to draw: a parsed line such as "button 130x50 red 领取 state=pressed".
struct Recipe {
    std::string name;
    std::string line;
    std::string kind;
    double width = 0, height = 0;
    std::optional<Colour> colour;
    std::string caption;
    std::map<std::string, std::string, std::less<>> options;
    bool fromTable = false;

    static Recipe parse(std::string name, std::string line);

    std::string option(std::string_view key, std::string_view fallback = {}) const;
    double number(std::string_view key, double fallback) const;
    Colour colourOption(std::string_view key, Colour fallback) const;
    Colour colourOr(Colour fallback) const { return colour.value_or(fallback); }
    uint64_t seed() const;
};

/// All recipes that a name pattern and its line stand for.
std::vector<Recipe> expand(const std::string& pattern, const std::string& line, Tables& tables);

}  // namespace artgen
