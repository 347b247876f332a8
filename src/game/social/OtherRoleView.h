#pragma once

#include "ui/windows/BasePanel.h"

/// Another role as the player looked it up: its name, level and class, guild, power, main attributes and what it
/// wears, with the ways to reach it. It shows SocialModel's last answer and follows a newer one.
class OtherRoleView : public BasePanel {
public:
    OtherRoleView() : BasePanel({.style = 2}) {}

protected:
    void build() override;

private:
    void refresh();
};
