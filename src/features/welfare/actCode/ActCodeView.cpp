#include "features/welfare/actCode/ActCodeView.h"

#include "features/welfare/actCode/ActCodeEvents.h"
#include "game/util/InputChecks.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/EditBox.h"

// The hall does not load the page's pictures, so the page does, before the layout's pictures are made.
ActCodeView::ActCodeView() : BaseLayer({.layout = "ActCodeView"}) {
    Subscription atlas = ui::borrowPlists({"allPlist/actCode.plist"});
    hasAtlas_ = static_cast<bool>(atlas);
    keep(std::move(atlas));
}

void ActCodeView::build() {
    if (!hasAtlas_) return;
    box_ = place("box", ui::newEditBox({.size = {440, 48}, .placeholder = "请在此处输入你的激活码"}));
    place("redeem", ui::newRed1Button("兑 换", [this] { redeem(); })).kind(ButtonKind::Claims);
}

void ActCodeView::redeem() {
    // The code goes out as letters and digits only; what was typed stays in the box until something is sent.
    const std::string code = InputCheck::cleanCode(box_->getString());
    if (code.empty()) return ui::showTip("请输入正确的激活码！");
    dispatchEvent<EventType::REQUEST_WELFARE_ACTIVATE_VODE>({code});
    box_->setString("");
}
