/*
 * Draws the role's experience as a share of what the level takes and animates its changes. The
 * constructor sets the bar without a fill; after that both role events lead to `animateExpBar`,
 * which chooses one fill, a chain of them or a plain jump. Each fill drives the bar and its light
 * over the same time, while the text shows the final numbers at once.
 */
#include "features/mainScreen/frame/ExpBar.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "engine/Action.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "tables/levelVO.h"

namespace {

constexpr float RIM = 2;
constexpr int64_t MOST_FULL_PASSES = 3;

/// The experience that a level takes; 0 for the top level, which has no row.
int64_t needOf(int64_t level) {
    const auto row = gameconfig::levelVO().find(level);
    return row ? row->exp() : 0;
}

// A level without a need counts as full, which also avoids dividing by zero. The result is not
// clamped: 150 of 100 reads 150% in the text, while `barPercent` holds the bar at 100.
double expBarPercentOf(int64_t exp, int64_t need) {
    return need > 0 ? static_cast<double>(exp) * 100 / static_cast<double>(need) : 100;
}

float barPercent(int64_t exp, int64_t need) {
    return static_cast<float>(std::clamp(expBarPercentOf(exp, need), 0.0, 100.0));
}

float currentPercent() {
    return barPercent(myRole().exp(), needOf(myRole().level()));
}

// 40 percent gives 0.6 seconds and a full bar gives 0, for which the light stays hidden.
float secondsFor(float percent) {
    return (100 - percent) / 100;
}

}  // namespace

ExpBar::ExpBar() {
    expProgress_.setName("expProgress");
    expProgress_.setPercentage(currentPercent());
    light_.setScale(0.6f);
    light_.setVisible(false);
    writeText();
    // The empty level marks a change of experience within the same level.
    listen<EventType::ROLE_EXP_CHANGED>([this](const RoleFieldChange& change) { animateExpBar({}, change.oldValue); });
    listen<EventType::ROLE_LEVEL_CHANGED>(
        [this](const RoleFieldChange& change) { animateExpBar(change.oldValue, change.oldExp); });
}

// Reckons from the role's present experience, so during a fill it already gives the place where
// the bar will end.
Vec2 ExpBar::fillEnd() const {
    return convertToWorldSpace({getWidth() * currentPercent() / 100, getHeight() / 2});
}

void ExpBar::onResize() {
    track_.setContentSize(getContentSize());
    expProgress_.setContentSize(getWidth() - 2 * RIM, getHeight() - 2 * RIM);
    for (Node* part : getChildren()) part->setPosition(getCenter());
}

void ExpBar::animateExpBar(std::optional<int64_t> oldLevel, int64_t oldExp) {
    const int64_t level = myRole().level();
    const int64_t need = needOf(level);
    // The top level has no need of its own, so the old experience is measured against the level
    // before: 900 of 1000 starts the last fill at 90.
    const float from = barPercent(oldExp, need > 0 ? need : needOf(level - 1));
    const float to = currentPercent();

    // An earlier fill still running would go on setting the percentage against the new one.
    expProgress_.stopAllActions();
    if (need <= 0) {
        expProgress_.runAction(fill(from, to, secondsFor(from)));
    } else if (!oldLevel) {
        expProgress_.runAction(fill(from, to, secondsFor(to)));
    } else if (*oldLevel < level) {
        // Only a rise in level plays the chain; otherwise the bar is set directly.
        expProgress_.runAction(act::sequence(levelUpFills(level - *oldLevel, from)));
    } else {
        expProgress_.setPercentage(to);
    }
    writeText();
}

/// To the end of the old level, once through some of those passed over, and into the new one.
std::vector<Action> ExpBar::levelUpFills(int64_t levelsGained, float from) {
    // Needs `levelsGained` of at least 1, since the count of full passes must not be negative.
    // Three levels gained from 90 percent to 30 give 90 to 100 in 0.1 seconds, two full passes of
    // a second each, then 0 to 30 in 0.7. Six levels gained would give three full passes, not
    // five.
    std::vector<Action> fills{fill(from, 100, secondsFor(from))};
    fills.insert(fills.end(), std::min(levelsGained - 1, MOST_FULL_PASSES), fill(0, 100, 1));
    fills.push_back(fill(0, currentPercent(), secondsFor(currentPercent())));
    return fills;
}

Action ExpBar::fill(float from, float to, float seconds) {
    // The light is started from inside the sequence, so in a chain it begins again with each fill
    // and not when the chain is built.
    return act::sequence(act::call([=, this] { createAndUpdateProLightSpr(seconds, from, to); }),
                         act::progressFromTo(seconds, from, to));
}

void ExpBar::createAndUpdateProLightSpr(float seconds, float fromPercent, float toPercent) {
    const auto pointAt = [this](float percent) { return Vec2(getWidth() * percent / 100, getHeight() / 2); };
    light_.stopAllActions();
    light_.setPosition(pointAt(fromPercent));
    light_.setVisible(seconds > 0);
    if (seconds > 0) light_.runAction(act::sequence(act::moveTo(seconds, pointAt(toPercent)), act::hide()));
}

void ExpBar::writeText() {
    // The percentage is rounded down, so 999 of 1000 reads 99%.
    const int64_t exp = myRole().exp(), need = needOf(myRole().level());
    expProgressText_.setString(fmt::format("({}/{}){}%", exp, need, text::floorToInt(expBarPercentOf(exp, need))));
}
