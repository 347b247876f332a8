#pragma once

#include "devserver/core/Domain.h"
#include "devserver/core/Player.h"
#include "devserver/domains/ItemUse.h"

namespace moxproto {
class m_marriage_info_toc;
class m_marriage_info_tos;
class m_marriage_propose_toc;
class m_marriage_propose_tos;
class m_marriage_deal_propose_tos;
class m_marriage_wedding_req_tos;
class m_marriage_divorce_tos;
}  // namespace moxproto

namespace devserver {

/// The marriages of the roles: a proposal goes to another player's single role, else to the role's intended (its
/// partner of the peers) (`suitorOf`), waits for an answer (also across logins), engages both, a wedding asked and
/// agreed marries them, and a divorce ends it. Roses raise the couple's love. The children of the record are the
/// children's domain's. While no client plays the intended, the server answers for it as a willing partner: it accepts
/// a proposal and agrees to the wedding, so that one person can play them.
class Marriages : public Domain {
public:
    /// Accounts that start engaged, and married; the veteran is married with children.
    static constexpr const char* ENGAGED_ACCOUNT = "engaged";
    static constexpr const char* MARRIED_ACCOUNT = "married";

    static moxproto::m_marriage_info_toc& of(Player& player);
    /// The partner of an engaged or married role.
    Player* partnerOf(Player& player);
    /// Whom the role's proposal reaches: its fiancé or spouse; else its intended while a client plays it; else a
    /// single role of the other sex whom another client plays (one on the same map first); else its intended, whom
    /// the server plays.
    Player& suitorOf(Player& player);
    /// Sends the role its record.
    void tell(Player& player);
    /// Both become engaged, with no love yet.
    void engage(Player& player, Player& partner);
    /// Marries a role that is made married (the veteran, `married`) to its intended, once, whichever domain asks
    /// first: the children's, whose births go to both partners, asks before it bears theirs.
    void comeMarried(Player& player);

private:
    void init() override;
    void onCreate(Player& player) override;
    void onCreateVeteran(Player& player) override;
    void onEnterGame(Player& player) override;

    static moxproto::m_marriage_propose_toc& pendingOf(Player& player);
    void sendInfo(Player& player, const moxproto::m_marriage_info_tos& request);
    void propose(Player& player, const moxproto::m_marriage_propose_tos& request);
    void answer(Player& player, const moxproto::m_marriage_deal_propose_tos& request);
    void wedding(Player& player, const moxproto::m_marriage_wedding_req_tos& request);
    void divorce(Player& player, const moxproto::m_marriage_divorce_tos& request);
    void accept(Player& player, Player& proposer);
    Player* singleNearby(Player& player);
    void wed(Player& player, Player& partner);
    void setLove(Player& player, int64_t love);
    int giveRoses(const ItemUse::Use& use);
};

}  // namespace devserver
