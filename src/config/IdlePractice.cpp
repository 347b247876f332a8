#include "config/IdlePractice.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/Capped.h"
#include "base/Text.h"
#include "tables/guaji.h"

namespace idlePractice {
namespace {

/// More VIP levels than any table gives a column of its own.
constexpr int MOST_VIP_COLUMNS = 100;

std::optional<gameconfig::guajiRow> terms() {
    for (const auto row : gameconfig::guaji()) return row;
    return std::nullopt;
}

}  // namespace

int64_t allowance(int vipLevel) {
    const auto row = terms();
    if (!row) return 0;
    // The level comes from the server: the search begins at the highest level that has a column (below 0, none).
    for (int level = capped(vipLevel, {.most = MOST_VIP_COLUMNS - 1, .least = -1}); level >= 0; --level) {
        const auto cell = row->cell("v" + text::number(level) + "Time");
        if (!cell.isAbsent()) return cell.asInt();
    }
    return 0;
}

int64_t maxExp() {
    const auto row = terms();
    return row ? row->max_exp() : 0;
}

int64_t priceUnits(int64_t exp) {
    const auto row = terms();
    const int64_t perExp = std::max<int64_t>(1, row ? row->perExp() : 1);
    return exp / perExp + (exp % perExp > 0 ? 1 : 0);
}

bool countsOn(int64_t mapId) {
    const auto row = terms();
    if (!row) return false;
    const std::vector<int64_t> maps = row->map();
    return std::ranges::find(maps, mapId) != maps.end();
}

}  // namespace idlePractice
