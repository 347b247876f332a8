/*
 * Turns request events into messages to the server and sorts the replies by `rank_key`. Two keys
 * leave as events, with their places still unsplit; other replies become a Board that is put into
 * `rank_list`, where RankingModel's getters read it.
 */
#include "game/ranking/RankingController.h"

#include "base/Text.h"
#include "game/ranking/RankingModel.h"
#include "proto/ranking.pb.h"
#include "runtime/Helper.h"
#include "runtime/net/ProtoManager.h"

FEATURE_ENTRY(RankingController)

namespace {

RankingModel::Board toBoard(const moxproto::m_ranking_list_toc& reply) {
    RankingModel::Board board{.self_ranking = reply.self_ranking(),
                              .ext = {.val = reply.ext().val(), .val2 = reply.ext().val2()}};
    // "1|Ann|90" becomes the three fields "1", "Ann" and "90".
    for (const std::string& place : reply.ranking_list()) board.places.push_back(text::split(place, "|"));
    return board;
}

}  // namespace

void RankingController::init() {
    onMessage(&RankingController::m_ranking_list_toc);
    listen<EventType::REQUEST_RANKING_LIST>(
        [](const RankingRequest& request) { requestRankingListHandler(request.nowSelectedKey); });
}

void RankingController::requestRankingListHandler(int64_t nowSelectedKey) {
    moxproto::m_ranking_list_tos request;
    request.set_rank_key(static_cast<int32_t>(nowSelectedKey));
    ProtoManager::send(request);
}

void RankingController::m_ranking_list_toc(const moxproto::m_ranking_list_toc& reply) {
    switch (reply.rank_key()) {
        // Goes out before `errorHandler` is asked, so a listener also gets a reply that reports an
        // error.
        case RankingModel::BAIFU_RECHARGE: return dispatchEvent<EventType::BAIFU_RECHARGE_RANK_RETURN>(reply);
        case RankingModel::ALCHEMIST:
            if (!Helper::errorHandler(reply)) return;
            return dispatchEvent<EventType::CHEMIST_RANK_VIEW>(
                {{reply.ranking_list().begin(), reply.ranking_list().end()}, reply.self_ranking()});
        default:
            // A reply that `errorHandler` turns down leaves the stored board as it was.
            if (Helper::errorHandler(reply))
                RankingModel::getInstance().rank_list.put(reply.rank_key(), toBoard(reply));
    }
}
