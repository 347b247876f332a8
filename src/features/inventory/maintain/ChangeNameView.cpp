/*
 * Runs the rename dialog: checks the typed name, asks for the rename and shows either the
 * remaining cool-down or the thanks. The panel sends nothing and closes nothing by itself.
 * Requests go through MaintainController, and closing goes through an event that the controller
 * answers, while the replies come back through showCoolDown and showDone.
 */
#include "base/Clock.h"
#include "base/Text.h"
#include "features/inventory/maintain/MaintainController.h"
#include "features/inventory/maintain/MaintainEvents.h"
#include "features/inventory/maintain/MaintainViews.h"
#include "game/util/InputChecks.h"
#include "runtime/util/Durations.h"
#include "ui/controls/EditBox.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

void closeView() {
    dispatchEvent<EventType::CLOSECHANGENAMEVIEW>();
}

}  // namespace

void ChangeNameView::build() {
    setTitleTxt("提 示");
    place("input", ui::newEditBox({.size = {300, 44},
                                   .placeholder = "请输入更改后的角色名",
                                   .color = ui::color::white,
                                   .onReturn = [this](const std::string& text) { checkInput(text); }}));
    place("confirmBtn", ui::newGreen1Button("确 定", [this] { confirm(); }));
    place("cancelBtn", ui::newYellow1Button("取 消", closeView));
    setText("coolDownCaption", "改名冷却CD:");
    setText("coolDown", "无", ui::color::white);
}

void ChangeNameView::onCloseClickedHandler() {
    closeView();
}

// Runs when the input ends. A good name is written back trimmed, a bad one empties the input and
// shows the first problem, escaped because it is shown as markup.
void ChangeNameView::checkInput(const std::string& typed) {
    auto& input = get<EditBox>("input");
    const auto problems = InputCheck::nameProblems(typed);
    if (problems.empty()) {
        input.setString(std::string(text::trim(typed)));
    } else {
        input.setString("");
        ui::showTip(HtmlUtil::escape(problems.front()));
    }
    // Read back from the input, so a refused name leaves this empty and confirm() stops there.
    pendingName_ = input.getString();
}

void ChangeNameView::confirm() {
    if (pendingName_.empty()) return NotifyOnScreen::add("名字不能为空.");
    MaintainController::requestRename(pendingName_);
}

void ChangeNameView::showCoolDown(int64_t renameTime) {
    const auto show = [this](int64_t left) {
        if (left > 0) {
            setText("coolDown", GameUtil::secondFormatTime(left), ui::color::red);
        } else {
            setText("coolDown", "无", ui::color::white);
        }
    };
    // A time already past gives 0, not a negative countdown. With renameTime 3725 seconds ahead,
    // the label starts at 01:02:05.
    const int64_t left = std::max<int64_t>(renameTime - Clock::unixSeconds(), 0);
    if (left == 0) {
        coolDown_.stop();
        return show(0);
    }
    coolDown_.lasting(static_cast<double>(left), {.onSecond = show, .onEnd = [show] { show(0); }});
}

void ChangeNameView::showDone() {
    // Stopped first, so that no later tick writes to the label hidden below.
    coolDown_.stop();
    setShown({"coolDownCaption", "coolDown", "confirmBtn", "cancelBtn", "input"}, false);
    setText("done", "恭喜您成功更改角色名，换个新角色名，心情都是美美哒！");
    place("doneBtn", ui::newGreen1Button("确 定", closeView));
}
