#pragma once

#include <map>

#include "artgen/Files.h"

namespace artgen {

/// The game's data tables as plain text cells, read when first asked for.
class Tables {
public:
    struct Table {
        std::vector<std::string> columns;
        std::vector<std::vector<std::string>> rows;

        /// Throws when there is no such column.
        const std::string& cell(const std::vector<std::string>& row, std::string_view column) const;
    };

    explicit Tables(const fs::path& folder);
    /// A table without a file has no rows.
    const Table& operator[](const std::string& name);

private:
    std::map<std::string, fs::path> files_;
    std::map<std::string, Table> tables_;
};

}  // namespace artgen
