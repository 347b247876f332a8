/*
 * Answers a ranking request from the board registered under its key, or passes it to the scripts
 * when no board has that key.
 */
#include "devserver/domains/Rankings.h"

#include "devserver/core/Scripts.h"

namespace devserver {

void Rankings::list(Player& player, const moxproto::m_ranking_list_tos& request) {
    const auto board = boards_.find(request.rank_key());
    if (board == boards_.end()) return static_cast<void>(server().scripts().answer(player, request));
    moxproto::m_ranking_list_toc reply = board->second(player);
    // Success and key are set here, so a board supplies only its contents.
    reply.set_succ(true);
    reply.set_rank_key(request.rank_key());
    player.send(reply);
}

DEVSERVER_DOMAIN(Rankings);

}  // namespace devserver
