/*
 * Keeps the bounties twice, as a list for the panel and by id, and announces changes through
 * changed(). The writers update both copies, while find, isNotice and getMissionData read the list
 * alone, so a bounty held only by id reaches none of them.
 */
#include "features/bosses/bossOffered/BossOfferedModel.h"

#include <algorithm>

#include "features/quests/mission/MissionEvents.h"
#include "runtime/events/Dispatcher.h"

int64_t GoldOffer::kills() const {
    return std::ranges::count_if(bosses, [](int64_t killed) { return killed > 0; });
}

void BossOfferedModel::saveData(std::vector<GoldOffer> offers) {
    datas_ = std::move(offers);
    typedatas_.clear();
    for (const auto& offer : datas_) typedatas_.try_emplace(offer.id, offer);
    changed();
}

void BossOfferedModel::updateData(const GoldOffer& offer) {
    typedatas_[offer.id] = offer;
    const auto shown = std::ranges::find(datas_, offer.id, &GoldOffer::id);
    if (shown != datas_.end()) *shown = offer;
    changed();
}

void BossOfferedModel::updateStatus(int64_t id) {
    const auto kept = typedatas_.find(id);
    const auto shown = std::ranges::find(datas_, id, &GoldOffer::id);
    // An id found in neither copy returns before changed(), so nothing is redrawn for it.
    if (kept == typedatas_.end() && shown == datas_.end()) return;
    if (kept != typedatas_.end()) kept->second.status = CLAIM_CLAIMED;
    if (shown != datas_.end()) shown->status = CLAIM_CLAIMED;
    changed();
}

const GoldOffer* BossOfferedModel::find(int64_t id) const {
    const auto shown = std::ranges::find(datas_, id, &GoldOffer::id);
    return shown == datas_.end() ? nullptr : &*shown;
}

bool BossOfferedModel::isNotice() const {
    return std::ranges::any_of(datas_, [](const GoldOffer& offer) { return offer.status == CLAIM_CLAIMABLE; });
}

std::optional<GoldOffer> BossOfferedModel::getMissionData() const {
    const GoldOffer* candidate = nullptr;
    // An unmet bounty is taken only while there is no candidate; a claimable one also displaces a
    // candidate with a larger id. Unmet 3 followed by claimable 2 gives 2, while unmet 2 followed
    // by claimable 3 stays at 2.
    for (const auto& offer : datas_) {
        const bool better = offer.status == CLAIM_CLAIMABLE ? !candidate || candidate->id > offer.id
                                                            : offer.status == CLAIM_UNMET && !candidate;
        if (better) candidate = &offer;
    }
    return candidate ? std::optional(*candidate) : std::nullopt;
}

void BossOfferedModel::sortForList(std::vector<GoldOffer>& offers) {
    std::ranges::stable_sort(offers, [](const GoldOffer& a, const GoldOffer& b) {
        // When just one of the two is claimed, a goes first exactly if b is the claimed one.
        const bool aClaimed = a.status == CLAIM_CLAIMED, bClaimed = b.status == CLAIM_CLAIMED;
        return aClaimed != bClaimed ? bClaimed : a.id < b.id;
    });
}

void BossOfferedModel::changed() {
    bossofferchange.emit();
    dispatchEvent<EventType::MISSION_LIST_UPDATE>({});
}
