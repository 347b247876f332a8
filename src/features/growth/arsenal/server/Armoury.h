#pragma once

#include "devserver/core/Domain.h"
#include "devserver/domains/Container.h"
#include "proto/equip_fursuit.pb.h"

namespace devserver {

/// The beast-soul pieces of a role: their levels, the stone each holds, and the suits that ten worn pieces with
/// stones of one kind and grade make.
class Armoury : public Domain {
public:
    /// Makes a role ready for the arsenal: rebirth tier 15, three worn pieces, one with a stone, two in the bag,
    /// stones and upgrade material. For tests and gallery samples, before the role enters.
    static void prepareArmourer(Server& server, Player& player);

private:
    void init() override;

    void upgrade(Player& player, const moxproto::m_equip_fursuit_upgrade_tos& request);
    void inlay(Player& player, const moxproto::m_equip_fursuit_stone_up_tos& request);
    void remove(Player& player, const moxproto::m_equip_fursuit_stone_down_tos& request);

    /// The suit states of the worn pieces anew, then the changed piece to the client.
    void tell(Player& player, const Goods& piece, bool worn);
};

}  // namespace devserver
