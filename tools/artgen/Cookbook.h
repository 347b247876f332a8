#pragma once

#include "artgen/Recipe.h"
#include "artgen/Tables.h"

namespace artgen {

/// The recipes of the given files.
struct Cookbook {
    using Section = std::map<std::string, Recipe>;

    std::map<std::string, Section> atlases;
    Section files;
    Section skins;

    static Cookbook read(const std::vector<fs::path>& recipeFiles, Tables& tables);
};

}  // namespace artgen
