/*
 * Builds the row of shortcut buttons and keeps their visibility, glow and news dots current.
 * build() places the lasting buttons, while updateBtns() makes the recharge pack button anew when
 * the icon list or the recharge state changes. checkBtnState() then applies the map's rules to the
 * pack and the red packet; it also runs on a map change, and at the end of onLaidOut(), which
 * covers VIP and recharge when the instance state changes.
 */
#include "features/mainScreen/head/HeadShortcuts.h"

#include "base/Clock.h"
#include "engine/Action.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/MainUIParts.h"
#include "features/mainScreen/NewsDot.h"
#include "features/mainScreen/ScreenMaps.h"
#include "game/animation/Effects.h"
#include "game/widgets/sidePanel/SidePanelEvents.h"
#include "runtime/state/DataGlobal.h"
#include "ui/controls/Buttons.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr char GLOW[] = "shop_roll";
constexpr char PACK_KEY[] = "rechargepacks";
constexpr float NOTICE_MOVE_SECONDS = 0.3f;

ui::ButtonPtr newOpener(const char* picture, EventType panel) {
    auto button = ui::newCustomButton(picture, [panel] { openPanel(panel); });
    PanelsAhead::mayOpen(*button, panel);
    return button;
}

// The effect can be found under the name GLOW, by which the click handling removes it again.
void addGlow(Node& button) {
    AnimationManager::showEffect(GLOW, button, {.position = button.getCenter(), .scale = 0.75f});
}

bool hasFirstPackNotice() {
    const auto* entry = MainUIModel::getInstance().getSystemRightTopConfigByKey(PACK_KEY);
    // A missing entry means no notice, and the hook is then not called.
    return entry && callHook(entry->isNotice);
}

}  // namespace

void HeadShortcuts::build() {
    addVipButton();
    auto& recharge =
        place("rechargeBtn", newOpener("#mainui/mainui_rechargeBtn1.png", EventType::OPEN_CLOSE_RECHARGE_VIEW));
    // The VIP button is hidden under the same condition, so recharge can take its place.
    if (dataGlobal().isShenHeFu()) recharge.setPosition(layout().getPosition("vipBtn"));
    auto& redbag =
        place("redbagBtn", ui::newButton({.onClick = [] { openPanel(EventType::OPEN_CLOSE_REDBAG_ACT_VIEW); }}));
    AnimationManager::showEffect("baohongbao", redbag, {.position = redbag.getCenter()});
    // The notice is optional: without a maker there is no such child, which is why
    // showFubenInfoButton() checks for it.
    if (const auto& makeNotice = mainUIParts().activityNotice) place("activityNotice", makeNotice());
    addFubenInfoButton();

    updateRechargeBtnN();
    watch(MainUIModel::getInstance().icon_list, &HeadShortcuts::updateBtns);
    watch(mainUIHooks().rechargeChanged, [this] {
        updateRechargeBtnN();
        updateBtns();
    });
    listen<EventType::CHANGED_MAP_A>(&HeadShortcuts::checkBtnState);
    listen<EventType::UPDATE_FUBEN_STATE>(&HeadShortcuts::onLaidOut);
}

void HeadShortcuts::addVipButton() {
    auto& vip = place("vipBtn", ui::newCustomButton("#mainui/mainui_vipBtn.png", [] {
                          openPanel(EventType::OPEN_CLOSE_VIP_VIEW);
                          dispatchEvent<EventType::SHOW_CLOSE_VIP_CION_EFFECT>(true);
                      }));
    vip.setVisibleEnable(!dataGlobal().isShenHeFu());
    addGlow(vip);
    showNewsDot(vip, true);
    // A tap on the button sends true and so ends the glow through this listener; false leaves it
    // alone.
    listen<EventType::SHOW_CLOSE_VIP_CION_EFFECT>([&vip](bool remove) {
        if (remove) vip.removeChildByName(GLOW);
    });
}

void HeadShortcuts::addFubenInfoButton() {
    place("fubenInfoBtn",
          ui::newCustomButton("#common/fubeninfor.png",
                              [this] {
                                  if (Clock::unixSeconds() < canTouchButTime_) return;
                                  // The event comes back to the listener below, which hides this
                                  // button through showFubenInfoButton(false).
                                  dispatchEvent<EventType::MAINUI_FUBEN_INFOR>({FubenInfor::State::Close});
                                  MainUIModel::getInstance().setMisPanelVisible(false);
                              }))
        .setVisibleEnable(false);
    listen<EventType::MAINUI_FUBEN_INFOR>(
        [this](const FubenInfor& news) { showFubenInfoButton(news.state == FubenInfor::State::Open); });
}

void HeadShortcuts::showFubenInfoButton(bool shown) {
    // The clock counts whole seconds: shown at 100.2 or 100.9, the button accepts clicks from 101
    // on, so the wait is at most one second.
    canTouchButTime_ = Clock::unixSeconds() + 1;
    get<UIButton>("fubenInfoBtn").setVisibleEnable(shown);
    Node* notice = getChildByName("activityNotice");
    if (!notice) return;
    // The red packet's place is free inside an instance.
    notice->stopAllActions();
    // The stop above matters here: a slide still running from an opening would otherwise carry the
    // notice off after it was put back.
    if (shown) {
        notice->runAction(act::moveTo(NOTICE_MOVE_SECONDS, layout().getPosition("redbagBtn")));
    } else {
        notice->setPosition(layout().getPosition("activityNotice"));
    }
}

void HeadShortcuts::updateRechargeBtnN() {
    // One hook that reports a notice is enough for the dot; with no hooks there is none.
    showNewsDot(get("rechargeBtn"),
                std::ranges::any_of(mainUIHooks().rechargeNotices, [](const auto& isNotice) { return isNotice(); }));
}

void HeadShortcuts::updateBtns() {
    // The old button goes first, so none is left over when no pack is due any more.
    ui::removeSelf(rechargePackBtn_);
    if (const RechargePack pack = callHook(mainUIHooks().dueRechargePack); pack != RechargePack::None) {
        const bool first = pack == RechargePack::First;
        auto& button =
            place("rechargePackBtn", ui::newCustomButton(first ? "#mainui/mainui_sc.png" : "#mainui/mainui_lc.png"));
        button.onClick([&button, first] {
            button.removeChildByName(GLOW);
            // The click is recorded in the model because this button is rebuilt on each update;
            // removing the glow alone would last only until the next one.
            MainUIModel::getInstance().setLightonClicked(PACK_KEY, true);
            openPanel(first ? EventType::OPEN_CLOSE_FIRST_RECHARGE_VIEW : EventType::OPEN_CLOSE_ER_RECHARGE_VIEW);
        });
        if (!MainUIModel::getInstance().getLightonClicked(PACK_KEY)) addGlow(button);
        // Only the first pack can carry a dot.
        showNewsDot(button, first && hasFirstPackNotice());
        rechargePackBtn_ = button;
    }
    // The rebuilt button has not been through the map's rules yet, so this has to come last.
    checkBtnState();
}

void HeadShortcuts::checkBtnState() {
    const bool sells = !dataGlobal().isShenHeFu();
    // The red packet is hidden inside an instance, the pack on maps without recharge; the two
    // conditions are separate.
    get<UIButton>("redbagBtn").setVisibleEnable(sells && !MainUIModel::isInFuben());
    if (rechargePackBtn_) rechargePackBtn_->setVisibleEnable(sells && !ScreenMaps::isNoRechargeMap());
}

void HeadShortcuts::onLaidOut() {
    const bool allowed = !ScreenMaps::isNoRechargeMap();
    get<UIButton>("vipBtn").setVisibleEnable(allowed && !dataGlobal().isShenHeFu());
    get<UIButton>("rechargeBtn").setVisibleEnable(allowed);
    // Repeats the check for the other two buttons, so one call brings the whole row in line with
    // the map.
    checkBtnState();
}
