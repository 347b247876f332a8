/*
 * Connects the ranking popup, the ranking replies and the race pages to the rest of the client.
 */
#include "features/welfare/rankingRace/RankingRaceController.h"

#include "features/welfare/PassionServicePages.h"
#include "features/welfare/rankingRace/ChongJiDaRenView.h"
#include "features/welfare/rankingRace/CurRankView.h"

FEATURE_ENTRY(RankingRaceController)

void RankingRaceController::init() {
    ranking_.opensOn(EventType::OPEN_CLOSE_CUR_RANK_VIEW);
    // Passes each reply on unfiltered and in the order received; a race page picks out its own
    // type.
    onMessage<moxproto::m_open_server_act_rank_info_toc>([](const moxproto::m_open_server_act_rank_info_toc& reply) {
        dispatchEvent<EventType::UPDATE_OPEN_SERVER_RANK_INFO>(reply);
    });
    for (int tab = PassionServicePages::FIRST_RACE; tab <= PassionServicePages::LAST_RACE; ++tab)
        PassionServicePages::add(tab, [](int shown) { return std::make_unique<ChongJiDaRenView>(shown); });
}
