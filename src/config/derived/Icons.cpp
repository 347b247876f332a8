/*
 * Splits the function icons into the top row, the bottom bar and the icons folded under another,
 * using `istop` first and `parentid` second. A top icon stays in the top row even if it names a
 * parent.
 */
#include "config/derived/Icons.h"

#include "config/Builders.h"

namespace gameconfig {

DERIVED_TABLE(activityIconsByKey) {
    return indexBy(activityIcons2(), &activityIcons2Row::key);
}

DERIVED_TABLE(funcTopIcons) {
    return rowsWhere(funcIcons(), [](auto row) { return row.istop() > 0; });
}

DERIVED_TABLE(funcBottomIcons) {
    return rowsWhere(funcIcons(), [](auto row) { return row.istop() <= 0 && row.parentid() <= 0; });
}

DERIVED_TABLE(funcChildIcons) {
    config::Groups<int64_t, funcIconsRow> children;
    for (auto row : funcIcons()) {
        if (row.istop() > 0) continue;
        // Creates the group even if it stays empty, so an icon without children still has an
        // entry.
        children.slot(row.fucid());
        if (row.parentid() > 0) children.slot(row.parentid()).push_back(row);
    }
    return children;
}

DERIVED_TABLE(funcIconAll) {
    return indexBy(funcIcons(), &funcIconsRow::fucid);
}

}  // namespace gameconfig
