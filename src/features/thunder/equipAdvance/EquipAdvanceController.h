#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class EquipAdvanceView;

/// The advance of a worn piece by one step of `equipExchange`. Its request serves the faction and thunder panels too;
/// a success has no reply, and the changed worn piece tells the panels.
class EquipAdvanceController : public Controller<EquipAdvanceController> {
public:
    void init();

    /// Checks nothing: every caller has checked the material.
    static void requireEquipAdvance(int64_t typeId);

private:
    PanelOpener<EquipAdvanceView> panel_;
};
