/*
 * Every setter stores its data before it emits, so a listener that reads the model back sees the
 * new state. The badge queries hold no state of their own: they scan the kept rows on each call.
 */
#include "features/events/jinjieri/JinJieRiModel.h"

#include <algorithm>

void JinJieRiModel::setActs(const moxproto::m_jinjieri_info_toc& reply) {
    acts_.assign(reply.list().begin(), reply.list().end());
    std::ranges::stable_sort(acts_, {}, &moxproto::p_jinjieri_act::type);
    acts_change.emit();
}

void JinJieRiModel::setInfo(int64_t type, JjrInfo info) {
    // A map element stays in place when other types are inserted, so this reference outlasts both
    // emits.
    const JjrInfo& kept = actInfo_[type] = std::move(info);
    jinjieri.emit();
    info_change.emit(type, kept);
}

// An unknown type or id changes no row, yet both signals are still emitted.
void JinJieRiModel::setState(int64_t type, int64_t id) {
    if (const auto found = actInfo_.find(type); found != actInfo_.end())
        for (auto& row : found->second.rows)
            if (row.id() == id) row.set_state(CLAIMED);
    jinjieri.emit();
    claimed.emit(type, id);
}

const JjrInfo* JinJieRiModel::getInfoByType(int64_t type) const {
    const auto found = actInfo_.find(type);
    return found == actInfo_.end() ? nullptr : &found->second;
}

bool JinJieRiModel::getNoticeByType(int64_t type) const {
    const JjrInfo* info = getInfoByType(type);
    return info && std::ranges::any_of(info->rows, [](const auto& row) { return row.state() == CLAIMABLE; });
}

bool JinJieRiModel::isNotice() const {
    return std::ranges::any_of(actInfo_, [this](const auto& entry) { return getNoticeByType(entry.first); });
}
