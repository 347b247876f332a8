#include "features/instances/dungeon/ExpCountUp.h"

#include "base/Text.h"
#include "engine/Action.h"
#include "features/instances/InstanceEvents.h"
#include "features/mainScreen/MainUIController.h"
#include "features/mainScreen/MainUIFrame.h"
#include "features/mainScreen/frame/ExpBar.h"
#include "game/animation/AnimationView.h"
#include "game/animation/Effects.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Nodes.h"
#include "ui/text/Labels.h"

namespace {

constexpr char NODE_NAME[] = "expCountUp";
/// By leading digit, of which each is a multiple.
constexpr int EXP_COUNT_UP_TICKS[] = {0, 10, 10, 9, 12, 10, 12, 7, 8, 9};
constexpr double TICK_SECONDS = 0.1, SHOWN_SECONDS = 1.2;
constexpr Size DIGIT{17, 24};
constexpr float NUMBER_BOTTOM = -28;
/// Points of the screen, measured from its lower left corner: where the count stands, and the middle points of the
/// ball's curve.
constexpr Vec2 PLACE{480, 320}, TEMPLE_PLACE{700, 455}, SECOND_BEND{820, 180};

/// That point of the screen in the space of the layer, which, scaled about the screen's centre on a narrow screen,
/// holds it elsewhere in its own space.
Vec2 screenPoint(const Node& layer, Vec2 point) {
    return layer.convertToNodeSpace(VisibleRect::leftBottom() + point);
}

/// Where the filling of the main screen's experience bar ends, in the space of the layer the ball flies over, which is
/// drawn at the panels' scale about the screen's centre; the middle of the screen's bottom edge without a main screen.
Vec2 endOfBar(const Node& layer) {
    const MainUIFrame* frame = MainUIController::getMainUIView();
    const auto* bar = frame ? dynamic_cast<const ExpBar*>(frame->getChildByName("expBar")) : nullptr;
    return layer.convertToNodeSpace(bar ? bar->fillEnd() : VisibleRect::bottom());
}

}  // namespace

void ExpCountUp::play(const ExpGain& gain) {
    if (gain.num <= 0) return;
    Node& layer = LayerManager::topLayer();
    if (Node* previous = layer.getChildByName(NODE_NAME)) previous->removeFromParent();
    const Vec2 place = screenPoint(layer, gain.type == ExpGain::TEMPLE ? TEMPLE_PLACE : PLACE);
    ui::addChild(layer, std::make_unique<ExpCountUp>(gain), place).setName(NODE_NAME);
}

ExpCountUp::ExpCountUp(const ExpGain& gain) : num_(gain.num), isTemple_(gain.type == ExpGain::TEMPLE) {}

void ExpCountUp::build() {
    int64_t power = 1;
    int digits = 1;
    for (; num_ / power >= 10; power *= 10) ++digits;
    lead_ = num_ / power;
    const int64_t rest = digits == 1 ? num_ : power - 1;
    step_ = rest / EXP_COUNT_UP_TICKS[lead_];
    if (num_ % 10 == 0) step_ -= step_ % 10;

    AnimationManager::showEffect("jingyan_fire", *this, {.needblend = true});
    ui::addChild(*this, ui::newSpr("#common/expAddBg.png"), {0, 0}, anchor::CENTER);
    const float left = -DIGIT.width * static_cast<float>(digits) / 2;
    leadLabel_ = &addNumber("lead", lead_, left, anchor::BOTTOM_LEFT);
    restLabel_ = &addNumber("rest", rest, left + DIGIT.width, anchor::BOTTOM_LEFT);
    fullLabel_ = &addNumber("full", num_, 0, anchor::BOTTOM);
    fullLabel_->setVisible(false);
    timer_ = every(TICK_SECONDS, &ExpCountUp::tick);
}

DigitLabel& ExpCountUp::addNumber(const char* name, int64_t number, float x, Vec2 anchorPoint) {
    auto label = ui::newLabelAtlas(text::number(number), {"number/expAddNumber.png", DIGIT});
    label->setName(name);
    return ui::addChild(*this, std::move(label), {x, NUMBER_BOTTOM}, anchorPoint);
}

void ExpCountUp::tick() {
    const int ticks = EXP_COUNT_UP_TICKS[lead_];
    ++tick_;
    if (tick_ * lead_ % ticks == 0) leadLabel_->setString(text::number(tick_ * lead_ / ticks));
    restLabel_->setString(text::number(tick_ * step_));
    if (tick_ < ticks) return;

    timer_.stop();
    leadLabel_->setVisible(false);
    restLabel_->setVisible(false);
    fullLabel_->setVisible(true);
    after(SHOWN_SECONDS - ticks * TICK_SECONDS, &ExpCountUp::launchBall);
}

void ExpCountUp::launchBall() {
    Node& layer = *getParent();
    Node& ball = ui::addChild(layer, ui::newSpr("#common/expQiu.png"), getPosition(), anchor::CENTER);
    ball.setName("expBall");
    const auto burst = [&ball] {
        AnimationManager::showEffect("jingyan_bao", *ball.getParent(),
                                     {.position = ball.getPosition(), .loop = false, .zOrder = 100, .needblend = true});
    };
    const Vec2 firstBend = screenPoint(layer, {isTemple_ ? TEMPLE_PLACE.x : PLACE.x, PLACE.y});
    ball.runAction(act::sequence(act::bezierTo(0.6f, firstBend, screenPoint(layer, SECOND_BEND), endOfBar(layer)),
                                 act::call(burst), act::delay(0.2f), act::removeSelf()));
    removeFromParent();
}
