#pragma once

#include "devserver/core/Domain.h"
#include "proto/alchemist.pb.h"

namespace devserver {

/// The alchemist of a role: its segment, proficiency, specialisation and achievement points, the re-rolls that write
/// attributes into worn goods, their reset, contracts and bought proficiency.
class Alchemy : public Domain {
public:
    /// Makes a role an alchemist who can re-roll at once: rebirth tier 22, a specialisation, rebirth equipment of its
    /// class worn as weapon and armour, re-roll materials and a contract, and two re-rolled pieces in the bag. For
    /// tests and gallery samples, before the role enters.
    static void prepareAdept(Server& server, Player& player, int major = 1);

private:
    void init() override;
    void onCreateVeteran(Player& player) override;

    void info(Player& player, const moxproto::m_alchemist_info_tos&);
    void chooseMajor(Player& player, const moxproto::m_alchemist_choose_major_tos& request);
    void shuffle(Player& player, const moxproto::m_alchemist_shuffle_tos& request);
    void reset(Player& player, const moxproto::m_alchemist_reset_tos& request);
    void makeContract(Player& player, const moxproto::m_alchemist_make_contract_tos&);
    void fastExp(Player& player, const moxproto::m_alchemist_fast_exp_tos& request);

    void gainExp(Player& player, int64_t exp);
    /// The developer's kit for a re-roll in play: the pieces to wear and what `prepareAdept` puts into the bag.
    void giveKit(Player& player);
};

}  // namespace devserver
