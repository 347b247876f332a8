#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "config/Row.h"

namespace config {

/// The part of Table that does not depend on the row type.
class TableBase {
public:
    /// The number of rows, repeated keys included.
    int64_t allcount() const { return rowCount(); }
    size_t size() const { return rowCount(); }
    bool empty() const { return rowCount() == 0; }

    bool contains(int64_t key) const { return findIndex(key).has_value(); }
    bool contains(std::string_view key) const { return findIndex(key).has_value(); }

    /// The channel that was known when the table was first read; its per-channel rows follow this one for good.
    const std::string& agentAtLoad() const;

protected:
    explicit TableBase(const Schema& schema);

    uint32_t rowCount() const;
    std::optional<uint32_t> findIndex(int64_t key) const;
    std::optional<uint32_t> findIndex(std::string_view key) const;
    uint32_t indexOf(int64_t key) const;
    uint32_t indexOf(std::string_view key) const;
    uint32_t indexOfRowNumber(int64_t number) const;
    /// As findIndex, and logs a key that has no row.
    std::optional<uint32_t> findSentIndex(int64_t key) const;

    const LoadedTable* table_;
};

/// A read-only view of a data table, as `gameconfig::<name>()` returns it. Making the first view loads the table.
template <class RowType>
class Table : public TableBase {
public:
    using value_type = RowType;

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = RowType;
        using difference_type = std::ptrdiff_t;
        using reference = RowType;
        using pointer = void;

        iterator() = default;
        iterator(const LoadedTable* table, uint32_t index) : table_(table), index_(index) {}

        RowType operator*() const { return RowType(*table_, index_); }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        iterator operator++(int) { return {table_, index_++}; }
        bool operator==(const iterator&) const = default;

    private:
        const LoadedTable* table_ = nullptr;
        uint32_t index_ = 0;
    };

    Table() : TableBase(RowType::SCHEMA) {}

    iterator begin() const { return {table_, 0}; }
    iterator end() const { return {table_, rowCount()}; }

    /// The row of a key; of two rows with one key, the later.
    std::optional<RowType> find(int64_t key) const { return rowIf(findIndex(key)); }
    std::optional<RowType> find(std::string_view key) const { return rowIf(findIndex(key)); }
    /// The row of an id that the server sent. The data may lag behind the server, so a missing row is logged and the
    /// reader skips what the id stands for.
    std::optional<RowType> findSent(int64_t key) const { return rowIf(findSentIndex(key)); }

    // These throw TableError when there is no such row.
    RowType at(int64_t key) const { return RowType(*table_, indexOf(key)); }
    RowType at(std::string_view key) const { return RowType(*table_, indexOf(key)); }
    RowType atRowNumber(int64_t number) const { return RowType(*table_, indexOfRowNumber(number)); }

private:
    std::optional<RowType> rowIf(std::optional<uint32_t> index) const {
        return index ? std::optional(RowType(*table_, *index)) : std::nullopt;
    }
};

void substituteRows(const Schema& schema, std::string_view csv);

/// For tests: gives a table other rows until the singletons are torn down, and has the derived tables built anew. The
/// first line names the columns that follow, the key first; there are no type and meaning rows.
template <class RowType>
void substitute(Table<RowType> (* /*table*/)(), std::string_view csv) {
    substituteRows(RowType::SCHEMA, csv);
}

}  // namespace config
