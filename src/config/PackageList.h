#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace config {

/// The resources that "config/<package>.xml" lists, as `<root><file name="res/map/a.jpg"/>...</root>`.
std::vector<std::string> packageFiles(std::string_view package);

}  // namespace config
