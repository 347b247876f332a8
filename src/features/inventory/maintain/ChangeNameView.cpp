#include <fmt/format.h>

#include "base/Clock.h"
#include "base/Text.h"
#include "features/inventory/maintain/MaintainController.h"
#include "features/inventory/maintain/MaintainEvents.h"
#include "features/inventory/maintain/MaintainViews.h"
#include "game/util/InputChecks.h"
#include "ui/controls/EditBox.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

std::string clockText(int64_t seconds) {
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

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

void ChangeNameView::checkInput(const std::string& typed) {
    auto& input = get<EditBox>("input");
    const auto problems = InputCheck::nameProblems(typed);
    if (problems.empty()) {
        input.setString(std::string(text::trim(typed)));
    } else {
        input.setString("");
        ui::showTip(HtmlUtil::escape(problems.front()));
    }
    pendingName_ = input.getString();
}

void ChangeNameView::confirm() {
    if (pendingName_.empty()) return NotifyOnScreen::add("名字不能为空.");
    MaintainController::requestRename(pendingName_);
}

void ChangeNameView::showCoolDown(int64_t renameTime) {
    coolDown_ = std::max<int64_t>(renameTime - Clock::unixSeconds(), 0);
    if (coolDown_ == 0) {
        setText("coolDown", "无", ui::color::white);
        return;
    }
    setText("coolDown", clockText(coolDown_), ui::color::red);
    if (!countdown_.running()) countdown_ = every(1, [this] { tickCoolDown(); });
}

void ChangeNameView::tickCoolDown() {
    if (--coolDown_ > 0) {
        setText("coolDown", clockText(coolDown_), ui::color::red);
        return;
    }
    countdown_ = {};
    coolDown_ = 0;
    setText("coolDown", "无", ui::color::white);
}

void ChangeNameView::showDone() {
    countdown_ = {};
    setShown({"coolDownCaption", "coolDown", "confirmBtn", "cancelBtn", "input"}, false);
    setText("done", "恭喜您成功更改角色名，换个新角色名，心情都是美美哒！");
    place("doneBtn", ui::newGreen1Button("确 定", closeView));
}
