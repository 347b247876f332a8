/*
 * Keeps the latest word of the server on the ladder and looks up the table rows that go with it.
 * The setters replace what was held, and the lookups read the standing at the moment of the call,
 * so a caller that needs the old dan must read it before the new one is set. A missing row is
 * logged and returned as an empty optional, which callers have to check.
 */
#include "features/crossEvents/ladder/CrossQualifyingModel.h"

#include "base/Log.h"
#include "config/InstanceMaps.h"
#include "config/derived/CrossServer.h"
#include "game/role/RoleModel.h"
#include "runtime/state/GameGlobal.h"

namespace {
constexpr int64_t FIGHT_REWARD_DAN = 0;
}  // namespace

void CrossQualifyingModel::setQualifyingInfo(const moxproto::m_cross_rankmatch_cycle_info_toc& reply) {
    // Filled by position, so the order must follow LadderSeason's fields; they share one type, and
    // a swapped pair would still compile.
    season_ = {reply.cycle_no(), reply.win_num(), reply.total_num(), reply.start_time(), reply.end_time()};
}

void CrossQualifyingModel::setCrossRank(const moxproto::m_cross_rankmatch_cross_rank_toc& reply) {
    // The whole list is replaced by copies of the reply's entries; an empty reply empties it.
    crossRank_ = {reply.mirror_list().begin(), reply.mirror_list().end()};
}

void CrossQualifyingModel::setLocalRank(const moxproto::m_cross_rankmatch_local_rank_toc& reply) {
    localRank_ = {reply.mirror_list().begin(), reply.mirror_list().end()};
}

std::optional<int64_t> CrossQualifyingModel::isInRank(int kind) const {
    for (const auto& entry : kind == CROSS_RANK ? crossRank_ : localRank_)
        if (entry.role_id() == myRole().role_id()) return entry.rank_index();
    return std::nullopt;
}

std::optional<gameconfig::cross_rankmatch_danRow> CrossQualifyingModel::getDanVOBy_dan_level(int64_t dan,
                                                                                             int64_t level) {
    const auto* levels = gameconfig::cross_rankmatch_danByLevel().find(dan);
    // Dan 6 is looked up at level 1 whether level 0 or 7 is asked for.
    const auto* row = levels ? levels->find(dan == TOP_DAN ? 1 : level) : nullptr;
    if (!row) {
        logWarning(">>>>>>>>>>>>找不到段位配置 {} {}", dan, level);
        return std::nullopt;
    }
    return *row;
}

std::optional<gameconfig::cross_rankmatch_danRow> CrossQualifyingModel::getRankMatch_danVO() const {
    const auto* levels = gameconfig::cross_rankmatch_danByLevel().find(standing_.dan);
    const auto* row = levels ? levels->find(standing_.danLevel) : nullptr;
    if (!row) {
        logWarning(">>>>>>>>>>>>找不到段位配置 {} {}", standing_.dan, standing_.danLevel);
        return std::nullopt;
    }
    return *row;
}

std::optional<gameconfig::cross_rankmatch_rewardRow> CrossQualifyingModel::getRankMatch_rewardVO(int type) const {
    // Fight rewards are filed under dan 0. With the own dan at 4, a win looks up type 2, dan 0,
    // and a season type 1, dan 4.
    const int64_t dan = type == WIN_REWARD || type == LOSS_REWARD ? FIGHT_REWARD_DAN : standing_.dan;
    const auto* dans = gameconfig::cross_rankmatch_rewardByType().find(type);
    const auto* row = dans ? dans->find(dan) : nullptr;
    if (!row) {
        logWarning(">>>>>>>>>>>>找不到奖励配置 {} {}", type, dan);
        return std::nullopt;
    }
    return *row;
}

bool CrossQualifyingModel::isInMap() {
    return gameGlobal().map.mapId == CROSS_QUALIFYING_MAP_ID;
}
