#pragma once

#include "ui/windows/BasePanel.h"

/// The field-boss outline: the field bosses that the role may enter, up ones first, and the details of one with the
/// way to its NPC.
class DaBaoOutlineView : public BasePanel {
public:
    DaBaoOutlineView() : BasePanel({.style = 1}) {}

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    void createDaBaoOutlineView();
    void createDaBaoOutlineDetailview(int64_t bossId);
};
