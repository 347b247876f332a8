#include "features/festival/Swaying.h"

#include "engine/Node.h"

namespace holiday {
namespace {

constexpr float SWAY_SECONDS = 0.8f;
constexpr float X_DEGREES = 5, Y_DEGREES = 20;

/// Turns the x axis by `xDegrees` and the y axis by `yDegrees`: a node's rotation turns both, its skew the x axis
/// alone.
Action turnAxesBy(float xDegrees, float yDegrees) {
    return act::parallel(act::rotateBy(SWAY_SECONDS, yDegrees), act::skewBy(SWAY_SECONDS, xDegrees - yDegrees));
}

}  // namespace

Action swaying() {
    const auto toward = [](float side) { return turnAxesBy(side * X_DEGREES, side * Y_DEGREES); };
    // The first turn is to the upright, where it stands already; after it the swing runs from there and back.
    return act::sequence(act::delay(SWAY_SECONDS),
                         act::repeatForever(act::sequence(toward(-1), toward(1), toward(1), toward(-1))));
}

void standUpright(Node& node) {
    node.setRotation(0);
    node.setSkew(0);
}

}  // namespace holiday
