#include "features/welfare/bindAccount/BindAccountController.h"

#include "base/Text.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/welfare/bindAccount/BindAccountModel.h"
#include "features/welfare/bindAccount/BindAccountView.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/net/AsynchronousPhp.h"
#include "runtime/time/TimerManager.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/PanelsAhead.h"

FEATURE_ENTRY(BindAccountController)

namespace {

/// The row of main-screen icons that a bound account changes.
constexpr int ICON_FLOOR = 3;
constexpr double CLOSE_DELAY = 1;

}  // namespace

void BindAccountController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_BIND_ACCOUNT_VIEW,
                   {.atlases = {"allPlist/bindAccount.plist"}, .picturesAhead = BindAccountView::picturesAhead});
}

void BindAccountController::requestDrawCode() {
    auto& self = getInstance();
    AsynchronousPhp::startasynchronousphp(self, BindAccountModel::drawCodeAddress(),
                                          [&self](const std::string& answer) { self.drawCodeArrived(answer); });
}

void BindAccountController::requestBind(const std::string& account) {
    auto& self = getInstance();
    AsynchronousPhp::startasynchronousphp(self, BindAccountModel::bindAddress(account),
                                          [&self](const std::string& answer) { self.bindAnswered(answer); });
}

void BindAccountController::drawCodeArrived(const std::string& answer) {
    const auto code = BindAccountModel::drawCodeOf(answer);
    if (!code) return ui::showTip("获取失败，请重试！");
    BindAccountModel::storeDrawCode(*code);
    if (auto* view = panel_.get()) view->showDrawCode(text::number(*code));
    // The hidden label of the open page has the digits' strip already, undecoded: with a code stored the panel names
    // it ahead, so it is decoded now, as it is about to show, and kept for the next opening.
    PanelsAhead::nextShowingChanged(panel_);
}

void BindAccountController::bindAnswered(const std::string& answer) {
    const auto reply = BindAccountModel::bindAnswerOf(answer);
    if (!reply) return ui::showTip("网络数据解析错误");
    if (!reply->msg.empty()) ui::showTip(HtmlUtil::escape(reply->msg));  // the service's words are plain text
    if (reply->code != BindAccountModel::BOUND && reply->code != BindAccountModel::ALREADY_BOUND) return;
    if (reply->code == BindAccountModel::BOUND) ui::showTip("绑定并领取成功");
    BindAccountModel::markAccountBound();
    after(CLOSE_DELAY, [this] {
        panel_.close();
        dispatchEvent<EventType::REQUEST_MODIFY_MAINUI_ICON>({.floor = ICON_FLOOR});
    });
}
