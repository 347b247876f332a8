/*
 * Turns the server's replies on activeness and faction missions into the records that
 * ActivityPlayModel keeps, and sends the requests of both. Replies to a claim or a finished
 * mission are not read for data: each makes the controller ask for the full state again, and that
 * answer updates the model. It also registers the hub's icon and refreshes it when something it
 * depends on changes.
 */
#include "features/activity/play/ActivityPlayController.h"

#include "features/activity/play/ActivityDetailView.h"
#include "features/activity/play/ActivityPlayModel.h"
#include "features/activity/play/ActivityPlayView.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "proto/completion.pb.h"
#include "proto/completion.send.h"
#include "proto/faction_mission.pb.h"
#include "proto/faction_mission.send.h"
#include "runtime/WorldEntry.h"

FEATURE_ENTRY(ActivityPlayController)

namespace {

constexpr const char* HUB_ICON = "activity";

ActivityPlayModel& activityPlayControllerModel() {
    return ActivityPlayModel::getInstance();
}

// Builds a whole new record from the reply, score, claimed history and progress together, and
// hands it to the model in one call.
void m_completion_info_toc(const moxproto::m_completion_info_toc& reply) {
    ActivenessRecord record{.cmpl_score = reply.cmpl_score(),
                            .fetch_history = {reply.fetch_history().begin(), reply.fetch_history().end()}};
    for (const auto& completion : reply.completions())
        record.completions.push_back({completion.id(), completion.progress()});
    activityPlayControllerModel().updateActivnessData(record);
}

void m_faction_mission_info_toc(const moxproto::m_faction_mission_info_toc& reply) {
    std::vector<FactionMissionEntry> list;
    for (const auto& mission : reply.missions())
        list.push_back({mission.id(), mission.status(), mission.cur_progress(), mission.max_progress()});
    activityPlayControllerModel().setFactionMissionList(std::move(list));
}

}  // namespace

void ActivityPlayController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW,
                   {.atlases = {"allPlist/activityPlay.plist"}, .whenOpen = WhenOpen::Rebuild});
    detail_.opensOn(EventType::OPEN_CLOSE_ACTIVITY_DETAIL_VIEW);
    onMessage(m_completion_info_toc);
    onMessage(m_faction_mission_info_toc);
    // A claim or a finished mission is followed by the state, which the replies above take.
    onMessage<moxproto::m_completion_reward_toc>([] { send::m_completion_info_tos(); });
    onMessage<moxproto::m_faction_mission_fetch_toc>([] { send::m_faction_mission_info_tos(); });
    onMessage<moxproto::m_faction_mission_finish_toc>([] { send::m_faction_mission_info_tos(); });
    // The activeness state is asked for on entering the world. The faction missions are not asked
    // for here; they wait for a call of m_faction_mission_info_tos or for the reply to a claim or
    // finish.
    WorldEntry::ask(*this, {"m_completion_info_tos", send::m_completion_info_tos});
    // The icon is given functions, not values, so the red dot and the glow are worked out from the
    // model when they are asked for.
    ActivityIcons::add(HUB_ICON, {.redDot = [] { return ActivityPlayModel::isNotice() > 0; },
                                  .glow = [] { return activityPlayControllerModel().lightonFunc(); }});
    // The counts follow the activities' states and the dungeons' entries.
    listen<EventType::ICON_STATUS_CHANGE>([] { ActivityIcons::refresh({HUB_ICON}); });
    ui::watch(this, DungeonModel::getInstance(), [] { ActivityIcons::refresh({HUB_ICON}); });
}

void ActivityPlayController::m_faction_mission_info_tos() {
    send::m_faction_mission_info_tos();
}

// Sends only: the mission list changes when the reply has led to a new request and its answer has
// come.
void ActivityPlayController::m_faction_mission_fetch_tos(int64_t id) {
    send::m_faction_mission_fetch_tos(id);
}

void ActivityPlayController::m_faction_mission_finish_tos(int64_t id) {
    send::m_faction_mission_finish_tos(id);
}

// The score and the claimed tiers likewise stay as they are until the next activeness state
// arrives.
void ActivityPlayController::m_completion_reward_tos(int tier) {
    send::m_completion_reward_tos(tier);
}
