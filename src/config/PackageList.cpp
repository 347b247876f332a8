/*
 * Turns a package's XML list into file names without their leading "res/", so that "res/map/a.jpg"
 * gives "map/a.jpg"; a list that does not load gives none.
 */
#include "config/PackageList.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include "base/Text.h"
#include "platform/formats/Documents.h"

std::vector<std::string> config::packageFiles(std::string_view package) {
    constexpr size_t PREFIX_LENGTH = std::string_view("res/").size();
    pugi::xml_document list;
    if (!documents::loadXml(fmt::format("config/{}.xml", package), list)) return {};
    std::vector<std::string> files;
    for (const pugi::xml_node file : list.child("root").children()) {
        const std::string_view name = file.attribute("name").as_string();
        // A missing name reads as empty and is skipped here too.
        if (name.size() > PREFIX_LENGTH) files.emplace_back(text::trim(name.substr(PREFIX_LENGTH)));
    }
    return files;
}
