/*
 * Keeps at most one pulsing caption on the UI layer, replacing it when the text changes.
 */
#include "game/battle/AutomationTip.h"

#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Nodes.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/text/Labels.h"

void AutomationTip::show(const std::string& text) {
    // Callers may repeat the same text freely; the pulse does not start over.
    if (text == text_) return;
    text_ = text;
    // Goes before the empty test, so an empty text just clears the line.
    ui::removeSelf(line_);
    if (text.empty()) return;

    constexpr float BELOW_CENTRE = 78;
    auto& band = ui::addChild(LayerManager::uiLayer(), ui::newSpr("#common/toastBg.png"),
                              VisibleRect::center() - Vec2(0, BELOW_CENTRE), anchor::CENTER, -1);
    // Where nothing leaves it room, it stays in its place and in sight.
    ScreenRoom::getInstance().hold(
        band, {.wish = ScreenRoom::whereItIs(band), .rank = RoomRank::Caption, .onRoom = [](bool) {}});
    auto& words = ui::addCentered(band, ui::newStrokeLabel(text, 24, ui::color::def));
    // One pulse takes 1.4 seconds, 0.7 down to opacity 140 and 0.7 back.
    words.runAction(act::repeatForever(act::sequence(act::fadeTo(0.7f, 140), act::fadeIn(0.7f))));
    line_ = band;
}
