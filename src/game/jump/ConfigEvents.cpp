/*
 * Builds jump commands from text pieces or a data cell, leaving absent places without a value, and
 * raises them as events.
 */
#include "game/jump/ConfigEvents.h"

#include "base/Text.h"
#include "config/CellValues.h"
#include "runtime/events/Dispatcher.h"

// The pieces {"247", " 1"} give code 247, param1 1 and no param2; the blank is trimmed first.
ConfigEventArgs ConfigEventArgs::parse(std::span<const std::string> pieces) {
    const auto numberAt = [pieces](size_t place) {
        return place < pieces.size() ? text::toInt(text::trim(pieces[place])) : std::nullopt;
    };
    return {numberAt(0), numberAt(1), numberAt(2)};
}

ConfigEventArgs ConfigEventArgs::of(const config::Jump& cell) {
    const auto numberAt = [&cell](size_t place) {
        return place < cell.args.size() ? std::optional(cell.args[place]) : std::nullopt;
    };
    return {numberAt(0), numberAt(1), numberAt(2)};
}

void jumpTo(const config::Jump& cell) {
    const auto command = ConfigEventArgs::of(cell);
    // A second argument in the cell is not passed on.
    dispatchEvent<EventType::DO_CONFIG_EVENT>({command.code, command.param1});
}
