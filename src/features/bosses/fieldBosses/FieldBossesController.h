#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class BossInfoSubView;

/// Adds the field-boss list and the boss levels to the boss instance panel, and opens a boss's information.
class FieldBossesController : public Controller<FieldBossesController> {
public:
    void init();

private:
    PanelOpener<BossInfoSubView> info_;
};
