#pragma once

#include <optional>
#include <string_view>

namespace config {

/// Receives a CSV text field by field.
class CsvListener {
public:
    virtual ~CsvListener() = default;

    /// A field with nothing in it, not even quotes, has no value.
    virtual void onField(std::optional<std::string_view> field) = 0;
    virtual void onRowEnd() = 0;
};

/// Keeps blanks, skips blank lines and a byte order mark. Returns false at a stray or unclosed quote.
[[nodiscard]] bool readCsv(std::string_view csv, CsvListener& listener);

}  // namespace config
