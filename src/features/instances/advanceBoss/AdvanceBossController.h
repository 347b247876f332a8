#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class JinJieBossFbInfoView;
class JinJieBossSummonView;
class JinJieBossView;

namespace moxproto {
class m_advboss_fb_summon_toc;
}

/// The advance boss activity: its entry panel, its side panel on the map and the summon window there.
class AdvanceBossController : public Controller<AdvanceBossController> {
public:
    void init();

    /// Asks for the summon counts, which it shows when they come.
    static void openSummonWindow();
    static void closeSummonWindow();

private:
    void m_advboss_fb_summon_toc(const moxproto::m_advboss_fb_summon_toc& reply);

    PanelOpener<JinJieBossView> entryPanel_;
    PanelOpener<JinJieBossFbInfoView> sidePanel_;
    PanelOpener<JinJieBossSummonView> summonWindow_;
};
