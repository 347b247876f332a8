#pragma once

#include <span>
#include <string_view>

/// Display names of attributes, by their field name in item, equipment and role records.
namespace chineseMapConfig {

struct Property {
    std::string_view key;
    std::string_view shortName;
    std::string_view longName;
    std::string_view description{};
};

/// An unknown key has empty names.
const Property& propertyMap(std::string_view key);

/// The attributes stored in hundredths of a percent. They are also an equipment item's extra attributes.
std::span<const std::string_view> propertyPercent();
bool isPercent(std::string_view key);

/// Empty for anything but the classes 1 to 3.
std::string_view roleCategoryName(long long category);

}  // namespace chineseMapConfig
