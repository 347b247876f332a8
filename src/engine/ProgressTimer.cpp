/*
 * Shows a percentage of a sprite's picture, either as a straight strip or as a sector around the
 * centre. draw() picks the way by kind: strips cut the frame and the box by the same fraction, so
 * the picture is uncovered rather than squeezed, while sweeps draw it whole through a clip.
 */
#include "engine/ProgressTimer.h"

#include "engine/render/Painter.h"

ProgressTimer::ProgressTimer(std::string_view picture, Kind kind) : Sprite(picture), kind_(kind) {}

std::unique_ptr<ProgressTimer> ProgressTimer::create(std::string_view picture, Kind kind) {
    return make<ProgressTimer>(picture, kind);
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN fails the comparison and becomes 0. The upper clamp yields exactly 100, which draw()
    // tests for.
    setLookField(percentage_, percentage > 0 ? std::min(percentage, 100.f) : 0.f);
}

void ProgressTimer::draw(Painter& painter) {
    if (percentage_ == 100) return Sprite::draw(painter);
    const float shown = percentage_ / 100;
    Rect share;
    switch (kind_) {
        case Kind::LeftToRight: share = {0, 0, shown, 1}; break;
        case Kind::RightToLeft: share = {1 - shown, 0, shown, 1}; break;
        case Kind::BottomToTop: share = {0, 0, 1, shown}; break;
        case Kind::TopToBottom: share = {0, 1 - shown, 1, shown}; break;
        case Kind::Clockwise:
        case Kind::CounterClockwise: return drawSweep(painter);
    }
    // RightToLeft at 25 gives a share from 0.75 to 1; in a box 200 wide that is 150 to 200.
    const auto of = [&](Size size) { return Transform{.a = size.width, .d = size.height}.bounds(share); };
    painter.drawPart(getSpriteFrame(), of(getSpriteFrame().size), of(getContentSize()));
}

void ProgressTimer::drawSweep(Painter& painter) const {
    constexpr float QUARTER = maths::PI / 2;
    const float sweep = percentage_ / 100 * 4 * QUARTER;
    const float sense = kind_ == Kind::Clockwise ? -1 : 1;
    // Long enough for a quarter's straight outer edge to clear the corners: a 200 by 100 box has
    // corners 112 from the centre, and the edge stays at least 212 away.
    const float reach = getWidth() + getHeight();
    const auto hand = [&](float angle) { return getCenter() + maths::direction(QUARTER + sense * angle) * reach; };
    std::vector<maths::Polygon> sectors;
    // One triangle cannot span half a turn or more, so the sweep is split: 40 percent is 144
    // degrees, giving sectors of 90 and 54.
    for (int quarter = 0; quarter < 4 && quarter * QUARTER < sweep; ++quarter) {
        sectors.push_back({getCenter(), hand(quarter * QUARTER), hand(std::min((quarter + 1) * QUARTER, sweep))});
    }
    painter.clipTo(sectors, [&] { painter.drawFrame(getSpriteFrame(), {{}, getContentSize()}); });
}
