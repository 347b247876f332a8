#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class AddGroupGiftsOtherView;
class AddGroupGiftsView;

/// The invitations to the game's official QQ groups, whose numbers and gifts the server pushes.
class AddGroupGiftsController : public Controller<AddGroupGiftsController> {
public:
    void init();

private:
    PanelOpener<AddGroupGiftsView> panel_;
    PanelOpener<AddGroupGiftsOtherView> other_;
};
