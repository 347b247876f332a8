#pragma once

#include <string>
#include <vector>

#include "config/CellValues.h"
#include "devserver/core/Domain.h"
#include "proto/letter.pb.h"

namespace devserver {

/// A letter that the game writes: a reward that comes by mail, or a notice.
struct GameLetter {
    std::string title;
    /// Rich text of the game's own.
    std::string text;
    std::vector<config::Item> goods{};
};

/// Each role's inbox, kept with the role: the letters that the game and other players send it, online or not, at most
/// `letter_max_recv_num` of them. An attachment goes into the bag once, all of a letter's or none.
class Letters : public Domain {
public:
    /// Delivers the letter to the role, online or not.
    void send(Player& to, const GameLetter& letter);
    /// A reward for the bag that goes by mail when the bag has no room for it: in the bag when it fits, else in a
    /// letter. Returns whether it went into the bag.
    bool giveOrSend(Player& to, const std::vector<config::Item>& goods, const GameLetter& letter);

    static moxproto::m_letter_list_toc& inbox(Player& player) { return player.saved<moxproto::m_letter_list_toc>(); }
    /// How many letters an inbox keeps.
    static int capacity();

private:
    void init() override;

    void list(Player& player, const moxproto::m_letter_list_tos&);
    void read(Player& player, const moxproto::m_letter_read_tos& request);
    void accept(Player& player, const moxproto::m_letter_accept_goods_tos& request);
    void remove(Player& player, const moxproto::m_letter_delete_tos& request);
    void write(Player& player, const moxproto::m_letter_send_tos& request);

    /// Puts the letter first in the inbox, drops what is over the capacity, and tells the role.
    void deliver(Player& to, moxproto::p_letter letter);
};

}  // namespace devserver
