/*
 * Plays the first summons in two stages: a strip fills its bar on the top layer, then an icon
 * flies to the pet button and the summon request goes out. show() adds the strip, build() starts
 * the bar and a timer of the same length, and the timer launches the icon and removes the strip.
 * The icon is a child of the top layer, not of the strip, so its flight goes on after the strip
 * has left.
 */
#include "features/growth/godOfWar/SummonZhanshenView.h"

#include "engine/Action.h"
#include "engine/TextureCache.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/quests/mission/AutoMission.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/zhanshen.send.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ProgressBar.h"

namespace {

constexpr const char* SUMMON_ZHANSHEN_VIEW_NAME = "summonZhanshen";
constexpr const char* SUMMON_ZHANSHEN_VIEW_PET_BUTTON = "godofwar";
constexpr const char* BACKGROUND = "godOfWar/summonBg.png";
constexpr float ABOVE_BOTTOM = 249, FILL_SECONDS = 2;
constexpr float FADE_SECONDS = 0.2f, WAIT_SECONDS = 0.5f, FLIGHT_SECONDS = 0.8f, LANDED_SCALE = 0.4f;
constexpr float ICON_ABOVE_CENTRE = 32;
constexpr Vec2 BUTTON_FALLBACK{-71, 114};  ///< from the visible rect's bottom right
constexpr uint8_t DIM = 180;
constexpr int FIRST_FORM = 1;

}  // namespace

void SummonZhanshenView::show() {
    Node& top = LayerManager::topLayer();
    // The node's name is the guard: while one strip is up, another call does nothing.
    if (top.getChildByName(SUMMON_ZHANSHEN_VIEW_NAME)) return;
    auto strip = Node::make<SummonZhanshenView>();
    strip->setName(SUMMON_ZHANSHEN_VIEW_NAME);
    top.addChild(std::move(strip));
}

void SummonZhanshenView::build() {
    // The role stops where it stands, whatever it was doing; the questing picks up again once the strip is gone.
    if (MyPlayer* me = ElementsManager::justGetMyPlayer()) me->resumeNormal();
    const Rect visible = VisibleRect::getVisibleRect();
    setContentSize({visible.width, visible.height});
    setPosition({visible.x, visible.y});
    ui::dimScreenBehind(*this, DIM);
    auto& bg = ui::addChild(*this, ui::newSpr(BACKGROUND), {visible.width / 2, ABOVE_BOTTOM});
    auto& bar = ui::addChild(bg, ui::newProgress({.size = {360, 20}}), {bg.getContentSize().width / 2, 30});
    bar.setString("");
    bar.runAction(act::tween(FILL_SECONDS, [&bar](float done) { bar.setPercentage(done * 100); }));
    // The icon is launched first, then the strip removes itself, which leads to onExit() and the
    // questing.
    after(FILL_SECONDS, [this] {
        flyIcon();
        ui::removeSelf(Handle<Node>(*this));
    });
}

void SummonZhanshenView::onExit() {
    // The background is dropped from the texture cache under the same key it was loaded with, as
    // the strip is its user here.
    TextureCache::getInstance().removeTextureForKey(BACKGROUND);
    autoFindTarget();
    BaseLayer::onExit();
}

// The icon lands on the pet button, or where that button stands on the main screen.
void SummonZhanshenView::flyIcon() {
    const Rect visible = VisibleRect::getVisibleRect();
    // Used when no pet button is found: with a visible rect at (0, 0) and 1136 wide, the icon
    // lands at (1065, 114).
    Vec2 target{visible.x + visible.width + BUTTON_FALLBACK.x, visible.y + BUTTON_FALLBACK.y};
    // Both targets are in world coordinates, so the move below converts either one to the top
    // layer's space.
    if (Node* button = LayerManager::uiLayer().findByName(SUMMON_ZHANSHEN_VIEW_PET_BUTTON))
        target = button->convertToWorldSpace(button->getCenter());
    Node& top = LayerManager::topLayer();
    auto& icon =
        ui::addChild(top, ui::newSpr("#mainui/mainui_zhaohuansys.png"),
                     top.convertToNodeSpace({VisibleRect::center().x, VisibleRect::center().y + ICON_ABOVE_CENTRE}));
    icon.setOpacity(0);
    // The steps take 0.2 + 0.5 + 0.8 = 1.5 seconds before the call, so the signal and the request
    // wait for the landing. The server reads neither number of the request: it calls out the form
    // in its own record, and refuses unless the pet is resting.
    icon.runAction(act::sequence(act::fadeIn(FADE_SECONDS), act::delay(WAIT_SECONDS),
                                 act::parallel(act::moveTo(FLIGHT_SECONDS, top.convertToNodeSpace(target)),
                                               act::scaleTo(FLIGHT_SECONDS, LANDED_SCALE)),
                                 act::call([] {
                                     MainUIModel::getInstance().godOfWarIconOpened.emit();
                                     send::m_zhanshen_summon_tos(0, FIRST_FORM);
                                 }),
                                 act::removeSelf()));
}
