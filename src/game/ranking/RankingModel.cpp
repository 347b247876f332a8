/*
 * Looks boards up by key in `rank_list` and answers with neutral values while a key has no board,
 * so callers need no check of their own.
 */
#include "game/ranking/RankingModel.h"

#include <map>

#include "base/Containers.h"

const std::vector<RankingModel::Place>& RankingModel::getRankingDataByKey(int64_t key) const {
    // Static, because the method returns a reference and a local empty list would be gone by then.
    static const std::vector<Place> NONE;
    const Board* board = rank_list.find(key);
    return board ? board->places : NONE;
}

int RankingModel::getMyRankingDataByKey(int64_t key) const {
    const Board* board = rank_list.find(key);
    return board ? board->self_ranking : 0;
}

RankingModel::FlowerExt RankingModel::getFlowerRankingExtByKey(int64_t key) const {
    const Board* board = rank_list.find(key);
    return board ? board->ext : FlowerExt{};
}

std::string RankingModel::getRankingNameById(int64_t key) {
    static const std::map<int64_t, std::string> NAMES = {
        {BAIFU_RECHARGE, "消费排行榜"},
        {ALCHEMIST, "炼金术师排行榜"},
        {FLOWER_CHARM, "魅力榜"},
        {FLOWER_BOLDNESS, "魄力榜"},
    };
    const std::string* name = findIn(NAMES, key);
    return name ? *name : "排行榜";
}
