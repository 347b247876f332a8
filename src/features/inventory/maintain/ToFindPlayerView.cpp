/*
 * Takes a player's name from an edit box and passes it to confirm(), which asks the controller to
 * trace that player with the item in goodsId_.
 */
#include "features/inventory/maintain/MaintainController.h"
#include "features/inventory/maintain/MaintainViews.h"
#include "game/role/RoleModel.h"
#include "ui/controls/EditBox.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/BackKey.h"

void ToFindPlayerView::build() {
    setTitleTxt("提 示");
    setText("desc", "请输入要追踪的玩家名字");
    auto& input = place("input", ui::newEditBox({.size = {300, 44}}));
    place("confirmBtn", ui::newGreen1Button("确 定", [this, &input] { confirm(input.getString()); }));
    place("cancelBtn", ui::newYellow1Button("取 消", [this] { close(); }));
    // On the alert layer, over the panels, it takes the back key as its cancel button.
    ui::closeOnBackKey(*this, [this] { close(); });
}

void ToFindPlayerView::confirm(const std::string& name) {
    if (name.empty()) return NotifyOnScreen::add("玩家名不能为空");
    // Both refusals return before close(), so the panel stays open with the typed name still in
    // the box.
    if (name == myRole().role_name()) return NotifyOnScreen::add("不能追踪自己");
    MaintainController::requestTrace(name, goodsId_);
    close();
}
