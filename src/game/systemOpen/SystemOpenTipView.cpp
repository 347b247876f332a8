/*
 * Keeps the tip in step with SystemOpenModel by asking it once when built and again on each event
 * that build() listens for.
 */
#include "game/systemOpen/SystemOpenTipView.h"

#include "game/role/RoleModel.h"
#include "game/systemOpen/SystemOpenModel.h"

void SystemOpenTipView::build() {
    listenAny({EventType::ROLE_LEVEL_CHANGED, EventType::ROLE_GRADE_CHANGED, EventType::SYSTEM_OPEN_DAY_CHANGED_CHECK},
              &SystemOpenTipView::updateView);
    updateView();
}

void SystemOpenTipView::updateView() {
    const auto next = SystemOpenModel::getInstance().getDataByAll(myRole().level());
    // Set before the early return, so the tip hides when nothing is left to announce.
    setVisible(next.has_value());
    if (!next) return;
    setText("openName", next->name);
    setText("openCondition", next->condition);
}
