#pragma once

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "config/Agent.h"
#include "config/Derived.h"
#include "config/Index.h"
#include "config/Table.h"

/// The steps that derived tables are built from. `rows` is a table or a list of rows, and is walked in order; a key is
/// a column (`&itemVORow::kind`) or a function of the row.
namespace config {

template <class Rows>
using RowOf = typename Rows::value_type;

template <class Rows, class GetKey>
using KeyOf = std::remove_cvref_t<std::invoke_result_t<GetKey, const RowOf<Rows>&>>;

template <class Rows>
std::vector<RowOf<Rows>> rowsOf(const Rows& rows) {
    return {rows.begin(), rows.end()};
}

template <class Rows, class Test>
std::vector<RowOf<Rows>> rowsWhere(const Rows& rows, Test test) {
    std::vector<RowOf<Rows>> kept;
    for (const auto& row : rows) {
        if (std::invoke(test, row)) kept.push_back(row);
    }
    return kept;
}

/// Ascending, unless `before` says otherwise. Rows with equal keys keep their order.
template <class Rows, class GetKey, class Before = std::less<>>
std::vector<RowOf<Rows>> sortedBy(const Rows& rows, GetKey key, Before before = {}) {
    auto sorted = rowsOf(rows);
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& left, const auto& right) {
        return before(std::invoke(key, left), std::invoke(key, right));
    });
    return sorted;
}

/// The last row met for a key wins.
template <class Rows, class GetKey>
auto indexBy(const Rows& rows, GetKey key) {
    Index<KeyOf<Rows, GetKey>, RowOf<Rows>> index;
    for (const auto& row : rows) index.put(std::invoke(key, row), row);
    return index;
}

template <class Rows, class GetOuter, class GetInner>
auto indexBy(const Rows& rows, GetOuter outer, GetInner inner) {
    NestedIndex<KeyOf<Rows, GetOuter>, KeyOf<Rows, GetInner>, RowOf<Rows>> index;
    for (const auto& row : rows) index.slot(std::invoke(outer, row)).put(std::invoke(inner, row), row);
    return index;
}

/// As indexBy, with one key or two, but the first row met wins.
template <class Rows, class... GetKeys>
auto indexByFirst(const Rows& rows, GetKeys... keys) {
    auto reversed = rowsOf(rows);
    std::reverse(reversed.begin(), reversed.end());
    return indexBy(reversed, keys...);
}

template <class Rows, class GetKey>
auto groupBy(const Rows& rows, GetKey key) {
    Groups<KeyOf<Rows, GetKey>, RowOf<Rows>> groups;
    for (const auto& row : rows) groups.slot(std::invoke(key, row)).push_back(row);
    return groups;
}

template <class Rows, class GetKey>
auto setOf(const Rows& rows, GetKey key) {
    std::set<KeyOf<Rows, GetKey>> keys;
    for (const auto& row : rows) keys.insert(std::invoke(key, row));
    return keys;
}

/// What the channel column says in rows that serve every channel without rows of its own.
inline constexpr std::string_view DEFAULT_AGENT = "default";

/// The rows of `agent`, or else the default rows; never a mixture.
template <class Rows, class GetAgent>
std::vector<RowOf<Rows>> filterRowsByAgent(const Rows& rows, GetAgent agentOf, std::string_view agent) {
    const auto rowsFor = [&](std::string_view name) {
        return rowsWhere(rows, [&](const auto& row) { return !name.empty() && std::invoke(agentOf, row) == name; });
    };
    auto own = rowsFor(agent);
    return own.empty() ? rowsFor(DEFAULT_AGENT) : own;
}

/// The same for the channel that was known when the table was first read.
template <class RowType, class GetAgent>
std::vector<RowType> filterRowsByAgent(const Table<RowType>& table, GetAgent agentOf) {
    return filterRowsByAgent(table, agentOf, table.agentAtLoad());
}

}  // namespace config
