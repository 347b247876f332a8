/*
 * Carries the server's bounty messages into BossOfferedModel and connects the model to what shows
 * it. Each reply is turned into GoldOffer records before it is stored, and the model's signal then
 * refreshes the main-screen icon. The tracker's line is worked out from the model whenever the
 * tracker calls for it. The list is asked for after each entry into the world and once more on a
 * level change.
 */
#include "features/bosses/bossOffered/BossOfferedController.h"

#include "base/Log.h"
#include "features/bosses/bossOffered/BossOfferedModel.h"
#include "features/bosses/bossOffered/BossOfferedView.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/quests/mission/tracker/TrackerRegistry.h"
#include "game/role/RoleModel.h"
#include "proto/gold_offer.pb.h"
#include "proto/gold_offer.send.h"
#include "runtime/WorldEntry.h"
#include "tables/gold_offer.h"
#include "ui/windows/PanelReadsAhead.h"

FEATURE_ENTRY(BossOfferedController)

namespace {

constexpr const char* ICON = "bossoffer";

BossOfferedModel& bossOfferedControllerModel() {
    return BossOfferedModel::getInstance();
}

bool isOldEnough() {
    return myRole().level() >= BossOfferedController::NEEDED_LEVEL;
}

// The level is tested when the question is due, not when it is registered. A role of level 99
// sends nothing on entry and is served by the level change to 100.
void askIfOldEnough() {
    if (isOldEnough()) send::m_gold_offer_info_tos();
}

/// A bounty that the table does not know cannot be shown; it is left out.
std::optional<GoldOffer> toOffer(const moxproto::p_gold_offer& record) {
    if (!gameconfig::gold_offer().find(record.id())) {
        gprint("bounty {} has no gold_offer row; skipped", record.id());
        return std::nullopt;
    }
    return GoldOffer{.id = record.id(),
                     .status = record.status(),
                     .bosses = {record.boss1(), record.boss2(), record.boss3(), record.boss4()}};
}

// The reply is the full list: bounties missing from it disappear from the model, and an empty
// reply clears it.
void m_gold_offer_info_toc(const moxproto::m_gold_offer_info_toc& reply) {
    std::vector<GoldOffer> offers;
    for (const auto& record : reply.gold_offer_info())
        if (auto offer = toOffer(record)) offers.push_back(*offer);
    bossOfferedControllerModel().saveData(std::move(offers));
}

void m_gold_offer_update_toc(const moxproto::m_gold_offer_update_toc& reply) {
    if (auto offer = toOffer(reply.gold_offer_info())) bossOfferedControllerModel().updateData(*offer);
}

/// Reaches here only when the claim succeeded; a refusal shows its reason and leaves the bounty as it was.
void m_gold_offer_fetch_toc(const moxproto::m_gold_offer_fetch_toc& reply) {
    bossOfferedControllerModel().updateStatus(reply.id());
}

// Gives no line when nothing has arrived yet or every bounty is claimed.
MaybeEntry trackerLine() {
    const auto offer = bossOfferedControllerModel().getMissionData();
    if (!offer) return {};
    return getGoldOfferDesc(offer->bosses);
}

}  // namespace

void BossOfferedController::init() {
    onMessage(m_gold_offer_info_toc);
    onMessage(m_gold_offer_update_toc);
    onMessage(m_gold_offer_fetch_toc);
    panel_.opensOn(EventType::OPEN_CLOSE_BOSSOFFERED_VIEW, "allPlist/bossoffer.plist");
    ui::readsAhead(EventType::OPEN_CLOSE_BOSSOFFERED_VIEW, BossOfferedView::readAhead);
    WorldEntry::ask(*this, {.name = "m_gold_offer_info_tos", .send = askIfOldEnough, .delay = 1});
    listen<EventType::ROLE_LEVEL_CHANGED>(&BossOfferedController::roleLevelChangedHandler);

    ActivityIcons::add(ICON, {.redDot = [] { return bossOfferedControllerModel().isNotice(); }});
    ui::watch(this, bossOfferedControllerModel().bossofferchange, [] { ActivityIcons::refresh({ICON}); });
    trackerRegistry().offers[MissionConstant::ENTRY_TYPE_GOLD_OFFER] = trackerLine;
}

// The flag is set only when a question goes out, so changes below level 100 do not use it up. The
// entry question leaves it alone: a role that enters at 120 and rises to 121 asks again.
void BossOfferedController::roleLevelChangedHandler() {
    if (askedOnLevel_ || !isOldEnough()) return;
    askedOnLevel_ = true;
    send::m_gold_offer_info_tos();
}
