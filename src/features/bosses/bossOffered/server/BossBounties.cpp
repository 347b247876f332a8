/*
 * Keeps each player's boss bounties: it counts kills, answers the request for the list and pays
 * out claims. All three paths reach the saved record through `bountiesOf`, which first adds the
 * table rows it lacks. A bounty goes from unmet to claimable once its four bosses are flagged, and
 * from claimable to claimed by a successful claim; nothing here takes it back.
 */
#include "config/codes/ClaimStatus.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Monsters.h"
#include "proto/gold_offer.pb.h"
#include "tables/gold_offer.h"

namespace devserver {
namespace {
constexpr int BOSSES = 4;

/// The boss bounties: every bounty of the table, its four bosses counted as the role kills them.
class BossBounties : public Domain {
    using Bounties = moxproto::m_gold_offer_info_toc;

    void init() override {
        on(&BossBounties::sendInfo);
        on(&BossBounties::fetch);
        domain<Monsters>().killed.connect(*this, [](Player& player, MapCopy&, const moxproto::p_map_monster& monster) {
            countKill(player, monster.typeid_());
        });
    }

    /// The bounties of the table that the role has not been given yet are added as new ones.
    static Bounties& bountiesOf(Player& player) {
        auto& bounties = player.saved<Bounties>();
        for (const auto row : gameconfig::gold_offer()) {
            const bool known = std::ranges::any_of(bounties.gold_offer_info(),
                                                   [&row](const auto& bounty) { return bounty.id() == row.id(); });
            // Only the id is set, so the four kill flags start at protobuf's default of 0.
            if (!known) bounties.add_gold_offer_info()->set_id(static_cast<int32_t>(row.id()));
        }
        return bounties;
    }

    static moxproto::p_gold_offer* find(Player& player, int64_t id) {
        for (auto& bounty : *bountiesOf(player).mutable_gold_offer_info())
            if (bounty.id() == id) return &bounty;
        return nullptr;
    }

    // `boss` counts from 1 to 4: boss 3 reads `flags[2]`.
    static int32_t killed(const moxproto::p_gold_offer& bounty, int boss) {
        const int32_t flags[] = {bounty.boss1(), bounty.boss2(), bounty.boss3(), bounty.boss4()};
        return flags[boss - 1];
    }

    static void markKilled(moxproto::p_gold_offer& bounty, int boss) {
        switch (boss) {
            case 1: return bounty.set_boss1(1);
            case 2: return bounty.set_boss2(1);
            case 3: return bounty.set_boss3(1);
            default: return bounty.set_boss4(1);
        }
    }

    static void countKill(Player& player, int64_t typeId) {
        for (auto& bounty : *bountiesOf(player).mutable_gold_offer_info()) {
            const auto row = gameconfig::gold_offer().find(bounty.id());
            // A claimable or claimed bounty takes no more kills and sends no more updates.
            if (!row || bounty.status() != CLAIM_UNMET) continue;
            bool changed = false;
            for (int boss = 1; boss <= BOSSES; ++boss) {
                const auto ids = row->boss_id(boss);
                // Only the first id of a boss counts. The loop goes on after a match, so if bosses
                // 1 and 3 share an id, one kill flags both.
                if (killed(bounty, boss) || ids.empty() || ids.front() != typeId) continue;
                markKilled(bounty, boss);
                changed = true;
            }
            if (!changed) continue;
            const bool allDown = killed(bounty, 1) && killed(bounty, 2) && killed(bounty, 3) && killed(bounty, 4);
            if (allDown) bounty.set_status(CLAIM_CLAIMABLE);
            // Built after the status is set, so the client gets the last flag and the new status
            // in one message.
            moxproto::m_gold_offer_update_toc update;
            *update.mutable_gold_offer_info() = bounty;
            player.send(update);
        }
    }

    void sendInfo(Player& player, const moxproto::m_gold_offer_info_tos&) { player.send(bountiesOf(player)); }

    void fetch(Player& player, const moxproto::m_gold_offer_fetch_tos& request) {
        moxproto::m_gold_offer_fetch_toc reply;
        reply.set_id(request.id());
        // A refused claim is answered too, with its error code; 0 means that the rewards were
        // given.
        reply.set_err_code(claim(player, request.id()));
        player.send(reply);
    }

    int claim(Player& player, int64_t id) {
        auto* bounty = find(player, id);
        const auto row = gameconfig::gold_offer().find(id);
        if (!bounty || !row || bounty->status() == CLAIM_UNMET) return ERR_CONDITION_NOT_MET;
        if (bounty->status() == CLAIM_CLAIMED) return ERR_ALREADY_FETCHED;
        // The rewards go in before the status changes: when the bag refuses them, the bounty stays
        // claimable and can be fetched again.
        if (!domain<Bag>().add(player, row->rewards())) return ERR_BAG_POS_NOT_ENOUGH;
        bounty->set_status(CLAIM_CLAIMED);
        return 0;
    }
};
DEVSERVER_DOMAIN(BossBounties);

}  // namespace
}  // namespace devserver
