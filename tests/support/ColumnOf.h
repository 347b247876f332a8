#pragma once

#include <functional>
#include <type_traits>
#include <vector>

/// One column of a list of table rows, for comparing with the values expected.
template <class Rows, class GetCell>
auto columnOf(const Rows& rows, GetCell cellOf) {
    std::vector<std::remove_cvref_t<std::invoke_result_t<GetCell, const typename Rows::value_type&>>> cells;
    cells.reserve(rows.size());
    for (const auto& row : rows) cells.push_back(std::invoke(cellOf, row));
    return cells;
}
