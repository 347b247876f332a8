/*
 * Registers, at start-up, the factories from which the main screen makes either form of the skill
 * bar.
 */
#include "features/mainScreen/MainUIParts.h"
#include "features/mainScreen/skillBar/MainUISkillView.h"
#include "features/mainScreen/skillBar/MainUISkillView1.h"
#include "features/mainScreen/skillBar/ShortcutSlot.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelsAhead.h"

/// Gives the main screen its skill bars.
class SkillBarController : public Controller<SkillBarController> {
public:
    void init() {
        // These are factories and not finished bars, so each call makes a new bar that the caller
        // owns.
        mainUIParts().skillBar = [] { return Node::make<MainUISkillView>(); };
        mainUIParts().reviewSkillBar = [](int skillLayout) { return Node::make<MainUISkillView1>(skillLayout); };
        for (const char* picture : {ShortcutSlot::COOLING, ShortcutSlot::LOCK}) PanelsAhead::showsSharedGrey(picture);
    }
};

FEATURE_ENTRY(SkillBarController);
