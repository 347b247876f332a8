/*
 * Mirrors a running count of idle practice into a small draggable panel. build lays out the gauge,
 * watches the model's data and then asks for the current state; each new state starts count_
 * afresh. From there count_ drives the view through its callbacks: a change redraws the texts and
 * the gauge, a step floats a gain text, and a full store raises the alert. The envoy's label and
 * the alert share the same two ways to her, on foot or by teleport.
 */
#include "features/activity/guaJiPractice/GuaJiParacticeView.h"

#include "base/Text.h"
#include "engine/Action.h"
#include "engine/ClippingNode.h"
#include "engine/Stage.h"
#include "features/activity/guaJiPractice/GuaJiParacticeController.h"
#include "features/activity/guaJiPractice/GuaJiParacticeModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementKinds.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SkillModule.h"
#include "runtime/Helper.h"
#include "runtime/screen/LayerManager.h"
#include "tables/npcBaseVo.h"
#include "ui/controls/LblBtnLineView.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr float GAUGE_SIZE = 160;
// Smallest share drawn for a store that is not empty: 0.01 of 160 is 1.6 units of the ball, so a
// little experience still differs from none.
constexpr float LEAST_FILL = 0.01f;
constexpr int GAIN_FONT = 30;
constexpr int GAIN_Z = 100;

void talkToEnvoy() {
    openPanel(EventType::OPEN_NPC_TALK_VIEW, {.npcid = GuaJiParacticeView::ENVOY});
}

// The talk is handed to the move as its callback instead of being opened here. Without a table row
// for the envoy nothing happens.
void walkToEnvoy() {
    const auto npc = gameconfig::npcBaseVo().find(GuaJiParacticeView::ENVOY);
    if (!npc) return;
    SkillModule::mapMove(npc->mapid(), npc->xpos(), npc->ypos(), ElementsManager::TYPE_NPC, talkToEnvoy);
}

void teleportToEnvoy(bool talk) {
    const auto npc = gameconfig::npcBaseVo().find(GuaJiParacticeView::ENVOY);
    if (!npc) return;
    SceneModule::startTransfer(npc->mapid(), npc->xpos(), npc->ypos(), 0);
    if (talk) talkToEnvoy();
}

}  // namespace

void GuaJiParacticeView::build() {
    setTitleLabel("#guaJiPractice/guajixiulian.png");
    auto gauge = ClippingNode::create({GAUGE_SIZE, GAUGE_SIZE});
    ui::addChild(*gauge, ui::newSpr("#guaJiPractice/ball.png"), {GAUGE_SIZE / 2, GAUGE_SIZE / 2});
    // Hidden until the first setPerKeDu, or the ball would show full before anything is counted.
    gauge->setVisible(false);
    gauge_ = &place("gauge", std::move(gauge));
    // Read after place has positioned the gauge. Each fill is measured from this spot, not from
    // the current one, so repeated updates do not add up.
    gaugeRest_ = gauge_->getPosition();
    place("envoy", Node::make<LblBtnLineView>(LblBtnLineOptions{.text = "挂机使者", .onClick = onClickShiZheLbl}));
    watch(GuaJiParacticeModel::getInstance().m_tData, [this](const IdleState& state) { count_.start(state); });
    GuaJiParacticeController::m_guaji_info_tos();
}

void GuaJiParacticeView::show() {
    setText("remaining", Helper::int2time(std::max<int64_t>(count_.remaining(), 0)), ui::color::def1);
    setText("exp", text::number(count_.exp()), ui::color::green);
    const int64_t most = PracticeCount::maxExp();
    // A cap of zero shows an empty gauge instead of dividing by it.
    setPerKeDu(most > 0 ? static_cast<double>(count_.exp()) / static_cast<double>(most) : 0);
}

// A ratio of 0.4 gives lowered = 96: the window drops by 96, the ball rises by 96 within it, and
// the lowest 64 of its 160 units stay visible.
void GuaJiParacticeView::setPerKeDu(double ratio) {
    if (!gauge_) return;
    float fill = static_cast<float>(std::clamp(ratio, 0.0, 1.0));
    if (fill > 0 && fill < LEAST_FILL) fill = LEAST_FILL;
    // The window falls while the ball stays: only the part of the ball below the window's top edge shows.
    const float lowered = (1 - fill) * GAUGE_SIZE;
    gauge_->setPosition({gaugeRest_.x, gaugeRest_.y - lowered});
    for (Node* ball : gauge_->getChildren()) ball->setPosition({GAUGE_SIZE / 2, GAUGE_SIZE / 2 + lowered});
    gauge_->setVisible(true);
}

void GuaJiParacticeView::guaJiAddAni(int64_t step) {
    auto text = ui::newLabel("挂机经验值+" + text::number(step), GAIN_FONT, ui::color::green);
    auto& label = ui::addChild(LayerManager::topLayer(), std::move(text), Stage::getInstance().getVisibleCenter(),
                               anchor::CENTER, GAIN_Z);
    label.runAction(act::sequence(act::eased(Ease::BackOut, act::moveBy(1, {0, 50})), act::delay(0.1f),
                                  act::fadeTo(0.1f, 100), act::removeSelf()));
}

void GuaJiParacticeView::expMan() {
    ui::createAlertView({.desc = "储存修炼经验已满，请先领取!",
                         .btns = {{"前往", walkToEnvoy}, {"传送", [] { teleportToEnvoy(true); }}}});
}

// From VIP level 1 the role is teleported and no talk is opened; below that it walks, with the
// talk as the move's callback.
void GuaJiParacticeView::onClickShiZheLbl() {
    if (myRole().vip_level() >= 1) return teleportToEnvoy(false);
    walkToEnvoy();
}

bool GuaJiParacticeView::onTouchBegan(const Touch& touch) {
    return getBoundingBox().contains(touch.location);
}

// The position is the panel's centre, so on a 1136 by 640 screen x stays within 156 to 980 and y
// within 224 to 416. A step that would cross an edge is dropped whole, on both axes, rather than
// shortened.
void GuaJiParacticeView::onTouchMoved(const Touch& touch) {
    const Vec2 next = getPosition() + touch.delta();
    const Size screen = Stage::getInstance().getVisibleSize();
    const float halfW = SIZE.width / 2, halfH = SIZE.height / 2;
    if (next.x < halfW || next.x > screen.width - halfW || next.y < halfH || next.y > screen.height - halfH) return;
    setPosition(next);
}
