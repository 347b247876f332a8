#pragma once

#include <stdexcept>

namespace config {

/// A table that is missing or malformed, or a row that had to exist and does not.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace config
