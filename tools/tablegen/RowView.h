#pragma once

#include <string>
#include <string_view>

namespace tablegen {

/// The C++ header that gives typed access to a table. `path` is the file's resource name; of `csv` only the names and
/// types matter. Throws config::TableError when they are malformed.
std::string generateHeader(const std::string& tableName, const std::string& path, std::string_view csv);

}  // namespace tablegen
