#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/Cell.h"
#include "config/Column.h"

namespace config {

/// One table file, parsed and checked. Immutable; rows and columns count from 0.
class Sheet {
public:
    /// A cell in four bytes: nothing, a small whole number, or the place of a text in the sheet's pool.
    class Stored {
    public:
        static constexpr int64_t LIMIT = 1 << 30;

        Stored() = default;
        static Stored ofNumber(int64_t number) { return Stored(static_cast<int32_t>(number * 2 + 1)); }
        static Stored ofOffset(size_t offset) { return Stored(static_cast<int32_t>(offset * 2)); }

        bool isAbsent() const { return bits_ == 0; }
        bool isNumber() const { return bits_ & 1; }
        int64_t number() const { return bits_ >> 1; }
        size_t offset() const { return static_cast<size_t>(bits_ >> 1); }

    private:
        explicit Stored(int32_t bits) : bits_(bits) {}
        int32_t bits_ = 0;
    };

    /// Whether the text must end in the closing row, "#end,<number of rows>", which shows that no row was cut off.
    enum class Closing { Optional, Required };

    /// The file that a data path such as "tables/core/tips.csv" names now, the download folder first, and its version
    /// (time and size): what was read of it holds while the version stays the same.
    struct File {
        using Version = std::pair<std::filesystem::file_time_type, uintmax_t>;

        std::string path;  ///< a text, where a path would keep each of its parts apart
        Version version;

        /// Throws TableError where there is no such file.
        static File of(const std::string& dataPath);
        bool operator==(const File&) const = default;
    };

    /// `name` is what errors call the file. Throws TableError at a malformed file or cell, and at a closing row that
    /// is missing where it is required, is not the last, or counts other rows than there are.
    Sheet(std::string name, std::string_view csv, Closing closing = Closing::Optional);
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    /// The sheet in a data file such as "tables/core/tips.csv", the download folder first, which must have its closing
    /// row. A file that has not changed is parsed again only once no reading of it is held.
    static std::shared_ptr<const Sheet> load(const std::string& path) { return load(path, File::of(path)); }
    static std::shared_ptr<const Sheet> load(const std::string& path, const File& file);

    const std::string& name() const { return name_; }
    const std::vector<Column>& columns() const { return columns_; }
    uint32_t rowCount() const { return rowCount_; }
    /// Roughly what the sheet takes of the heap: its cells, texts, columns and key indexes.
    size_t heapBytes() const;

    std::optional<uint32_t> findColumn(std::string_view name) const;
    std::optional<uint32_t> findRow(int64_t key) const;
    std::optional<uint32_t> findRow(std::string_view key) const;
    Cell cell(uint32_t row, uint32_t column) const { return {*this, row, column}; }

    /// Names a cell for an error text, with the row number that a spreadsheet program shows.
    std::string describe(uint32_t row, uint32_t column) const;

    Stored stored(uint32_t row, uint32_t column) const { return cells_[row * columns_.size() + column]; }
    std::string_view textOf(Stored text) const { return pool_.data() + text.offset(); }

private:
    class Reader;

    void indexKeys();

    std::string name_;
    std::vector<Column> columns_;
    std::vector<Stored> cells_;
    std::string pool_;  ///< the texts, each ended by a zero byte; an absent cell points at the first, empty one
    std::unordered_map<int64_t, uint32_t> numberKeys_;
    std::unordered_map<std::string_view, uint32_t> textKeys_;
    uint32_t rowCount_ = 0;
};

}  // namespace config
