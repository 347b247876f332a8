/*
 * Parses an XML property list into a tree of `PropertyList` values, then reads numbers out of
 * their text on demand. Loading throws on a broken file, while a lookup that misses yields an
 * empty value, which in turn reads as zeros.
 */
#include "engine/files/PropertyList.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <stdexcept>

#include "base/Text.h"

namespace {

constexpr int DEEPEST = 16;
constexpr double LARGEST_NUMBER = 1e6;

PropertyList convert(pugi::xml_node element, int depth) {
    // The root dictionary is depth 0, so values 16 levels below it still pass and the 17th throws,
    // which bounds the recursion.
    if (depth > DEEPEST) throw std::runtime_error("it is nested too deeply");
    const std::string_view kind = element.name();
    PropertyList value{.text = kind == "true" || kind == "false" ? element.name() : element.child_value()};
    for (const pugi::xml_node key : element.children("key")) {
        // A dictionary's value is the sibling right after its key.
        value.entries.push_back(convert(key.next_sibling(), depth + 1));
        value.entries.back().key = key.child_value();
    }
    return value;
}

}  // namespace

PropertyList PropertyList::load(const std::filesystem::path& file) {
    pugi::xml_document document;
    if (const auto result = document.load_file(file.c_str()); !result) throw std::runtime_error(result.description());
    const pugi::xml_node root = document.child("plist").child("dict");
    if (!root) throw std::runtime_error("it is no property list");
    return convert(root, 0);
}

const PropertyList& PropertyList::operator[](std::string_view name) const {
    static const PropertyList NONE;
    // Of duplicate keys the first wins.
    const auto found = std::ranges::find(entries, name, &PropertyList::key);
    return found == entries.end() ? NONE : *found;
}

float PropertyList::number() const {
    return numbers(1).front();
}

std::vector<float> PropertyList::numbers(size_t count) const {
    if (text.empty()) return std::vector<float>(count);
    std::string bare = text;
    // "{{1,2},{3,4}}" becomes "1,2,3,4", so it needs a `count` of 4; the nesting itself is not
    // checked.
    std::erase_if(bare, [](char character) { return character == '{' || character == '}'; });
    const auto pieces = text::split(bare, ",");
    std::vector<float> values;
    for (const std::string& piece : pieces) {
        const auto value = text::toReal(piece);
        // NaN fails this comparison too.
        if (value && std::abs(*value) <= LARGEST_NUMBER) values.push_back(static_cast<float>(*value));
    }
    // Pieces are counted as well, since "1,x,2" leaves two good values but must not pass for a
    // `count` of 2.
    if (values.size() != count || pieces.size() != count) throw std::runtime_error("bad " + key + " " + text);
    return values;
}

std::string besideResource(std::string_view sibling, std::string_view name) {
    return (std::filesystem::path(sibling).parent_path() / name).generic_string();
}
