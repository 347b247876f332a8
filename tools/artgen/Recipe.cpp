/*
 * Turns a name pattern and a recipe line into finished recipes. expandFrom replaces the brace
 * groups of the name from left to right, one choice at a time; at the end of the name it uses the
 * choices made to pick from the line's lists and fill its braces. Recipe::parse then cuts the line
 * into words and sets the kind, options, caption, size and colour from them.
 */
#include "artgen/Recipe.h"

#include <algorithm>
#include <set>

#include "artgen/Tables.h"
#include "artgen/canvas/Dice.h"

namespace artgen {
namespace {

constexpr size_t NONE = std::string::npos;

/// The value that one group of a name pattern has in one picture.
struct Choice {
    std::string value;
    // Counts from 0 within the group; pickLists picks a list's item by it.
    size_t place = 0;
    // Set, like the row, only for a choice from a table's column; both point into the tables,
    // which must stay put during the expansion.
    const Tables::Table* table = nullptr;
    const std::vector<std::string>* row = nullptr;
};

std::vector<Choice> columnChoices(const Tables::Table& table, const std::string& column) {
    std::vector<Choice> choices;
    // Starting with the empty text leaves out empty cells. A value met twice keeps the first row
    // it was in.
    std::set<std::string> seen{""};
    for (const auto& row : table.rows) {
        for (const auto& value : split(table.cell(row, column), "|")) {
            if (seen.insert(value).second) choices.push_back({value, choices.size(), &table, &row});
        }
    }
    return choices;
}

std::vector<Choice> choicesOf(const std::string& group, Tables& tables) {
    std::vector<Choice> choices;
    if (group.find_first_of(".,") == NONE) throw std::runtime_error("not a range, list or column: " + group);
    // A range such as "1..3" splits into three parts at its dots, so it is not taken for a table
    // and its column.
    if (const auto parts = split(group, "."); parts.size() == 2) return columnChoices(tables[parts[0]], parts[1]);
    for (const auto& item : split(group, ",")) {
        const auto ends = split(item, "..");
        if (ends.size() == 1) {
            choices.push_back({item, choices.size()});
            continue;
        }
        // Both ends are included: "1..3,7" gives 1, 2, 3 and 7 at places 0 to 3. A falling range
        // gives nothing.
        for (long long value = std::stoll(ends[0]); value <= std::stoll(ends[1]); ++value) {
            choices.push_back({std::to_string(value), choices.size()});
        }
    }
    return choices;
}

size_t closing(const std::string& text, size_t from, char bracket) {
    const size_t end = text.find(bracket, from);
    if (end == NONE) throw std::runtime_error(std::string("missing ") + bracket);
    return end;
}

std::string pickLists(std::string line, const std::vector<Choice>& chosen) {
    for (size_t open; (open = line.find('[')) != NONE;) {
        const size_t close = closing(line, open, ']');
        // A digit before the bracket, itself after a space or an equals sign, names the group that
        // chooses: the second in " 2[red|blue]". Without one, the first group does.
        const bool numbered =
            open > 1 && std::isdigit(line[open - 1]) && std::string_view(" =").find(line[open - 2]) != NONE;
        const size_t group = numbered ? line[open - 1] - '1' : 0;
        if (group >= chosen.size()) throw std::runtime_error("a list needs a group in the name");
        const auto items = split(line.substr(open + 1, close - open - 1), "|");
        // A list shorter than the group's choices starts over: with two items, place 3 takes 3 % 2
        // = 1, the second. The digit goes with the brackets.
        line.replace(open - numbered, close - open + 1 + numbered, items[chosen[group].place % items.size()]);
    }
    return line;
}

std::string valueOf(const std::string& key, const std::vector<Choice>& chosen) {
    // A digit up to the number of groups stands for that group's value; any other key is a column
    // in the row of the first table choice.
    if (key.size() == 1 && key[0] >= '1' && static_cast<size_t>(key[0] - '0') <= chosen.size()) {
        return chosen[key[0] - '1'].value;
    }
    const auto source = std::ranges::find_if(chosen, [](const Choice& choice) { return choice.table; });
    if (source == chosen.end()) throw std::runtime_error("nothing to put for {" + key + "}");
    std::string cell = source->table->cell(*source->row, key);
    // Quotes mark a caption in the line, so one inside a cell would end it early.
    std::erase(cell, '\'');
    return cell;
}

std::string fillIn(std::string line, const std::vector<Choice>& chosen) {
    for (size_t open = 0; (open = line.find('{', open)) != NONE;) {
        const size_t close = closing(line, open, '}');
        const std::string value = valueOf(line.substr(open + 1, close - open - 1), chosen);
        line.replace(open, close - open + 1, value);
        // Steps over the value, so that a brace in a cell's text is not filled in again.
        open += value.size();
    }
    return line;
}

void expandFrom(const std::string& name, size_t from, const std::string& line, std::vector<Choice>& chosen,
                Tables& tables, std::vector<Recipe>& recipes) {
    const size_t open = name.find('{', from);
    if (open == NONE) {
        // Lists are picked before braces are filled, so brackets in a cell's text are left as they
        // are.
        recipes.push_back(Recipe::parse(name, fillIn(pickLists(line, chosen), chosen)));
        recipes.back().fromTable = std::ranges::any_of(chosen, [](const Choice& choice) { return choice.table; });
        return;
    }
    const size_t close = closing(name, open, '}');
    for (const Choice& choice : choicesOf(name.substr(open + 1, close - open - 1), tables)) {
        // The recursion shares this vector; taking each choice off again leaves one per group, in
        // the order of the name.
        chosen.push_back(choice);
        expandFrom(name.substr(0, open) + choice.value + name.substr(close + 1), open + choice.value.size(), line,
                   chosen, tables, recipes);
        chosen.pop_back();
    }
}

void takeWord(Recipe& recipe, const std::string& word) {
    const bool ascii = std::ranges::all_of(word, [](unsigned char byte) { return byte < 128; });
    // The first word is the kind, whatever it looks like. Options are tested before captions, so
    // an option's value may go beyond ASCII.
    if (recipe.kind.empty()) {
        recipe.kind = word;
    } else if (const size_t equals = word.find('=');
               equals != NONE && std::isalpha(static_cast<unsigned char>(word[0]))) {
        recipe.options[word.substr(0, equals)] = word.substr(equals + 1);
    } else if (!ascii) {
        recipe.caption = word;
    } else if (const auto size = split(word, "x"); size.size() == 2 && std::isdigit(word[0])) {
        recipe.width = std::stod(size[0]);
        recipe.height = std::stod(size[1]);
    } else {
        recipe.colour = word == "auto" ? vividColour(recipe.seed()) : parseColour(word);
        if (!recipe.colour) throw std::runtime_error("not a colour, size or option: " + word);
    }
}

}  // namespace

Recipe Recipe::parse(std::string name, std::string line) {
    Recipe recipe;
    // Set before the words are read, as the colour "auto" comes from the name's hash.
    recipe.name = std::move(name);
    recipe.line = std::move(line);
    const std::string& text = recipe.line;
    for (size_t at = 0; (at = text.find_first_not_of(' ', at)) != NONE;) {
        const bool quoted = text[at] == '\'';
        const size_t end = quoted ? closing(text, at + 1, '\'') : std::min(text.find(' ', at), text.size());
        if (quoted) {
            recipe.caption = text.substr(at + 1, end - at - 1);
        } else {
            takeWord(recipe, text.substr(at, end - at));
        }
        at = end + 1;
    }
    return recipe;
}

// An option written with an empty value counts as not given.
std::string Recipe::option(std::string_view key, std::string_view fallback) const {
    const auto found = options.find(key);
    return found == options.end() || found->second.empty() ? std::string(fallback) : found->second;
}

double Recipe::number(std::string_view key, double fallback) const {
    const std::string text = option(key);
    return text.empty() ? fallback : std::atof(text.c_str());
}

Colour Recipe::colourOption(std::string_view key, Colour fallback) const {
    return parseColour(option(key)).value_or(fallback);
}

uint64_t Recipe::seed() const {
    return hashOf(name);
}

// The last group varies fastest: "{a,b}{1..2}" gives a1, a2, b1, b2. A pattern without groups
// gives one recipe.
std::vector<Recipe> expand(const std::string& pattern, const std::string& line, Tables& tables) {
    std::vector<Recipe> recipes;
    std::vector<Choice> chosen;
    expandFrom(pattern, 0, line, chosen, tables, recipes);
    return recipes;
}

}  // namespace artgen
