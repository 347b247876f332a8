/*
 * Keeps the event record and the card flop's record, and tells listeners when either changes. The
 * server sends only the ids already claimed, so the state of each reward row is worked out here
 * from the tables and the player's progress; the badge and the single-row queries read those
 * states. Every setter stores its data before it emits, since listeners read the model back from
 * within the signal.
 */
#include "features/events/thunder/RizAvoJiangShiModel.h"

#include <algorithm>

#include "config/derived/Festivals.h"
#include "tables/rizavog.h"

namespace {

/// The claimed ids first; then every other row, in table order over all acts, by whether it has reached its mark.
/// Ids start again from 1 in each act, so the first row of an id decides its state for every act.
template <class Table, class Reached>
ThunderStates deriveStates(const moxproto::p_thunder_fetched& fetched, const Table& table, Reached reached) {
    ThunderStates states;
    // Claimed ids must go in first, because try_emplace leaves an existing entry alone. With id 2
    // claimed and 3 login days, rows 1 to 4 become claimable, claimed, claimable and not reached.
    for (const int32_t id : fetched.ids()) states[id] = THUNDER_REWARD_CLAIMED;
    for (const auto& row : table)
        states.try_emplace(row.id(), reached(row) ? THUNDER_REWARD_CLAIMABLE : THUNDER_REWARD_NOT_REACHED);
    return states;
}

}  // namespace

void RizAvoJiangShiModel::setThunderInfo(const moxproto::m_thunder_info_toc& record) {
    // The progress numbers are filled in before the lists, whose conditions read them from info. A
    // missing act id stays empty, so getActId() can fall back to 1.
    ThunderInfo info{.act_id = record.has_act_id() ? std::optional<int64_t>(record.act_id()) : std::nullopt,
                     .start_time = record.start_time(),
                     .end_time = record.end_time(),
                     .login_days = record.login_days(),
                     .consume_num = record.consume_num(),
                     .collect_num = record.collect_num()};
    // A list that the record leaves out tells nothing: its map stays empty.
    if (record.has_login_fetch_list())
        info.login_fetch_list = deriveStates(record.login_fetch_list(), gameconfig::rizavog_login(),
                                             [&](const auto& row) { return row.id() <= info.login_days; });
    if (record.has_consume_fetch_list())
        info.consume_fetch_list = deriveStates(record.consume_fetch_list(), gameconfig::rizavog_consume(),
                                               [&](const auto& row) { return info.consume_num >= row.num(); });
    // Sale rows have no mark to reach: each is on sale unless its id was sent as bought.
    if (record.has_shop_fetch_list())
        info.shop_fetch_list =
            deriveStates(record.shop_fetch_list(), gameconfig::rizavog_shop(), [](const auto&) { return true; });
    if (record.has_collect_fetch_list())
        info.collect_fetch_list = deriveStates(record.collect_fetch_list(), gameconfig::rizavog_collect(),
                                               [&](const auto& row) { return info.collect_num >= row.num(); });
    // The whole record is replaced at once, so no state of an earlier one lives on in a list that
    // was left out.
    m_tThunder_info = std::move(info);
    hasInfo_ = true;
    thunder_info_change.emit();
    notice_change.emit();
}

// Points into the current record, so a change made through it is seen by all readers; null for an
// unknown type.
ThunderStates* RizAvoJiangShiModel::mutableStates(int64_t type) {
    switch (type) {
        case THUNDER_LIST_LOGIN: return &m_tThunder_info.login_fetch_list;
        case THUNDER_LIST_CONSUME: return &m_tThunder_info.consume_fetch_list;
        case THUNDER_LIST_SHOP: return &m_tThunder_info.shop_fetch_list;
        case THUNDER_LIST_COLLECT: return &m_tThunder_info.collect_fetch_list;
        default: return nullptr;
    }
}

const ThunderStates& RizAvoJiangShiModel::statesOf(int64_t type) const {
    static const ThunderStates none;
    // The cast only lets the switch be shared; the map is read through a const pointer.
    const ThunderStates* states = const_cast<RizAvoJiangShiModel*>(this)->mutableStates(type);
    return states ? *states : none;
}

ThunderRewardState RizAvoJiangShiModel::stateOf(int64_t type, int64_t id) const {
    // A list left out of the record makes its rows claimable here, while isNoticeByType() finds
    // nothing in it and lights no badge.
    const auto& states = statesOf(type);
    const auto found = states.find(id);
    // A row that the record told nothing of is offered, and the server has the last word.
    return found == states.end() ? THUNDER_REWARD_CLAIMABLE : found->second;
}

void RizAvoJiangShiModel::changeThunderInfo(const moxproto::m_thunder_fetch_toc& reply) {
    // Without a record there are no states to correct, and listeners are not told either.
    if (!hasInfo_) return;
    if (ThunderStates* states = mutableStates(reply.type())) (*states)[reply.id()] = THUNDER_REWARD_CLAIMED;
    // Sent even for an unknown type, where no state has changed.
    fetch_change.emit(reply);
}

bool RizAvoJiangShiModel::isNoticeByType(int64_t type) const {
    // Claimable and on sale share the value 0, so a sale row not yet bought lights the badge too.
    return std::ranges::any_of(statesOf(type),
                               [](const auto& entry) { return entry.second == THUNDER_REWARD_CLAIMABLE; });
}

bool RizAvoJiangShiModel::isNotice() const {
    return std::ranges::any_of(
        std::array{THUNDER_LIST_LOGIN, THUNDER_LIST_CONSUME, THUNDER_LIST_SHOP, THUNDER_LIST_COLLECT},
        [this](ThunderListType type) { return isNoticeByType(type); });
}

std::string RizAvoJiangShiModel::getOpenIcon() const {
    const auto row = gameconfig::rizavog().find(getActId());
    // An act without a row of its own gets the default picture.
    return row ? row->icon() : "mainui_ltjs";
}

void RizAvoJiangShiModel::setCardInfo(const moxproto::m_thunder_card_info_toc& record) {
    m_tCardInfo = record;
    card_info_change.emit();
}

void RizAvoJiangShiModel::changeCardInfo(const moxproto::m_thunder_card_open_toc& reply) {
    *m_tCardInfo.mutable_open_list() = reply.open_list();
    // The reply's open list replaces the old one rather than adding to it. The preview list and
    // is_start stay, and count must be set before the signal because the board prices the next
    // card by it.
    m_tCardInfo.set_count(reply.count());
    card_open_change.emit();
}

void RizAvoJiangShiModel::setCardStart() {
    // Only the flag changes: with a count of 0 this is what makes the board draw backs in place of
    // the preview.
    m_tCardInfo.set_is_start(true);
    card_start_change.emit();
}

void RizAvoJiangShiModel::setCardReset() {
    card_reset_change.emit();
}
