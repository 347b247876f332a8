#include "features/crossServer/threeVsThree/ThreeVsThreeController.h"
#include "features/crossServer/KuafuCopyBaseView.h"

#include "config/InstanceMaps.h"
#include "config/codes/ScoreKinds.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/threeVsThree/ThreeVsThreeEvents.h"
#include "features/crossServer/threeVsThree/ThreeVsThreeViews.h"
#include "game/scene/MapPanels.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneHooks.h"
#include "proto/cross_4v4.pb.h"
#include "proto/cross_4v4.send.h"
#include "proto/score.send.h"
#include "runtime/Helper.h"
#include "ui/basics/Colors.h"
#include "ui/notices/NotifyOnScreen.h"

FEATURE_ENTRY(ThreeVsThreeController)

namespace {

CrossServerModel& threeVsThreeControllerModel() {
    return CrossServerModel::getInstance();
}

}  // namespace

void ThreeVsThreeController::init() {
    // "open" while the lobby is shown closes it.
    lobby_.opensOn(EventType::OPEN_CLOSE_CROSS_SEVER_THREE_VS_THREE_VIEW,
                   {.atlases = {"allPlist/csThreeeVsThree.plist"}, .whenOpen = WhenOpen::Close});
    teamList_.opensOn(EventType::OPEN_CLOSE_BATTLE_TEAM_LIST_VIEW,
                      {.atlases = {"allPlist/csThreeeVsThree.plist"}, .whenOpen = WhenOpen::Rebuild});
    result_.opensOn(EventType::OPEN_CLOSE_CS_CSTVTFINISH_VIEW, "allPlist/hallOfFameFinish.plist");
    hud_.define(KuafuCopyBaseView::rules(CROSS_HUD_TOP));
    MapPanels::add(hud_, MapPanels::ofMap(CROSS_3V3_MAP_ID));
    listen<EventType::CHANGED_MAP>([] {
        // Each match's first roster counts both sides afresh. The server may push it before the client has seen its
        // arrival in the arena, so leaving a map turns the flag on as well as coming into the arena.
        threeVsThreeControllerModel().setSetFirstIn(true);
        // Off the arena the match is over: the side panel of the next one must not count down to this one's end.
        if (CrossServerModel::currentMap() != CROSS_3V3_MAP_ID) return threeVsThreeControllerModel().forgetRoster();
        closePanel(EventType::OPEN_CLOSE_BOSS_REBORN_VIEW);
        closePanel(EventType::OPEN_CLOSE_CROSS_SEVER_THREE_VS_THREE_VIEW);
    });
    // A fighter who comes into view after the roster bears the colour of its side as well.
    sceneHooks().sideColourOf = [](int64_t roleId) -> std::optional<Color> {
        if (CrossServerModel::currentMap() != CROSS_3V3_MAP_ID) return std::nullopt;
        const std::optional<bool> mate = threeVsThreeControllerModel().isInMyTeam(roleId);
        if (!mate) return std::nullopt;
        return *mate ? ui::color::green : ui::color::red;
    };
    listen<EventType::M_MAP_QUIT_TOC>([](int64_t roleId) { threeVsThreeControllerModel().setTeamNum(roleId); });

    onMessage<moxproto::m_cross_4v4_team_info_toc>([](const moxproto::m_cross_4v4_team_info_toc& reply) {
        threeVsThreeControllerModel().teamInfo.set(reply);
        threeVsThreeControllerModel().teamInfoArrived.emit();
    });
    onMessage<moxproto::m_cross_4v4_team_create_toc>([](const moxproto::m_cross_4v4_team_create_toc& reply) {
        threeVsThreeControllerModel().changeMySelfTeam(reply.team_info());
        threeVsThreeControllerModel().teamCreated.emit();
    });
    onMessage<moxproto::m_cross_4v4_team_join_toc>([this](const moxproto::m_cross_4v4_team_join_toc& reply) {
        // A lobby that opens asks for the team by itself.
        if (!lobby_.isOpen()) return openPanel(EventType::OPEN_CLOSE_CROSS_SEVER_THREE_VS_THREE_VIEW);
        teamList_.close();
        threeVsThreeControllerModel().changeMySelfTeam(reply.team_info());
        threeVsThreeControllerModel().teamJoined.emit();
    });
    onMessage<moxproto::m_cross_4v4_team_leave_toc>([](const moxproto::m_cross_4v4_team_leave_toc& reply) {
        threeVsThreeControllerModel().changeMySelfTeam(reply.team_info());
        threeVsThreeControllerModel().teamLeft.emit();
    });
    onMessage<moxproto::m_cross_4v4_team_kick_toc>([](const moxproto::m_cross_4v4_team_kick_toc& reply) {
        threeVsThreeControllerModel().changeMySelfTeam(reply.team_info());
        threeVsThreeControllerModel().teamKicked.emit();
    });
    onMessage<moxproto::m_cross_4v4_map_info_toc>([](const moxproto::m_cross_4v4_map_info_toc& reply) {
        threeVsThreeControllerModel().setCrossSeverMapInfo(reply);
    });
    onMessage<moxproto::m_cross_4v4_team_ready_toc>(
        [this](const moxproto::m_cross_4v4_team_ready_toc& reply) {
            if (!Helper::errorHandler(reply)) {
                // The solo entry made for this attempt is given up.
                if (lobby_.isOpen() && lobby_.get()->isSolo()) send::m_cross_4v4_team_leave_tos();
                return;
            }
            NotifyOnScreen::add("跨服3V3报名成功");
            threeVsThreeControllerModel().signedUp.emit(reply.enter_time());
        },
        Refusal::Handled);
    onMessage<moxproto::m_cross_4v4_game_end_toc>([](const moxproto::m_cross_4v4_game_end_toc& reply) {
        send::m_role_score_query_tos(ScoreType::HONOUR);
        openPanel<EventType::OPEN_CLOSE_CS_CSTVTFINISH_VIEW>(reply);
    });
    onMessage<moxproto::m_cross_4v4_team_cancel_toc>([] {
        NotifyOnScreen::add("已取消跨服3V3报名!");
        threeVsThreeControllerModel().readyCancelled.emit();
    });
    onMessage<moxproto::m_cross_4v4_game_miss_toc>([] { threeVsThreeControllerModel().gameMissed.emit(); });
}
