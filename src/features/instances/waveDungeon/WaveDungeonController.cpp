/*
 * Ties the side panel to its maps and turns each announcement of a wave into model changes. The
 * panel watches those fields, so the handler never touches a widget. The time of the next wave is
 * put back to 0 when the panel closes, so a later visit does not start with an old count-down.
 */
#include "features/instances/dungeon/DungeonModel.h"
#include "features/instances/waveDungeon/KillShiWangDianFBInfoView.h"
#include "features/instances/waveDungeon/WaveDungeonModel.h"
#include "game/scene/MapPanels.h"
#include "game/scene/SceneEvents.h"
#include "proto/map.pb.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

/// The wave dungeon: its side panel, and the waves that the server announces while the role is inside.
class WaveDungeonController : public Controller<WaveDungeonController> {
public:
    void init() {
        PanelRules rules = FbBaseView::rules();
        rules.onClosed = [] { WaveDungeonModel::getInstance().nextWaveAt.set(0); };
        panel_.define(std::move(rules));
        MapPanels::add(
            panel_, [](int64_t mapId) { return DungeonModel::isShiWangDianFB(mapId); }, MapPanelCue::Progress);
        listen<EventType::NEXT_WAVE_BOSS>(&WaveDungeonController::fleshMonData);
    }

private:
    /// The first wave is announced before any monster is listed, and has no countdown.
    static void fleshMonData(const moxproto::m_map_next_wave_toc& wave) {
        // Announcements that arrive on other maps must not overwrite the run kept there, as the
        // run is shared through DungeonModel.
        if (!DungeonModel::isShiWangDianFB()) return;
        auto& run = DungeonModel::getInstance().run;
        // This has to come before the edit below, which fills the monsters: afterwards the first
        // wave too would find a list and start a count-down.
        if (!run->monsters.empty())
            WaveDungeonModel::getInstance().nextWaveAt.set(gameGlobal().serverTime + wave.secs());
        run.edit([&wave](InstanceRun& current) {
            // An announcement without monsters keeps the present list and its kills, and moves
            // only the wave numbers.
            if (wave.monster_list_size() > 0) {
                current.monsters.clear();
                for (const auto& monsters : wave.monster_list())
                    current.monsters.push_back({monsters.key(), monsters.val()});
            }
            current.curWave = wave.cur_wave_num();
            current.totalWave = wave.total_wave_num();
        });
    }

    PanelOpener<KillShiWangDianFBInfoView> panel_;
};

FEATURE_ENTRY(WaveDungeonController)
