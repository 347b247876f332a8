/*
 * Lays out a horizontal row of buttons, each with two centred lines: the map's name and a state
 * text. add() hands the state's label back, and the caller writes to it later through showUp() or
 * showLeft(), which touch nothing but that label.
 */
#include "features/bosses/creationGod/CreationBossButtons.h"

#include "game/util/Names.h"
#include "runtime/util/Durations.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"
#include "ui/text/Labels.h"

namespace {

constexpr float BUTTON_GAP = 12, LINE_GAP = 2;
constexpr int CREATION_BOSS_BUTTONS_FONT = 16;

}  // namespace

CreationBossButtons::CreationBossButtons()
    : Stack({.direction = ui::Direction::Horizontal, .gap = BUTTON_GAP, .align = 0.5f}) {}

// The label lives inside the row, so the reference must not outlive it. Its text is empty until
// the caller sets it.
Label& CreationBossButtons::add(int64_t mapId, std::function<void()> onClick) {
    auto& button = addItem(ui::newBlueButton({}, std::move(onClick)));
    auto& lines = ui::addCentered(button, Node::make<Stack>(StackOptions{.gap = LINE_GAP, .align = 0.5f}));
    lines.addItem(ui::newLabel(GameUtil::getMapName(mapId), CREATION_BOSS_BUTTONS_FONT, ui::color::white));
    return lines.addItem(ui::newLabel({}, CREATION_BOSS_BUTTONS_FONT));
}

void CreationBossButtons::showUp(Label& state, bool up) {
    state.setString(up ? "(已刷新)" : "(未刷新)");
    state.setTextColor(up ? ui::color::green : ui::color::red);
}

void CreationBossButtons::showLeft(Label& state, int64_t secondsLeft) {
    state.setString(GameUtil::getFormatTimes2(secondsLeft));
    state.setTextColor(ui::color::red);
}
