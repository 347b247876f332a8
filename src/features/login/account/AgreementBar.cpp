/*
 * Settles whether the login gate starts open, and lays out the tick box with its agreement links.
 * `build` works out `LoginRun::isAgreed` before `addBox` reads it for the first tick. From then on
 * a change of the box writes both the run and the stored consent, and a tick also calls
 * `onAgreed_`.
 */
#include "features/login/account/AgreementBar.h"

#include "features/login/account/LoginRun.h"
#include "features/login/notices/Agreements.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/CheckBox.h"

namespace {

constexpr int TWO_LINKS = 1;
constexpr int FONT_SIZE = 20;
constexpr char LICENCE[] = "游戏使用许可及服务协议";

}  // namespace

AgreementBar::AgreementBar(std::function<void()> onAgreed)
    : Stack({.direction = ui::Direction::Horizontal, .gap = 4, .align = 0.5f}), onAgreed_(std::move(onAgreed)) {}

void AgreementBar::build() {
    LoginRun& run = LoginRun::getInstance();
    const auto& table = gameconfig::platAgreementInfo();
    const auto row = agreements::channelRow();

    if (gameGlobal().iosPlat) {
        // The channel's own row decides, else `ios_default`; with neither, only stored consent
        // ticks the box.
        const auto decisive = row ? row : table.find("ios_default");
        run.isAgreed = agreements::hasStoredConsent() || (decisive && decisive->default_check());
        addBox();
        return addLink(LICENCE, EventType::OPEN_CLOSE_AGREEMENT_VIEW);
    }
    // With no agreement to show, the gate opens and no box is added, so `box_` stays empty, which
    // `setEnabled` allows for.
    if (row ? !agreements::hasText(*row) : !table.find("default")) {
        run.isAgreed = true;
        return;
    }
    // Without a row the run's present value stands: true in a fresh run, or whatever the last
    // change of the box left.
    run.isAgreed = agreements::hasStoredConsent() || (row ? row->default_check() : run.isAgreed);
    addBox();
    if (!row || row->show_type() != TWO_LINKS) return addLink(LICENCE, EventType::OPEN_CLOSE_AGREEMENT_VIEW2);
    addLink("《用户协议》", EventType::OPEN_CLOSE_AGREEMENT_VIEW2);
    addItem(ui::newLabel("和", FONT_SIZE));
    addLink("《隐私政策》", EventType::OPEN_CLOSE_AGREEMENT_VIEW3);
    run.gateText = "请阅读并同意《用户协议》和《隐私政策》";
}

void AgreementBar::addBox() {
    const auto onChange = [this](bool ticked) {
        // Set before `onAgreed_` runs, so that what it starts finds the gate open. Unticking
        // closes the gate but calls nothing.
        LoginRun::getInstance().isAgreed = ticked;
        agreements::storeConsent(ticked);
        if (ticked) onAgreed_();
    };
    box_ = addItem(ui::newCheckBoxButton({.label = "我已详细阅读并同意",
                                          .selected = LoginRun::getInstance().isAgreed,
                                          .onChange = onChange,
                                          .fontSize = FONT_SIZE}));
}

void AgreementBar::addLink(std::string caption, EventType popup) {
    addItem(ui::newTextButton(std::move(caption), [popup] { openPanel(popup); })).getLabel().setFontSize(FONT_SIZE);
}

void AgreementBar::setEnabled(bool enabled) {
    if (box_) box_->setTouchEnabled(enabled);
}

void AgreementBar::openPopups() {
    const auto row = agreements::channelRow();
    // Consent is not checked here: `LoginView::onEnter` calls this only while the gate is closed.
    if (gameGlobal().iosPlat || !row || !row->default_popup()) return;
    openPanel(EventType::OPEN_CLOSE_AGREEMENT_VIEW2);
    if (row->show_type() == TWO_LINKS) openPanel(EventType::OPEN_CLOSE_AGREEMENT_VIEW3);
}
