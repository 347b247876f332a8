/*
 * Feeds the treasure-map boss strip. A full list from the server replaces what FieldBossModel
 * holds, an update changes the state of a boss already listed, and the strip, which watches the
 * model, redraws. MapPanels ties the strip to the maps that have a row in dabaoFbVO2.
 */
#include "config/derived/Instances.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/fieldBoss/FieldBossModel.h"
#include "features/instances/fieldBoss/YeWaiBossInfoView.h"
#include "game/scene/MapPanels.h"
#include "runtime/Controller.h"
#include "runtime/screen/LayerManager.h"
#include "ui/windows/PanelOpener.h"

/// Shows the boss strip on the treasure maps, between the quest tracker and the joystick.
class FieldBossController : public Controller<FieldBossController> {
public:
    void init() {
        strip_.define(
            {.layer = LayerManager::uiLayer, .zOrder = 2, .screenAnchor = anchor::TOP_LEFT, .offset = {0, -459}});
        // Only the presence of a row counts here; its contents play no part.
        MapPanels::add(strip_, [](int64_t mapId) { return gameconfig::dabaoFbVO2().contains(mapId); });
        listen<EventType::M_DABAO_FB_BOSS_TOC>(
            [](const moxproto::m_dabao_fb_boss_toc& list) { FieldBossModel::getInstance().setList(list); });
        listen<EventType::M_DABAO_FB_BOSS_UPDATE_TOC>([](const moxproto::m_dabao_fb_boss_update_toc& update) {
            FieldBossModel::getInstance().update(update.boss_info());
        });
    }

private:
    PanelOpener<YeWaiBossInfoView> strip_;
};

FEATURE_ENTRY(FieldBossController)
