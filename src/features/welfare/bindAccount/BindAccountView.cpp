/*
 * Builds one of two pages, picked by the `showtype` of the open request, which is read once in the
 * constructor. The draw-code page shows a stored code at once; otherwise it has the controller ask
 * for one, and the answer comes back through `showDrawCode`. The binding page checks the typed
 * account and hands it to the controller, which deals with the answer and closes the panel.
 */
#include "features/welfare/bindAccount/BindAccountView.h"

#include "base/Text.h"
#include "features/welfare/bindAccount/BindAccountController.h"
#include "features/welfare/bindAccount/BindAccountModel.h"
#include "runtime/events/Dispatcher.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/EditBox.h"
#include "ui/notices/Tips.h"
#include "ui/text/Labels.h"

namespace {

// The size of one digit in the `DIGITS` strip; it has to change together with that picture.
constexpr Size DIGIT_CELL{55, 71};

std::string drawRules() {
    return "1、活动当天，会有主播直播抽奖（更多抽奖详情请查看" + BindAccountModel::eventPage() +
           "），当主播开始抽奖\n时，玩家在弹幕发送自己的'抽奖码'，主播会从弹幕中随机抽取一个幸运号码。\n\n"
           "2、被抽中的玩家，我们会通过游戏内'系统邮件'方式通知玩家，并附上游戏道具礼包一份。";
}

}  // namespace

BindAccountView::BindAccountView(const OpenCloseRequest& request)
    : BasePanel({.style = 1}), showtype_(optionsOf<EventType::OPEN_CLOSE_BIND_ACCOUNT_VIEW>(request).showtype) {}

void BindAccountView::build() {
    setPicture("bg", "#bindAccount/bg.png");
    if (showtype_ == BindAccountOptions::DRAW_CODE) {
        buildDrawCodePage();
    } else {
        buildBindPage();
    }
}

void BindAccountView::onCloseClickedHandler() {
    closePanel(EventType::OPEN_CLOSE_BIND_ACCOUNT_VIEW);
}

void BindAccountView::buildDrawCodePage() {
    setTitleLabel("#bindAccount/title2.png");
    setPicture("jiang", "#bindAccount/jiang.png");
    // Made before the stored code is looked up, as both cases need it. `showDrawCode` finds it by
    // this name.
    auto& code = place("code", ui::newLabelAtlas("", {.picture = DIGITS, .cell = DIGIT_CELL}));
    setText("rules", drawRules(), ui::color::def1);
    setText("drawNote", "备注：若直播弹幕中抽到无效的抽奖码，则视为放弃奖励。", ui::color::green);
    const std::string stored = BindAccountModel::storedDrawCode();
    // Ends the page here: a stored code needs neither a request nor the button.
    if (!stored.empty()) return code.setString(stored);
    // Asked for on opening, so that the code can be there by the time of the tap. After an earlier
    // tap the label shows empty and fills when the answer comes.
    BindAccountController::requestDrawCode();
    code.setVisible(false);
    place("reveal", ui::newYellow1Button("#common/btnmashanglingqu.png", [this] {
              get<Node>("code").setVisible(true);
              // The button goes away with its first tap, as there is nothing more to reveal.
              get<UIButton>("reveal").setVisibleEnable(false);
          }));
}

std::vector<std::string> BindAccountView::picturesAhead() {
    // Read from storage on each call: the list is empty until a code is stored, then names the
    // strip. The controller therefore stores the code before it reports the change.
    if (BindAccountModel::storedDrawCode().empty()) return {};
    return {DIGITS};
}

void BindAccountView::showDrawCode(const std::string& code) {
    // The binding page has no such label. An answer that arrives while that page is open changes
    // nothing here, but the controller has stored the code already.
    if (auto* label = find<DigitLabel>("code")) label->setString(code);
}

void BindAccountView::buildBindPage() {
    setTitleLabel("#bindAccount/title1.png");
    setPicture("bindPic", "#bindAccount/bindAccount.png");
    setText("accountCaption", "斗鱼账号：", ui::color::def1);
    place("accountBox", ui::newEditBox({.size = {300, 44}, .placeholder = "请输入斗鱼账号"}));
    auto& bindButton = place("bind", ui::newYellow1Button("", [this] { bind(); }));
    // Twice as wide at the same height; the caption is empty because the words are a picture of
    // their own, `bindWords`.
    bindButton.setContentSize({bindButton.getContentSize().width * 2, bindButton.getContentSize().height});
    setPicture("bindWords", "#bindAccount/bindAndget.png");
    setText("timeCaption", "活动时间：", ui::color::def1);
    setText("time", "永久");
    setText("rewardCaption", "活动奖励：", ui::color::def1);
    setText("reward", "3000鱼丸");
    setText("contentCaption", "活动内容：", ui::color::def1);
    setText("content",
            "    活动期间，玩家角色等级达到10级，并且绑定了斗鱼账号（即用户名），点击‘绑定\n并领取鱼丸’即可获得奖励。");
    setText("bindNote",
            "备注：奖励一般在1-2小时内到达绑定的斗鱼账号，一个手机只能绑定一个斗鱼账号，每个\n斗鱼账号只能被绑定一次。",
            ui::color::green);
}

void BindAccountView::bind() {
    const std::string account = get<EditBox>("accountBox").getString();
    // Trimmed for this check alone: an account of blanks is refused, any other is sent as typed.
    if (text::trim(account).empty()) return ui::showTip("请输入正确的账号！");
    BindAccountController::requestBind(account);
}
