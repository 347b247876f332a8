/*
 * Joins the rows of `activityIcons2` with the entries of MainUIConfig and sorts those into floors.
 * The constructor goes over the table twice: first it copies the placement into each entry that
 * has a row, then it picks the top icons, gives them their children and fills floors 1 to 4.
 * Floors 5 to 7 are filled last, from the sorted lists. The lists hold plain pointers into
 * MainUIConfig, so its entries must stay where they are.
 */
#include "features/mainScreen/IconFloors.h"

#include <algorithm>

#include "base/Containers.h"
#include "base/Text.h"
#include "game/role/RoleModel.h"
#include "runtime/state/DataGlobal.h"
#include "tables/activityIcons2.h"

namespace {

using IconFloorsRow = gameconfig::activityIcons2Row;
using Entries = std::map<std::string, MainUIIconEntry*>;

constexpr int TOP_ICON = 1;  // `up_icon`; any other is a child

void copyPlacement(const IconFloorsRow& row, MainUIIconEntry& entry) {
    entry.key = row.key();
    entry.floor = static_cast<int>(row.floor());
    entry.weight = row.weight();
    entry.openlv = row.openlv().value_or(1);
    entry.shopenlv = row.shopenlv().value_or(1);
    entry.proxy = row.proxy();
    entry.icon = row.icon();
    entry.show_floor = static_cast<int>(row.show_floor());
    entry.isEffKeep = row.isEffKeep();
    const auto& effect = row.eff();
    entry.eff = effect.empty() ? "" : effect[0];
    entry.needbend = effect.size() > 1 && text::toReal(effect[1]).value_or(0) > 0;
    if (const auto& size = row.iconSize(); size.size() >= 2) entry.iconSize = Size(size[0], size[1]);
}

IconList childrenOf(const IconFloorsRow& row, const Entries& joined) {
    IconList children;
    for (const auto& key : row.down_icon()) {
        // A key without a joined entry is skipped, so no null gets into the list.
        if (const auto* child = valueOr(joined, key)) children.push_back(child);
    }
    // Heaviest first, the reverse of the order on a floor.
    std::ranges::stable_sort(children, std::greater(), &MainUIIconEntry::weight);
    return children;
}

}  // namespace

bool MainUIIconEntry::openFuncWithLv() const {
    // An entry without an `openFunc` is held back by level and channel alone.
    return myRole().level() >= (dataGlobal().isShenHeFu() ? shopenlv : openlv) && ofThisChannel_ &&
           (!openFunc || openFunc());
}

IconFloors::IconFloors() {
    Entries joined;
    for (auto row : gameconfig::activityIcons2()) {
        auto* entry = findIn(MainUIConfig::getInstance().rightTop, row.key());
        if (!entry) continue;
        copyPlacement(row, *entry);
        entry->ofThisChannel_ = entry->proxy.empty() || entry->proxy == DataGlobal::agent_name();
        joined[entry->key] = entry;
    }
    // A parent's row may come before those of its children, so `joined` must be complete by now.
    for (auto row : gameconfig::activityIcons2()) {
        auto* entry = valueOr(joined, row.key());
        if (!entry || row.up_icon() != TOP_ICON || entry->floor < 1 || entry->floor > UNFOLDED_COUNT) continue;
        entry->isNeedFloatWindow = !row.down_icon().empty();
        entry->childrenConfig = childrenOf(row, joined);
        floors_[entry->floor - 1].push_back(entry);
    }
    for (int floor = 0; floor < UNFOLDED_COUNT; ++floor) {
        std::ranges::stable_sort(floors_[floor], {}, &MainUIIconEntry::weight);
        for (const auto* entry : floors_[floor]) {
            if (entry->show_floor < 1) continue;
            // `nth` counts from 1: a `show_floor` of 2 gives floor 6, and one above 3 gives null
            // and is dropped.
            if (auto* folded = nth(floors_, UNFOLDED_COUNT + entry->show_floor)) folded->push_back(entry);
        }
    }
}

const IconList& IconFloors::at(int floor) const {
    static const IconList NONE;
    const auto* list = nth(floors_, floor);
    return list ? *list : NONE;
}
