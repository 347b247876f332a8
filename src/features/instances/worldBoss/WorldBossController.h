#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class WorldBossView;

namespace moxproto {
class m_world_boss_fb_info_toc;
}

/// The `type` with which OPEN_CLOSE_WORLD_BOSS_FB_VIEW is raised; any other is shown as the guild boss.
enum WorldBossStyle : int64_t { WORLD_BOSSS = 1, FAMILY_BOSS = 2, CELEBRATION_BOSS = 3 };

/// The maps of the world boss, the guild boss and the celebration boss.
class WorldBossController : public Controller<WorldBossController> {
public:
    void init();

private:
    void m_world_boss_fb_info_toc(const moxproto::m_world_boss_fb_info_toc& info);

    PanelOpener<WorldBossView> panel_;
};
