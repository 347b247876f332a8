#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "game/ranking/RankingEvents.h"
#include "ui/model/BaseModel.h"

/// The ranking boards that the server has sent, by ranking key. A board's places are texts of fields joined by "|",
/// which the model splits: field 1 is the place and field 2 the role's name; the others are the board's own.
class RankingModel : public BaseModel, public Singleton<RankingModel> {
public:
    // The ranking keys that features ask for.
    static constexpr int64_t BAIFU_RECHARGE = 113;  ///< the hundred-server event's spending
    static constexpr int64_t ALCHEMIST = 115;
    static constexpr int64_t FLOWER_CHARM = 116;     ///< roses received
    static constexpr int64_t FLOWER_BOLDNESS = 117;  ///< roses given

    using Place = std::vector<std::string>;

    struct FlowerExt {
        int64_t val = 0;   ///< the player's own value
        int64_t val2 = 0;  ///< the value that enters the board
    };

    struct Board {
        std::vector<Place> places;
        int self_ranking = 0;
        FlowerExt ext;
    };

    /// The places in order, each split into its fields; empty for a board that has not come.
    const std::vector<Place>& getRankingDataByKey(int64_t key) const;
    /// The player's place on the board, 0 when not on it.
    int getMyRankingDataByKey(int64_t key) const;
    FlowerExt getFlowerRankingExtByKey(int64_t key) const;
    /// The board's name, as the chat's show-off lines name it.
    static std::string getRankingNameById(int64_t key);

    /// `rank_list.entryChanged` tells the key of each board that arrives.
    TableField<int64_t, Board> rank_list;
};
