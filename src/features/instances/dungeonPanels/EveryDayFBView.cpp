/*
 * Adapts the shared dungeon window to dungeons that wait for a server day. One check,
 * checkLimitOpenDay, gives a day while the row is closed and drives the red line, the refusal to
 * enter or sweep and the missing finger, so the three agree.
 */
#include "features/instances/dungeonPanels/EveryDayFBView.h"

#include <fmt/format.h>

#include "features/instances/dungeon/DungeonController.h"
#include "game/role/RoleModel.h"
#include "runtime/state/DataGlobal.h"
#include "tables/mapServerVO.h"

namespace {

/// From this month-card level on, the guide points at the sweep.
constexpr int SWEEP_GUIDE_MONTH_CARD_LEVEL = 2;

std::string openDayText(int64_t day) {
    return fmt::format("开服第{}天可挑战", day);
}

}  // namespace

EveryDayFBView::EveryDayFBView(const OpenCloseRequest& request)
    : DungeonPanel(request, DungeonModel::getEveryDayFBVO(), ui::color::white) {}

void EveryDayFBView::build() {
    setTitleTxt("进阶副本");
    DungeonPanel::build();
    // Asked for after the base build, whose watch on the model shows the counts when they change.
    DungeonController::requestInfoFBEnterNum();
}

void EveryDayFBView::showRow(const Instance& row) {
    DungeonPanel::showRow(row);
    const auto day = DungeonModel::checkLimitOpenDay(row);
    // The empty text clears the line left by the row shown before.
    setText("openDay", day ? openDayText(*day) : "", ui::color::red);
}

std::pair<std::string, bool> EveryDayFBView::conditionOf(const Instance& row) const {
    const int64_t level = gameconfig::mapServerVO().at(row.mapId()).enter_level();
    return {fmt::format("{}级", level), myRole().level() >= level};
}

std::string EveryDayFBView::dayRefusal(const Instance& row) const {
    const auto day = DungeonModel::checkLimitOpenDay(row);
    return day ? openDayText(*day) : "";
}

bool EveryDayFBView::isSweepFree(const Instance&) const {
    return dataGlobal().month_vip;
}

DungeonPanel::Finger EveryDayFBView::fingerOf(const Instance& row) const {
    if (DungeonModel::checkLimitOpenDay(row)) return Finger::None;
    if (!isGoodsEnough()) return Finger::Buy;
    // For a role of level 300 and a sweep level of 300, card level 1 gives Enter and level 2 gives
    // Sweep.
    const bool mayPointAtSweep =
        row.sweepLevel() <= myRole().level() && dataGlobal().month_vip_lv >= SWEEP_GUIDE_MONTH_CARD_LEVEL;
    return mayPointAtSweep ? Finger::Sweep : Finger::Enter;
}
