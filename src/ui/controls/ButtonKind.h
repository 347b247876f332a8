#pragma once

#include <cstdint>

#include "ui/controls/ButtonKind.h"

/// What a tap on a button does, said where the button is built (`button.kind(ButtonKind::Claims)`). The panel sweep
/// taps each kind as a player would and looks for the answer that the kind promises; a button whose kind is not said is
/// left to random play. `UIButton.h` and `AlertView.h` only declare the type, so that a kind added here rebuilds only
/// the files that name one.
enum class ButtonKind : uint8_t {
    /// Nothing said: the zero value, which a button or an alert's button starts with.
    Unsaid = 0,
    /// Shows another panel, or another view of this one, asking the server for nothing but what that shows.
    ShowsAView,
    /// Closes its own panel as it opens another.
    ReplacesPanel,
    /// Claims a reward: it arrives in the bag or the currency, and the button turns or goes; or the refusal says why.
    Claims,
    /// Buys: the currency falls by the price that the panel shows and the goods arrive; or the refusal says why.
    Buys,
    /// Changes something on the server, which the panel or a tip then shows.
    Changes,
    /// Takes the role elsewhere: a walk, a teleport, an entry to a map.
    MovesRole,
    /// Closes its panel.
    Closes,
};
