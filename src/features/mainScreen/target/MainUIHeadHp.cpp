/*
 * Draws a life bar and its text, either as one bar or as a stack of layers. A call to show turns
 * hit points into a life value counted in layers and stores it as the target. The first call draws
 * it at once; later ones start a chain in which step runs an animation, showLayer redraws when it
 * ends, and step runs again until shown and target agree. A new target that arrives during the
 * chain is only stored, and the next step picks it up.
 */
#include "features/mainScreen/target/MainUIHeadHp.h"

#include <cmath>

#include "base/Text.h"
#include "engine/Action.h"
#include "engine/ProgressTimer.h"
#include "ui/text/Labels.h"

namespace {

constexpr int LAYER_COUNT = 20, COLOR_COUNT = 5;
constexpr float STEP_SECONDS = 0.4f;

/// 1 is the bottom layer, and 0 no life at all.
int layerOf(double life) {
    // Rounding up puts a whole number at the top of its own layer: 15.4 is in layer 16, and 15.0
    // is a full layer 15.
    return static_cast<int>(std::ceil(life));
}

// Percentage of the present layer: 15.4 gives (15.4 - 16 + 1) * 100 = 40. Zero life is handled
// apart, because the formula would give 100 for it.
float fillOf(double life) {
    return life > 0 ? static_cast<float>(life - layerOf(life) + 1) * 100 : 0;
}

std::string mainUIHeadHpPictureOf(int layer) {
    // The added ten keeps the remainder from going negative, since showLayer asks for layers 0 and
    // -1 when life is zero. Layers 1 and 6 both give picture 1, and layer 0 gives picture 5.
    return fmt::format("#mainui/elementhp{}.png", (layer - 1 + 2 * COLOR_COUNT) % COLOR_COUNT + 1);
}

}  // namespace

void MainUIHeadHp::build() {
    setPicture("bgBar", mainUIHeadHpPictureOf(0));
    place("hpProgress", ProgressTimer::create(mainUIHeadHpPictureOf(1)));
    place("partNum", ui::newLabelAtlas("", {"number/elementNum.png"}));
    setShown({"partLabel", "partNum"}, layered_);
}

std::string MainUIHeadHp::getUnit(int64_t number) {
    if (number < 10000) return text::number(number);
    // Division cuts instead of rounding, so 129999 becomes 129 tenths and reads 12.9, never more
    // than the real value.
    const int64_t tenths = number / 1000;
    return tenths % 10 ? fmt::format("{}.{}万", tenths / 10, tenths % 10) : fmt::format("{}万", tenths / 10);
}

void MainUIHeadHp::show(int64_t hp, int64_t maxHp) {
    setText("hplabel", layered_ ? getUnit(hp) + "/" + getUnit(maxHp) : fmt::format("{}/{}", hp, maxHp));
    const double layers = layered_ ? LAYER_COUNT : 1;
    // A maximum of zero gives an empty bar instead of a division by zero, and the clamp keeps the
    // layer within the stack.
    target_ = maxHp > 0 ? std::clamp(static_cast<double>(hp) * layers / static_cast<double>(maxHp), 0.0, layers) : 0;
    if (!shown_) {
        shown_ = target_;
        showLayer();
    } else if (!stepping_) {
        step();
    }
}

/// Moves to the target or to the bottom of the present layer, whichever comes first. A gain is one step.
void MainUIHeadHp::step() {
    const double from = shown_.value_or(target_);
    stepping_ = from != target_;
    if (!stepping_) return;
    const double bottom = layerOf(from) - 1;
    const double to = std::max(target_, bottom);
    shown_ = to;
    get("hpProgress")
        .runAction(act::sequence(act::progressTo(STEP_SECONDS, to == bottom ? 0 : fillOf(to)), act::call([this] {
                                     showLayer();
                                     step();
                                 })));
}

void MainUIHeadHp::showLayer() {
    const double shown = shown_.value_or(target_);
    const int layer = layerOf(shown);
    auto& bar = get<ProgressTimer>("hpProgress");
    bar.setPicture(mainUIHeadHpPictureOf(layer));
    bar.setPercentage(fillOf(shown));
    setPicture("bgBar", mainUIHeadHpPictureOf(layer - 1)).setVisible(layer > 1);
    get<DigitLabel>("partNum").setString(text::number(layer));
}
