/*
 * Declares the panel that TestController opens on its event.
 */
#pragma once

#include "ui/windows/BasePanel.h"

/// The template's panel.
class TestView : public BasePanel {
public:
    TestView() : BasePanel({.style = 2}) {}

protected:
    void build() override;
};
