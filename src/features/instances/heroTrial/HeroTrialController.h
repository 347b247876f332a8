#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class HeroFBEntryView;

namespace moxproto {
class m_exam_finish_toc;
}

/// The hero trial: a quest that is done in an instance.
class HeroTrialController : public Controller<HeroTrialController> {
public:
    void init();

private:
    void m_exam_finish_toc(const moxproto::m_exam_finish_toc& result);

    PanelOpener<HeroFBEntryView> panel_;
};
