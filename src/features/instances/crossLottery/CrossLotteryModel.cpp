/*
 * Answers the windows' questions about the stored periods: which rows a tab has, who won, whether
 * a draw is still open and whether a prize is bound. The rows are built anew as copies at each
 * call, while the bind flags are read from the table once and kept.
 */
#include "features/instances/crossLottery/CrossLotteryModel.h"

#include <map>

#include "base/Containers.h"
#include "game/role/RoleModel.h"
#include "runtime/util/Dates.h"
#include "tables/crossLottery.h"

namespace {

using Period = CrossLotteryModel::Period;

/// The braced prize that begins an entry of the `goods` cell: item, count, bind flag and value.
const config::Term* prizeOf(const config::Term& entry) {
    if (!entry.isList || entry.size() == 0) return nullptr;
    const config::Term& prize = entry[0];
    // The last test tells one entry from a list of entries. In a list, the first term is itself an
    // entry that begins with a braced prize, so null is returned and readBindFlags goes through
    // the entries one by one.
    return prize.isList && prize.size() >= 3 && !prize[0].isList ? &prize : nullptr;
}

std::map<int64_t, bool> readBindFlags() {
    std::map<int64_t, bool> flags;
    for (const auto& row : gameconfig::crossLottery()) {
        const config::Term goods = row.goods();
        const auto take = [&flags](const config::Term& entry) {
            // `emplace` keeps the first flag found for an item; later rows with the same item do
            // not change it.
            if (const config::Term* prize = prizeOf(entry))
                flags.emplace((*prize)[0].asInt(), (*prize)[2].asInt() != 0);
        };
        if (prizeOf(goods)) {
            take(goods);
        } else {
            for (const config::Term& entry : goods) take(entry);
        }
    }
    return flags;
}

}  // namespace

bool CrossLotteryModel::isMine(const Period& period) {
    return period.role_id() != 0 && period.role_id() == myRole().role_id();
}

std::vector<Period> CrossLotteryModel::rowsOf(int tab) const {
    std::vector<Period> rows;
    if (tab == ALL_PERIODS) {
        rows = *allHistory;
        for (Period& row : rows) {
            const auto* mine = findIf(*myHistory, [&row](const Period& entry) { return entry.id() == row.id(); });
            // Changes the copied row, not `allHistory`. Periods absent from `myHistory` stay as
            // the server sent them.
            if (mine) *row.mutable_my_no_list() = mine->my_no_list();
        }
    } else if (tab == WON) {
        std::ranges::copy_if(*myHistory, std::back_inserter(rows), [](const Period& entry) { return isMine(entry); });
    } else {
        rows = *myHistory;
    }
    std::ranges::stable_sort(rows, std::greater(), &Period::id);
    return rows;
}

bool CrossLotteryModel::isUndecided(int64_t id) const {
    const auto& current = period.get();
    // False for all periods until the server has told the current one. With period 9 at status 2,
    // id 9 gives true and id 8 false.
    return current && current->id() == id && current->status() < DRAWN;
}

bool CrossLotteryModel::getCrossDuoBaoItemIsBind(int64_t itemId) const {
    if (!bindFlags_) bindFlags_ = readBindFlags();
    return valueOr(*bindFlags_, itemId, true);
}

std::string CrossLotteryModel::formatMillis(int64_t millis) {
    return GameUtil::getFormatDate3(millis / 1000) + "." + std::to_string(millis % 1000);
}
