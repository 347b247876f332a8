#include "artgen/Cookbook.h"

#include <nlohmann/json.hpp>

namespace artgen {
namespace {

Cookbook::Section& sectionFor(Cookbook& book, const std::string& key) {
    if (key == "files") return book.files;
    if (key == "skins") return book.skins;
    if (!key.ends_with(".plist")) throw std::runtime_error("not an atlas, \"files\" or \"skins\"");
    return book.atlases[key];
}

void add(Cookbook::Section& section, const Recipe& recipe) {
    if (fs::path(recipe.name).is_absolute() || recipe.name.find("..") != std::string::npos) {
        throw std::runtime_error("the name leaves the art folder: " + recipe.name);
    }
    const auto [entry, isNew] = section.try_emplace(recipe.name, recipe);
    if (isNew || recipe.fromTable) return;
    if (entry->second.fromTable) {
        entry->second = recipe;  // a name written out wins over the one that a table's row makes
    } else if (entry->second.line != recipe.line) {
        // Two folders that load one atlas would each lay their panel out for a picture of their own, and only
        // the first would be drawn.
        throw std::runtime_error(recipe.name + " is drawn as \"" + entry->second.line + "\" already");
    }
}

}  // namespace

Cookbook Cookbook::read(const std::vector<fs::path>& recipeFiles, Tables& tables) {
    Cookbook book;
    for (const auto& file : recipeFiles) {
        std::string place;
        try {
            const auto document = nlohmann::ordered_json::parse(readFile(file));
            for (const auto& [key, lines] : document.items()) {
                place = key;
                Section& section = sectionFor(book, key);
                for (const auto& [pattern, line] : lines.items()) {
                    place = pattern;
                    for (const Recipe& recipe : expand(pattern, line.get<std::string>(), tables)) add(section, recipe);
                }
            }
        } catch (const std::exception& error) {
            throw std::runtime_error(file.string() + ": " + place + ": " + error.what());
        }
    }
    return book;
}

}  // namespace artgen
