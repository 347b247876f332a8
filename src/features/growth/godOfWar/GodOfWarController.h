#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class GodPetView;
class GodOfWarSkillTipView;

/// The battle pet's window behind its opening level, the battle pet's and the spirit dog's pushes and replies, their
/// requests for the main screen's pet buttons, the activation by a pet item and the automatic summons of the maps that
/// ask for it.
class GodOfWarController : public Controller<GodOfWarController> {
public:
    void init();

    /// The one request that the pet's state allows: summons, rest, merge or its end; none for the other states.
    static void applyStateAction(int64_t zhanshenId);
    /// Sent on the maps that summon the pet by themselves.
    static void doCallGodOfWar();

private:
    PanelOpener<GodPetView> panel_;
    PanelOpener<GodOfWarSkillTipView> skillTip_;
};
