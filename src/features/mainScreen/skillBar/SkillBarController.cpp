#include "features/mainScreen/MainUIParts.h"
#include "features/mainScreen/skillBar/MainUISkillView.h"
#include "features/mainScreen/skillBar/MainUISkillView1.h"
#include "runtime/Controller.h"

/// Gives the main screen its skill bars.
class SkillBarController : public Controller<SkillBarController> {
public:
    void init() {
        mainUIParts().skillBar = [] { return Node::make<MainUISkillView>(); };
        mainUIParts().reviewSkillBar = [](int skillLayout) { return Node::make<MainUISkillView1>(skillLayout); };
    }
};

FEATURE_ENTRY(SkillBarController);
