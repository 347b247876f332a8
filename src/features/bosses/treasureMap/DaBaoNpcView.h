#pragma once

#include "ui/windows/BasePanel.h"

/// The treasure-map directory: a grid of the maps that the role may enter, each with its boss and its name, and the
/// details of one with the way in.
class DaBaoNpcView : public BasePanel {
public:
    DaBaoNpcView() : BasePanel({.style = 1}) {}

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    void createDaBaoOutlineView();
    void createDaBaoOutlineDetailview(size_t place);
};
