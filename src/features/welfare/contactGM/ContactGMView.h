#pragma once

#include "ui/windows/BasePanel.h"

/// A report to the game's designers: a title, its kind, the words and a way to reach the player.
class ContactGMView : public BasePanel {
public:
    ContactGMView() : BasePanel({.style = 2}) {}

protected:
    void build() override;

private:
    void send();

    int type_ = 1;
    std::string content_;
};
