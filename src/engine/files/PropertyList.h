#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// A value of an XML property list: a dictionary, or anything else as its text ("true" and "false" for those).
struct PropertyList {
    std::string key;
    std::string text;
    std::vector<PropertyList> entries;

    /// Throws when the file cannot be read or holds no dictionary.
    static PropertyList load(const std::filesystem::path& file);

    /// An empty value when there is no such entry.
    const PropertyList& operator[](std::string_view name) const;
    /// 0 when it is empty. These throw when the text is something else, or absurdly large.
    float number() const;
    /// From a text such as "{{1,2},{3,4}}"; zeros when it is empty.
    std::vector<float> numbers(size_t count) const;
};

/// The resource `name` in the folder of the resource `sibling`.
std::string besideResource(std::string_view sibling, std::string_view name);
