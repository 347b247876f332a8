/*
 * Builds a dimmed screen that takes all input, with a spinner that `show` starts and that other
 * creators start themselves.
 */
#include "ui/windows/WaitingView.h"

#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Nodes.h"

namespace {
constexpr float SECONDS_PER_TURN = 1.6f;
}

WaitingView::WaitingView(float alpha) {
    setName("waiting");
    // Clamped before the scaling so that the result fits a byte: 0.5 gives 127, and 1.5 gives 255
    // just as 1 does.
    ui::dimScreenBehind(*this, static_cast<uint8_t>(std::clamp(alpha, 0.f, 1.f) * 255));
    setTouchHandler({.wheel = [](float) { return true; }, .anywhere = true});
}

std::unique_ptr<WaitingView> WaitingView::create(float alpha) {
    return make<WaitingView>(alpha);
}

WaitingView& WaitingView::show(float alpha) {
    auto& view = ui::addCentered(LayerManager::alertLayer(), create(alpha));
    view.startWaiterEffect();
    return view;
}

void WaitingView::startWaiterEffect() {
    // A spinner that is already there stays, so a repeated call adds no second one.
    if (gameGlobal().G_isIosAuditPackage || waiterqq_) return;
    waiterqq_ = addChild(ui::newSpr("other/waiterqq.png"));
    waiterqq_->runAction(act::repeatForever(act::rotateBy(SECONDS_PER_TURN, 360)));
}

void WaitingView::stopWaiterEffect() {
    ui::removeSelf(waiterqq_);
}
