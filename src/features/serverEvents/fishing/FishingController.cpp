/*
 * Connects the fishing panel, the record list and the catch window to the server's messages. A
 * cast is sent with its kind, and its reply raises the day's count; an event then brings either a
 * finished catch or a biting fish, and a biting fish ends with the struggle's reply. The model's
 * signals drive the open panel's line, while the kind of the last cast decides whether a line is
 * shown at all.
 */
#include "features/serverEvents/fishing/FishingController.h"

#include "features/serverEvents/fishing/FishingEvents.h"
#include "features/serverEvents/fishing/FishingModel.h"
#include "features/serverEvents/fishing/FishingViews.h"
#include "game/role/RoleModel.h"
#include "proto/hefu_fish.pb.h"
#include "proto/hefu_fish.send.h"

FEATURE_ENTRY(FishingController)

namespace {

constexpr const char* FISHING_CONTROLLER_ATLAS = "fishing";
/// A catch event that ends a cast; the other kind is a fish to be reeled in.
constexpr int FISH_TO_REEL = 2;

FishingModel& fishingControllerModel() {
    return FishingModel::getInstance();
}

void m_hefu_fish_info_toc(const moxproto::m_hefu_fish_info_toc& reply) {
    fishingControllerModel().activityType.set(reply.type());
    fishingControllerModel().endTime.set(reply.end_time());
    fishingControllerModel().daily_times.set(reply.daily_times());
    // Sent last, so that listeners find all three fields already updated.
    fishingControllerModel().infoCame.emit();
}

// A catch from an event passes its type with `succ` false; a reeled fish passes no type, and
// `succ` tells whether it was landed.
void openCatch(std::optional<int> type, bool succ, const ItemList& rewards) {
    openPanel<EventType::OPEN_CLOSE_FISHING_REWARD_VIEW>({.type = type, .succ = succ, .rewards = rewards});
}

}  // namespace

void FishingController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_FISHING_VIEW, {.atlases = {FISHING_CONTROLLER_ATLAS}, .picturesAhead = [] {
                                                            return std::vector<std::string>{FishingView::REWARD_DIGITS};
                                                        }});
    // Bound to no opening event: the list opens when the server's records arrive.
    records_.define({.atlases = {FISHING_CONTROLLER_ATLAS}, .whenOpen = WhenOpen::Rebuild});
    catch_.opensOn(EventType::OPEN_CLOSE_FISHING_REWARD_VIEW, {.atlases = {FISHING_CONTROLLER_ATLAS}});
    onMessage(m_hefu_fish_info_toc);
    onMessage(&FishingController::m_hefu_fish_do_toc);
    onMessage(&FishingController::m_hefu_fish_event_toc);
    onMessage(&FishingController::m_hefu_fish_struggle_toc);
    onMessage(&FishingController::m_hefu_fish_record_toc);
}

void FishingController::m_hefu_fish_info_tos() {
    send::m_hefu_fish_info_tos();
}

void FishingController::m_hefu_fish_do_tos(int castKind) {
    // Remembered here because the later event names the kind of catch, not the kind of cast, and
    // `showsTheLine` needs the latter.
    lastCastType_ = castKind;
    send::m_hefu_fish_do_tos(castKind);
}

void FishingController::m_hefu_fish_struggle_tos(bool succ) {
    send::m_hefu_fish_struggle_tos(succ);
}

void FishingController::m_hefu_fish_record_tos() {
    send::m_hefu_fish_record_tos();
}

// A hundred casts at once are played without the line, and a closed panel has none to move.
bool FishingController::showsTheLine() const {
    return panel_.isOpen() && lastCastType_ != FishingModel::HUNDRED_CASTS;
}

void FishingController::m_hefu_fish_do_toc(const moxproto::m_hefu_fish_do_toc& reply) {
    // Any kind other than one or ten counts as a hundred.
    const int64_t casts = reply.type() == FishingModel::ONE_CAST    ? 1
                          : reply.type() == FishingModel::TEN_CASTS ? 10
                                                                    : 100;
    // The count is carried on locally without asking for the info again: 5 casts and a reply for
    // ten make 15.
    fishingControllerModel().daily_times.set(*fishingControllerModel().daily_times + casts);
    if (reply.type() != FishingModel::HUNDRED_CASTS) fishingControllerModel().lineCast.emit();
}

void FishingController::m_hefu_fish_event_toc(const moxproto::m_hefu_fish_event_toc& reply) {
    if (reply.type() == FISH_TO_REEL) {
        // Returns with the fishing state untouched, since the cast is not over until the
        // struggle's reply.
        if (showsTheLine()) fishingControllerModel().fishBiting.emit();
        return;
    }
    openCatch(reply.type(), false, GameUtil::toItems(reply.rewards()));
    // Cleared even when the panel is closed or the cast was a hundred, because the cast has ended
    // either way; the line's signal alone depends on what is shown.
    fishingControllerModel().setFishingState(false);
    if (showsTheLine()) fishingControllerModel().lineOut.emit();
}

void FishingController::m_hefu_fish_struggle_toc(const moxproto::m_hefu_fish_struggle_toc& reply) {
    // The open panel is enough here; the kind of the last cast is not asked, as a struggle follows
    // a fish that was to be reeled in.
    if (panel_.isOpen()) {
        fishingControllerModel().lineOut.emit();
        fishingControllerModel().reelingEnded.emit();
    }
    fishingControllerModel().setFishingState(false);
    openCatch(std::nullopt, reply.succ(), GameUtil::toItems(reply.rewards()));
}

void FishingController::m_hefu_fish_record_toc(const moxproto::m_hefu_fish_record_toc& reply) {
    std::vector<FishingModel::Catch> logs;
    for (const auto& log : reply.logs()) logs.push_back({log.role_name(), log.mtime(), log.type_id()});
    // The role's own name goes along with the catches, which carry the name of whoever made them.
    fishingControllerModel().setHistory(std::move(logs), myRole().role_name());
    // The new history is stored first; closing and opening again then shows it even if the list
    // was already open.
    records_.close();
    records_.open();
}
