/*
 * Keeps the latest buffs in `list_`, which a click hands to the list panel as they stand then.
 */
#include "features/mainScreen/BuffButton.h"

#include "base/Text.h"
#include "runtime/events/Dispatcher.h"
#include "ui/basics/Nodes.h"

BuffButton::BuffButton(bool isMySelf)
    : UIButton({.pictures = {"#common/buffbg.png"}}),
      list_{.isMySelf = isMySelf},
      count_(add<DigitLabel>("0", DigitStrip{"number/buffnum.png"})) {
    ui::addChild(*this, ui::newSpr("#common/buffstate.png"), {22, getHeight() / 2});
    count_.setPosition(getWidth() - 14, getHeight() / 2);
    onClick([this] { openPanel<EventType::OPEN_CLOSE_BUFF_STATE_VIEW>(list_); });
}

void BuffButton::show(BuffMap buffs) {
    list_.buffs = std::move(buffs);
    // `listedBuffs` filters a copy, so `list_` still holds the hidden buffs that the count leaves
    // out.
    count_.setString(text::number(listedBuffs(list_.buffs).size()));
}
