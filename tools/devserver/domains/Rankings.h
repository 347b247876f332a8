#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "devserver/core/Domain.h"
#include "proto/ranking.pb.h"

namespace devserver {

/// The ranking boards, asked for by their key: a domain that keeps a board answers for its key (`addBoard`); the
/// scripts answer for the others.
class Rankings : public Domain {
public:
    /// The board as the role asks for it: its places, the role's own and what enters it.
    using Board = std::function<moxproto::m_ranking_list_toc(Player&)>;
    void addBoard(int32_t key, Board board) { boards_[key] = std::move(board); }

private:
    void init() override { on(&Rankings::list); }
    void list(Player& player, const moxproto::m_ranking_list_tos& request);

    std::map<int32_t, Board> boards_;
};

}  // namespace devserver
