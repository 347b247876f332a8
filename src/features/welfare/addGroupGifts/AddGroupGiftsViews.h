#pragma once

#include <optional>

#include "ui/windows/BasePanel.h"

/// The official groups, how full each is, and the pack that joining brings; drawn as it was when it opened.
class AddGroupGiftsView : public BasePanel {
public:
    AddGroupGiftsView() : BasePanel({.style = 2}) {}

protected:
    void build() override;
};

/// The one group of the player's channel, over the hidden main screen.
class AddGroupGiftsOtherView : public BaseLayer {
public:
    AddGroupGiftsOtherView() : BaseLayer({.touches = Touches::Everywhere}) {}

protected:
    void build() override;
    void onExit() override;

private:
    std::optional<int> mainUIState_;
};
