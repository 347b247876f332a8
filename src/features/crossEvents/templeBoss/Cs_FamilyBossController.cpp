/*
 * Wires the temple boss into the client: its tab in the hub, its panels, and the two server
 * messages it handles. The state message goes into the model, while the flush message puts a count
 * on the screen directly.
 */
#include "features/crossEvents/templeBoss/Cs_FamilyBossController.h"

#include "features/bosses/BossLooks.h"
#include "features/crossEvents/templeBoss/Cs_FamilyBossModel.h"
#include "features/crossEvents/templeBoss/Cs_FamilyBossViews.h"
#include "features/crossServer/CrossHubTabs.h"
#include "game/scene/MapPanels.h"

FEATURE_ENTRY(Cs_FamilyBossController)

namespace {
constexpr int TEMPLE_TAB = 1;
// Seconds to count when the flush message names none.
constexpr int64_t DEFAULT_COUNT = 5;
constexpr const char* COUNT_ATLAS = "allPlist/dwgx.plist";
}  // namespace

void Cs_FamilyBossController::init() {
    CrossHubTabs::add(CrossHubTab::CS_FAMILYBOSS,
                      {.create = [](const OpenCloseRequest&) { return std::make_unique<Cs_FamilyBossView>(); },
                       .atlas = "allPlist/cs_FamilyBoss.plist",
                       .picturesAhead =
                           [] {
                               // Asking does not use up the draw, so the sheets named here belong
                               // to the boss that the page then takes. With an empty boss list
                               // there is nothing to load ahead.
                               const int64_t boss = Cs_FamilyBossModel::getInstance().nextFigure();
                               return boss != 0 ? BossLooks::figureSheets(boss) : std::vector<std::string>{};
                           }});
    listen<EventType::OPEN_CLOSE_CS_FAMILYBOSS_VIEW>(
        [](const OpenCloseRequest&) { openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = TEMPLE_TAB}); });
    hud_.define(FbBaseView::rules());
    MapPanels::add(hud_, MapPanels::ofMap(CROSS_TEMPLE_BOSS_MAP_ID));
    finish_.opensOn(EventType::OPEN_CLOSE_CS_FAMILYBOSSFINISH_VIEW);

    onMessage<moxproto::m_cross_magic_info_toc>(
        [](const moxproto::m_cross_magic_info_toc& reply) { Cs_FamilyBossModel::getInstance().m_data.set(reply); });
    onMessage<moxproto::m_cross_magic_flush_toc>([](const moxproto::m_cross_magic_flush_toc& reply) {
        // Presence is tested rather than the value, so a left_time sent as 0 is passed on as 0.
        showContestCount(
            std::make_unique<Cs_FamilyBossCoutTimeView>(reply.has_left_time() ? reply.left_time() : DEFAULT_COUNT),
            COUNT_ATLAS);
    });
}
