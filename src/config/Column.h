#pragma once

#include <string>
#include <string_view>

namespace config {

enum class CellFormat {
    Int,
    NumText,
    Real,
    Bool,
    Text,
    Ints,
    Reals,
    Texts,
    Tuples,
    Items,
    Item,
    Point,
    Points,
    Date,
    DateRange,
    Time,
    Amount,
    Jump,
    Term,
    Any
};

/// What the header rows of a table say about one column.
struct Column {
    std::string name;
    CellFormat format = CellFormat::Any;
    bool optional = false;     ///< an absent cell is told apart from an empty one
    std::string targetTable;   ///< the table that the ids in this column point at, if any
    std::string targetColumn;  ///< empty for that table's key

    /// Reads a cell of the type row, such as "int?>npcVO". Throws TableError for an unknown type.
    void setType(std::string_view type);
};

/// How a format is written in the type row and how generated code reads it.
struct FormatInfo {
    CellFormat format;
    std::string_view name;
    std::string_view cppType;
    std::string_view reader;  ///< the member of Cell that converts; empty for the cell itself
};

const FormatInfo& infoOf(CellFormat format);

}  // namespace config
