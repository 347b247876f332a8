/*
 * Builds the two guides that `PlayerGuideModule` opens. The attack-mode panel has one button,
 * which lets the role quest on and closes the panel. The emblem tip waits half a second, or less
 * if it is tapped, and then hands over to an emblem that flies to the icon's place and asks for a
 * pointer there.
 */
#include "features/quests/guide/GuideViews.h"

#include "features/mainScreen/MainUIController.h"
#include "features/mainScreen/MainUIFrame.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "features/quests/mission/AutoMission.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Atlases.h"
#include "ui/notices/GuideTip.h"

namespace {

constexpr char DOMINATE_ICON[] = "domiante";

// Falls back to a spot near the lower right corner when there is no main screen or it has no such
// button.
Vec2 dominateIconPosition() {
    MainUIFrame* screen = MainUIController::getMainUIView();
    const ScreenButton icon = screen ? screen->getActivityViewBtnByKey(DOMINATE_ICON) : nullptr;
    return icon ? icon.position : VisibleRect::rightBottom() + Vec2{-71, 114};
}

}  // namespace

void PKModeGuidePanel::build() {
    setTitleTxt("攻击模式");
    place("ok", ui::newRed1Button("我知道了", [this] {
              // While this flag is set, `questUntilUnderWay` makes no new tries.
              playerGuide().STOP_AUTO_DO_MISSION = false;
              autoFindTarget();
              close();
          }));
}

void DominateViewGuideTip::build() {
    after(0.5, &DominateViewGuideTip::flyIn);
}

void DominateViewGuideTip::onTouchEnded(const Touch& touch) {
    // Touches arrive from the whole screen, but only one that begins on the tip starts the flight
    // early.
    if (hitTest(touch.start)) flyIn();
}

void DominateViewGuideTip::flyIn() {
    Node& layer = LayerManager::topLayer();
    Subscription atlas = ui::borrowPlists({"allPlist/mainui.plist"});
    auto& emblem = ui::addChild(layer, ui::newSpr("#mainui/mainui_chenbatianxia.png"),
                                layer.convertToNodeSpace(VisibleRect::center() + Vec2{0, 32}), anchor::CENTER, 100);
    // The emblem holds on to the borrowed atlas, which this function would otherwise give back on
    // return.
    emblem.keep(std::move(atlas));
    emblem.setName("dominateEmblem");
    emblem.setOpacity(0);
    ui::addCentered(emblem, ui::newGuideTip());

    const auto pointAtIcon = [] {
        dispatchEvent<EventType::SHOW_MAINUI_ACTIVITY_GUIDE>(
            {.key = DOMINATE_ICON, .text = "点击打开界面", .isNeedBg = true});
    };
    const Vec2 target = layer.convertToNodeSpace(dominateIconPosition());
    // The flight takes 0.2 + 0.5 + 0.8 = 1.5 seconds, and the pointer is asked for only on
    // arrival.
    emblem.runAction(act::sequence(act::fadeIn(0.2f), act::delay(0.5f),
                                   act::parallel(act::moveTo(0.8f, target), act::scaleTo(0.8f, 0.4f)),
                                   act::call(pointAtIcon), act::removeSelf()));
    // The emblem belongs to the layer, so it flies on without the tip.
    removeFromParent();
}
