#include "tablegen/RowView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "config/Column.h"
#include "config/Csv.h"
#include "config/TableError.h"

namespace tablegen {
namespace {

/// Keywords, and macros of the C library, each between blanks.
constexpr std::string_view RESERVED =
    " alignas alignof and asm assert auto bitand bitor bool break case catch char class compl concept const continue"
    " decltype default delete do double else enum errno explicit export extern false float for friend goto if inline"
    " int long mutable namespace new not operator or private protected public register requires return short signed"
    " sizeof static struct switch template this throw true try typedef typeid typename union unsigned using virtual"
    " void volatile while xor ";

constexpr std::string_view DIGITS = "0123456789";

struct Field {
    config::Column column;
    std::string type;
};

/// Collects the first two rows.
class HeaderReader : public config::CsvListener {
public:
    std::vector<Field> read(std::string_view csv) {
        // A fault further down is the loader's to report, with its row and column.
        if (!config::readCsv(csv, *this) && rowsRead_ < 2) throw config::TableError("a quote is stray or not closed");
        if (rows_[0].empty() || rows_[0].size() != rows_[1].size())
            throw config::TableError("each column needs a type");

        std::vector<Field> fields;
        for (size_t i = 0; i < rows_[0].size(); ++i) {
            const std::string& name = rows_[0][i];
            if (name.empty()) continue;
            if (std::ranges::count(rows_[0], name) > 1) throw config::TableError("'" + name + "' names two columns");
            Field& field = fields.emplace_back(Field{{.name = name}, rows_[1][i]});
            field.column.setType(field.type);
        }
        if (fields.empty()) throw config::TableError("no column has a name");
        return fields;
    }

private:
    void onField(std::optional<std::string_view> field) override {
        if (rowsRead_ < 2) rows_[rowsRead_].emplace_back(field.value_or(""));
    }
    void onRowEnd() override { ++rowsRead_; }

    std::vector<std::string> rows_[2];
    size_t rowsRead_ = 0;
};

std::string identifier(std::string name) {
    std::ranges::replace_if(
        name, [](unsigned char c) { return c < 0x80 && !std::isalnum(c); }, '_');
    if (DIGITS.find(name.front()) != std::string_view::npos) return "_" + name;
    return RESERVED.find(" " + name + " ") == std::string_view::npos ? name : name + "_";
}

std::string accessor(const std::string& name, std::string_view parameter, const config::Column& column,
                     const std::string& cell) {
    const auto& info = config::infoOf(column.format);
    const auto conversion = info.reader.empty() ? "" : fmt::format(".{}()", info.reader);
    if (!column.optional) {
        return fmt::format("    {} {}({}) const {{ return {}{}; }}\n", info.cppType, name, parameter, cell, conversion);
    }
    return fmt::format(
        "    std::optional<{}> {}({}) const {{\n"
        "        const auto found = {};\n"
        "        return found.isAbsent() ? std::nullopt : std::optional(found{});\n"
        "    }}\n",
        info.cppType, name, parameter, cell, conversion);
}

/// Number to field index.
using Family = std::map<int, size_t>;

/// The columns that end in a number, by what stands before it.
std::map<std::string, Family> familiesOf(const std::vector<Field>& fields) {
    constexpr size_t MAX_DIGITS = 2;
    std::map<std::string, Family> families;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& name = fields[i].column.name;
        const size_t numberAt = name.find_last_not_of(DIGITS) + 1;
        if (numberAt == 0 || numberAt == name.size() || name.size() - numberAt > MAX_DIGITS) continue;
        const auto stem = name.substr(0, numberAt > 1 && name[numberAt - 1] == '_' ? numberAt - 1 : numberAt);
        families[stem][std::stoi(name.substr(numberAt))] = i;
    }
    return families;
}

/// Reads as the members' own type if they share one, else as a bare cell.
std::string familyAccessor(const std::string& stem, const Family& family, const std::vector<Field>& fields) {
    const int first = family.begin()->first;
    const int last = family.rbegin()->first;
    config::Column column = fields[family.begin()->second].column;
    std::vector<int> members(static_cast<size_t>(last - first + 1), -1);
    for (const auto& [number, index] : family) {
        members[static_cast<size_t>(number - first)] = static_cast<int>(index);
        if (config::infoOf(fields[index].column.format).cppType != config::infoOf(column.format).cppType) column = {};
    }
    const auto cell = fmt::format("familyCell(number, {}, {{{}}})", first, fmt::join(members, ", "));
    return fmt::format("    static constexpr int {} = {};\n", identifier(stem + "Columns"), last) +
           accessor(identifier(stem), "int64_t number", column, cell);
}

}  // namespace

std::string generateHeader(const std::string& tableName, const std::string& path, std::string_view csv) {
    const auto fields = HeaderReader().read(csv);
    std::string schema;
    std::string accessors;
    for (size_t i = 0; i < fields.size(); ++i) {
        const config::Column& column = fields[i].column;
        schema += fmt::format("        {{{:?}, {:?}}},\n", column.name, fields[i].type);
        accessors += accessor(identifier(column.name), "", column, fmt::format("fieldCell({})", i));
    }
    for (const auto& [stem, family] : familiesOf(fields)) {
        if (family.size() > 1) accessors += familyAccessor(stem, family, fields);
    }

    return fmt::format(R"(// Generated by tablegen from {path}. Do not edit.
#pragma once

#include "config/Table.h"

namespace gameconfig {{

struct {name}Row : config::Row {{
    using config::Row::Row;

{accessors}
    static constexpr config::Schema::Field FIELDS[] = {{
{schema}    }};
    static constexpr config::Schema SCHEMA{{"{path}", FIELDS}};
}};

inline config::Table<{name}Row> {name}() {{
    return {{}};
}}

}}  // namespace gameconfig
)",
                       fmt::arg("path", path), fmt::arg("name", identifier(tableName)),
                       fmt::arg("accessors", accessors), fmt::arg("schema", schema));
}

}  // namespace tablegen
