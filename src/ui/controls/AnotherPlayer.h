#pragma once

class UIButton;

namespace ui {

/// Says, where a button is built and beside its kind, that what its tap does concerns another player (a guild member, a
/// spouse, a team mate), without whom it cannot be done. The panel sweep taps such a button only with another player
/// on the local server.
UIButton& concernsAnotherPlayer(UIButton& button);
bool needsAnotherPlayer(const UIButton& button);

}  // namespace ui
