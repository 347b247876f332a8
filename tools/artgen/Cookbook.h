#pragma once

#include "artgen/Recipe.h"
#include "artgen/Tables.h"

namespace artgen {

/// The recipes of all files in the art folder.
struct Cookbook {
    using Section = std::map<std::string, Recipe>;

    std::map<std::string, Section> atlases;
    Section files;
    Section skins;

    static Cookbook read(const fs::path& folder, Tables& tables);
};

}  // namespace artgen
