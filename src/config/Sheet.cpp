/*
 * Loads a CSV table into a compact sheet that does not change afterwards: header rows describe the
 * columns, and the rows below become one flat array of cells whose texts lie in a shared pool. The
 * constructor runs a reader that takes the CSV events and fills the sheet, then indexes the first
 * column as the key. Loading by file hands out a sheet again while somebody still holds it and the
 * file's time and size are unchanged. Errors met while reading name the place that was reached.
 */
#include "config/Sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>

#include "base/ByteSize.h"
#include "base/Kept.h"
#include "config/CellFormats.h"
#include "config/Csv.h"
#include "config/TableError.h"
#include "platform/Files.h"

namespace config {
namespace {

// Counted from 0, so HEADER_ROWS is 3, which is also the line of the first data row.
enum HeaderRow : size_t { SHEET_NAMES, TYPES, MEANINGS, HEADER_ROWS };
constexpr std::string_view CLOSING_KEY = "#end";

bool holdsWholeNumbers(const Column& column) {
    return column.format == CellFormat::Int || column.format == CellFormat::NumText;
}

std::string describePlace(const Sheet& sheet, size_t line, size_t column) {
    const bool named = column < sheet.columns().size() && !sheet.columns()[column].name.empty();
    return fmt::format("{}, row {}, column {}", sheet.name(), line + 1,
                       named ? sheet.columns()[column].name : std::to_string(column + 1));
}

/// Throws unless the text has the format.
void check(std::string_view text, CellFormat format) {
    // The parsed values are dropped; what matters is that a malformed cell throws while the table
    // loads and not when it is first used.
    switch (format) {
        case CellFormat::Int:
        case CellFormat::NumText: parseInt(text); break;
        case CellFormat::Real: parseReal(text); break;
        case CellFormat::Bool: parseBool(text); break;
        case CellFormat::Ints: parseInts(text); break;
        case CellFormat::Reals: parseReals(text); break;
        case CellFormat::Tuples: parseTuples(text); break;
        case CellFormat::Items: parseItems(text); break;
        case CellFormat::Item: parseItem(text); break;
        case CellFormat::Point: parsePoint(text); break;
        case CellFormat::Points: parsePoints(text); break;
        case CellFormat::Date: parseDate(text); break;
        case CellFormat::DateRange: parseDateRange(text); break;
        case CellFormat::Time: parseTime(text); break;
        case CellFormat::Amount: parseAmount(text); break;
        case CellFormat::Jump: parseJump(text); break;
        case CellFormat::Term: Term::parse(text); break;
        case CellFormat::Text:
        case CellFormat::Texts:
        case CellFormat::Any: break;
    }
}

std::optional<int64_t> exactInteger(std::string_view text) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be the number: "12a", " 7", "+5" and an empty text give none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

template <class Map, class Key>
std::optional<uint32_t> lookUp(const Map& rows, const Key& key) {
    const auto found = rows.find(key);
    return found == rows.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

// Fills the sheet as the CSV events arrive. line_ counts the finished rows and column_ the fields
// of the current one. The closing row moves the state on from closing_ (its key was seen) through
// counted_ (its count agrees) to closed_ (the row has ended), after which a further field is an
// error.
class Sheet::Reader : public CsvListener {
public:
    explicit Reader(Sheet& sheet) : sheet_(sheet) {}

    void read(std::string_view csv, Closing closing) {
        try {
            if (csv.size() >= Stored::LIMIT) throw TableError("the file is too large");
            // An error thrown by the handlers below comes out of readCsv unchanged, so the catch
            // adds the place to it as well.
            if (!readCsv(csv, *this)) throw TableError("a quote is stray or not closed");
            if (line_ < HEADER_ROWS) throw TableError("the three header rows are not complete");
            if (closing == Closing::Required && !closed_) {
                throw TableError(fmt::format("the table is cut short: the closing row \"{},{}\" is missing",
                                             CLOSING_KEY, rowsRead()));
            }
        } catch (const TableError& error) {
            throw TableError(describePlace(sheet_, line_, column_) + ": " + error.what());
        }
    }

private:
    void onField(std::optional<std::string_view> field) override {
        if (closed_) throw TableError("a row follows the closing row");
        // The key closes the table only in the first column below the header; elsewhere it is
        // ordinary text.
        if (line_ >= HEADER_ROWS && column_ == 0 && field == CLOSING_KEY) closing_ = true;
        if (closing_) return readClosing(field);
        if (line_ == SHEET_NAMES) {
            addColumn(field.value_or(""));
        } else if (column_ >= sheet_.columns_.size()) {
            throw TableError("the row is longer than the header");
        } else if (line_ == TYPES) {
            sheet_.columns_[column_].setType(field.value_or(""));
        } else if (line_ >= HEADER_ROWS) {
            // The meanings row reaches neither this branch nor the one above: only its width is
            // checked, and its text is dropped.
            if (!field && column_ == 0) throw TableError("the key is missing");
            sheet_.cells_.push_back(field ? store(*field, sheet_.columns_[column_]) : Stored());
        }
        ++column_;
    }

    void readClosing(std::optional<std::string_view> field) {
        // Only the second field matters, as in "#end,120" after 120 data rows. It is compared as
        // text, so "0120" does not match.
        if (column_++ != 1) return;
        if (field != std::to_string(rowsRead())) {
            throw TableError(
                fmt::format("the closing row counts {} rows, but {} are there", field.value_or(""), rowsRead()));
        }
        counted_ = true;
    }

    void onRowEnd() override {
        if (closing_) {
            if (!counted_) throw TableError("the closing row does not count the rows");
            closed_ = true;
            return;
        }
        // Cannot wrap around, since onField refuses a field beyond the last column.
        const size_t missing = sheet_.columns_.size() - column_;
        if (line_ == TYPES && missing > 0) throw TableError("the type is missing");
        // Short rows are filled up with absent cells, so that the array stays rectangular: 3
        // fields under 5 columns get 2 more. Finding a cell by row and column depends on it.
        if (line_ >= HEADER_ROWS) sheet_.cells_.insert(sheet_.cells_.end(), missing, Stored());
        ++line_;
        column_ = 0;
    }

    void addColumn(std::string_view name) {
        // findColumn never finds an empty name, so several columns may go unnamed.
        if (sheet_.findColumn(name)) throw TableError(fmt::format("'{}' names two columns", name));
        sheet_.columns_.emplace_back().name = name;
    }

    Stored store(std::string_view text, const Column& column) {
        if (holdsWholeNumbers(column)) {
            const auto number = exactInteger(text);
            // Such a number is kept in the cell itself and takes no room in the pool. One outside
            // the limits goes on as text, as does text that is no whole number, which check() then
            // judges.
            if (number && *number > -Stored::LIMIT && *number < Stored::LIMIT) return Stored::ofNumber(*number);
        }
        // Design sheets repeat a cell down long runs of rows, such as a reward over a band of levels: it is checked
        // and kept once.
        if (const auto above = textAbove(); above && sheet_.textOf(*above) == text) return *above;
        check(text, column.format);
        // Taken before the append, so it is where the text begins. The pool starts with one null
        // character, so no text has offset 0.
        const auto stored = Stored::ofOffset(sheet_.pool_.size());
        sheet_.pool_.append(text).push_back('\0');
        return stored;
    }

    // Needs at least one column, which the header provides. The closing row adds no cells and
    // earlier rows were filled up, so the division is exact.
    size_t rowsRead() const { return sheet_.cells_.size() / sheet_.columns_.size(); }

    /// The text kept for the cell above the one being read.
    std::optional<Stored> textAbove() const {
        const auto& cells = sheet_.cells_;
        if (cells.size() < sheet_.columns_.size()) return std::nullopt;
        // The cell being read is not in the array yet. With 4 columns and 10 cells stored, the
        // next is number 10, counted from 0, and the one above it is 10 - 4 = 6.
        const Stored above = cells[cells.size() - sheet_.columns_.size()];
        return above.isAbsent() || above.isNumber() ? std::nullopt : std::optional(above);
    }

    Sheet& sheet_;
    size_t line_ = 0;
    size_t column_ = 0;
    bool closing_ = false, counted_ = false, closed_ = false;
};

Sheet::Sheet(std::string name, std::string_view csv, Closing closing) : name_(std::move(name)), pool_(1, '\0') {
    Reader(*this).read(csv, closing);
    cells_.shrink_to_fit();
    pool_.shrink_to_fit();
    rowCount_ = static_cast<uint32_t>(cells_.size() / columns_.size());
    // Comes last because it goes by rowCount_ and the finished cells.
    indexKeys();
}

Sheet::File Sheet::File::of(const std::string& dataPath) {
    auto file = Files::getInstance().find(dataPath);
    if (!file) throw TableError(dataPath + " is missing");
    // A change of either the time or the size makes load() read the file anew.
    const std::pair version(std::filesystem::last_write_time(*file), std::filesystem::file_size(*file));
    return {file->string(), version};
}

std::shared_ptr<const Sheet> Sheet::load(const std::string& path, const File& file) {
    // Outlives the singletons, and holds no sheet: what reads a table holds it, and may let it go. No run can see
    // another through it, since sheets never change.
    static Kept<std::map<std::string, std::pair<File::Version, std::weak_ptr<const Sheet>>, std::less<>>> sheets;

    // Creates an empty entry for a new path; its weak pointer then locks to null and the file is
    // read.
    auto& [read, sheet] = (*sheets)[file.path];
    if (auto held = sheet.lock(); held && read == file.version) return held;
    const auto csv = files::read(file.path);
    if (!csv) throw TableError(path + " cannot be read");
    auto made = std::make_shared<const Sheet>(path, *csv, Closing::Required);
    // The entry changes only once the new sheet is complete: if reading throws, the old version
    // stays and the next call tries again. Holders of an earlier sheet keep it.
    read = file.version;
    sheet = made;
    return made;
}

size_t Sheet::heapBytes() const {
    // A hash map's node holds the key, its row and the link to the next; a text key's node also keeps its hash.
    constexpr size_t NUMBER_KEY_NODE = 32, TEXT_KEY_NODE = 48;
    // Counts capacity, not size, since reserved room takes memory too.
    size_t bytes = sizeof(Sheet) + heapBytesOf(name_) + cells_.capacity() * sizeof(Stored) + heapBytesOf(pool_);
    bytes += columns_.capacity() * sizeof(Column);
    for (const Column& column : columns_) {
        bytes += heapBytesOf(column.name) + heapBytesOf(column.targetTable) + heapBytesOf(column.targetColumn);
    }
    bytes += numberKeys_.size() * NUMBER_KEY_NODE + numberKeys_.bucket_count() * sizeof(void*);
    return bytes + textKeys_.size() * TEXT_KEY_NODE + textKeys_.bucket_count() * sizeof(void*);
}

void Sheet::indexKeys() {
    for (uint32_t row = 0; row < rowCount(); ++row) {
        if (holdsWholeNumbers(columns_.front())) {
            // Where a key is repeated, the last row wins. The first column's format decides for
            // the whole sheet which of the two maps is filled.
            numberKeys_[cell(row, 0).asInt()] = row;
        } else {
            textKeys_[textOf(stored(row, 0))] = row;
        }
    }
}

std::optional<uint32_t> Sheet::findColumn(std::string_view name) const {
    const auto found = std::ranges::find(columns_, name, &Column::name);
    // An empty name finds nothing, even where a column is unnamed.
    if (name.empty() || found == columns_.end()) return std::nullopt;
    return static_cast<uint32_t>(found - columns_.begin());
}

std::optional<uint32_t> Sheet::findRow(int64_t key) const {
    // In a sheet with text keys the number is looked up as its decimal text, 42 as "42".
    return textKeys_.empty() ? lookUp(numberKeys_, key) : lookUp(textKeys_, std::to_string(key));
}

std::optional<uint32_t> Sheet::findRow(std::string_view key) const {
    if (!textKeys_.empty()) return lookUp(textKeys_, key);
    // In a sheet with number keys, a text that is not wholly a number matches no row.
    const auto number = exactInteger(key);
    return number ? findRow(*number) : std::nullopt;
}

std::string Sheet::describe(uint32_t row, uint32_t column) const {
    // Data rows count from 0 below the header, so row 0 is reported as row 4.
    return describePlace(*this, row + HEADER_ROWS, column);
}

}  // namespace config
