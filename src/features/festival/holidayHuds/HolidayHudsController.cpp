/*
 * Takes in four sources, the instance run, next-wave events, spare-time events and the Nian
 * beast's wave pushes, and writes them to fields of the shared HolidayHudModel. The big boss and
 * rabbit fields are written on two paths, from the whole run in followRun and from a single wave
 * in nextWave, so the later write stands. The Nian panel is fed apart from these: followRun only
 * opens it, and its numbers come from the push handler set up in init.
 */
#include "config/InstanceMaps.h"
#include "features/festival/holidayHuds/HolidayHudModel.h"
#include "features/festival/holidayHuds/HolidayHuds.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "game/scene/MapPanels.h"
#include "game/scene/SceneEvents.h"
#include "proto/map.pb.h"
#include "runtime/Controller.h"
#include "runtime/state/GameGlobal.h"
#include "ui/windows/PanelOpener.h"

/// Attaches the panels of the holiday instances and feeds them: the big boss and the rabbit god from the instance
/// runtime's entry, waves and kills, the Nian beast from its own wave pushes.
class HolidayHudsController : public Controller<HolidayHudsController> {
public:
    void init();

private:
    void followRun(const InstanceRun& run);
    void nextWave(const moxproto::m_map_next_wave_toc& wave);

    PanelOpener<KillBigBossFBInfoView> bigBoss_;
    PanelOpener<TuYeBossInfoView> rabbit_;
    PanelOpener<KillYearMonsterFbInfoView> nian_;
};

namespace {

HolidayHudModel& holidayHudsControllerModel() {
    return HolidayHudModel::getInstance();
}

HolidayWaves wavesOf(const InstanceRun& run) {
    return {.rows = run.monsters, .curWave = run.curWave, .totalWave = run.totalWave};
}

}  // namespace

FEATURE_ENTRY(HolidayHudsController)

void HolidayHudsController::init() {
    bigBoss_.define(FbBaseView::rules());
    rabbit_.define(FbBaseView::rules());
    nian_.define(FbBaseView::rules());
    MapPanels::add(bigBoss_, MapPanels::ofMap(HOLIDAY_BIG_BOSS_MAP_ID), MapPanelCue::Owner);
    MapPanels::add(rabbit_, MapPanels::ofMap(HOLIDAY_RABBIT_MAP_ID), MapPanelCue::Owner);
    MapPanels::add(nian_, MapPanels::ofMap(BOMB_MAP_ID), MapPanelCue::Owner);

    ui::watch(this, DungeonModel::getInstance().run, [this](const InstanceRun& run) { followRun(run); });
    listen<EventType::NEXT_WAVE_BOSS>([this](const moxproto::m_map_next_wave_toc& wave) { nextWave(wave); });
    listen<EventType::UPDATE_SPARE_TIME>([](const SpareTime& time) {
        MiscActivityModel::getInstance().setKillBossLeftTime(time.countdown);
        holidayHudsControllerModel().endTime.set(time.countdown);
    });
    onMessage<moxproto::m_jieri_nianshou_wave_toc>([this](const moxproto::m_jieri_nianshou_wave_toc& wave) {
        // Either this handler or followRun opens the panel, whichever runs first, and the isOpen
        // check keeps the other from opening it again. On another map the wave is still stored but
        // no panel opens.
        if (gameGlobal().map.mapId == BOMB_MAP_ID && !nian_.isOpen()) nian_.open();
        holidayHudsControllerModel().nianWave.set(wave);
    });
}

void HolidayHudsController::followRun(const InstanceRun& run) {
    // A run without a map stops here, so it neither opens a panel nor overwrites the last waves.
    if (run.mapId == 0) return;
    switch (DungeonModel::copyTypeOf(run.mapId)) {
        case holiday::BIG_BOSS_MAP_COPY_TYPE:
            if (!bigBoss_.isOpen()) bigBoss_.open();
            // A run with no monsters and wave 0 is not written, so the field keeps its former
            // value; wave 1 without monsters is. The rabbit case writes whatever the run holds.
            if (!run.monsters.empty() || run.curWave != 0) holidayHudsControllerModel().bigBoss.set(wavesOf(run));
            break;
        case holiday::RABBIT_COPY_TYPE:
            if (!rabbit_.isOpen()) rabbit_.open();
            holidayHudsControllerModel().rabbit.set(wavesOf(run));
            break;
        case holiday::NIAN_BEAST_COPY_TYPE:
            if (!nian_.isOpen()) nian_.open();
            break;
        default: break;
    }
}

void HolidayHudsController::nextWave(const moxproto::m_map_next_wave_toc& wave) {
    HolidayWaves next{.curWave = wave.cur_wave_num(), .totalWave = wave.total_wave_num()};
    for (const auto& monster : wave.monster_list()) next.rows.push_back({monster.key(), monster.val(), 0});
    const auto update = [&next](Field<HolidayWaves>& field) {
        HolidayWaves waves = next;
        // A message without monsters changes only the numbers: if the field holds two rows and
        // wave 2 of 3 comes with no list, it becomes 2 of 3 with the same two rows. Each field
        // works on its own copy of next, so one panel's old rows cannot reach the other.
        if (waves.rows.empty()) waves.rows = field->rows;
        field.set(std::move(waves));
    };
    // Only an open panel's field is touched.
    if (bigBoss_.isOpen()) update(holidayHudsControllerModel().bigBoss);
    if (rabbit_.isOpen()) update(holidayHudsControllerModel().rabbit);
}
