/*
 * Handles a role's death from the blow to its return. A death signalled by `Combat` is noted with
 * its time in `diedAt_` and told to the dead player, the map and the killer. The role then comes
 * back by its own request, by entering a map while dead, or through `tick` once the time limit has
 * passed. All of these ways end in `revive`, which clears the noted time.
 */
#include "devserver/domains/Combat.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "proto/relive.pb.h"

namespace devserver {
namespace {

constexpr int RELIVE_IN_PLACE = 1;
constexpr int64_t IN_PLACE_PRICE = 50000;
/// For a player who has closed the dialog, or whose map shows none.
constexpr int64_t LONGEST_DEATH_SECONDS = 30;

/// Tells of a role's death and brings it back: in place for diamonds, or where one arrives on its map.
class Deaths : public Domain {
    void init() override {
        on(&Deaths::relive);
        domain<Combat>().roleDied.connect(*this,
                                          [this](Player& player, const Killer& killer) { tell(player, killer); });
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy&) {
            if (Combat::isDead(player)) revive(player);
        });
    }

    bool needsTick() const override { return !diedAt_.empty(); }
    void tick(double) override {
        // Walks a copy, since the loop erases from `diedAt_` and `relive` may do so too, which
        // would invalidate the iterator.
        for (const auto& [id, diedAt] : std::map(diedAt_)) {
            if (now() - diedAt < LONGEST_DEATH_SECONDS) continue;
            // Erased whatever follows, so that a player who has gone, or whose return is refused,
            // is not tried again on each tick.
            diedAt_.erase(id);
            Player* player = server().findPlayer(id);
            // An empty request carries no type, so it counts as the free return, not the paid one.
            if (player && Combat::isDead(*player)) relive(*player, {});
        }
    }

    void tell(Player& player, const Killer& killer) {
        diedAt_[player.id] = now();
        moxproto::m_role2_dead_toc own;
        own.set_killer(killer.name);
        player.send(own);

        moxproto::m_role2_dead_other_toc news;
        news.set_roleid(player.id);
        if (const MapCopy* copy = domain<Maps>().copyOf(player)) copy->broadcast(news, &player);
        if (killer.player) killer.player->send(moxproto::m_role2_kill_toc());
    }

    void relive(Player& player, const moxproto::m_role2_relive_tos& request) {
        const bool inPlace = request.type() == RELIVE_IN_PLACE;
        int error = Combat::isDead(player) && domain<Maps>().copyOf(player) ? 0 : ERR_CONDITION_NOT_MET;
        // Payment comes after the other checks, so a refused role is not charged.
        if (!error && inPlace) error = domain<Roles>().pay(player, MONEY_TYPE_BGOLD, IN_PLACE_PRICE);
        if (error) {
            moxproto::m_role2_relive_toc refusal;
            refusal.set_err_code(error);
            refusal.set_return_self(true);
            return player.send(refusal);
        }
        // Before `revive`, so that the news describes the role at its new place.
        if (!inPlace) domain<Maps>().place(player, Cell());
        revive(player);
    }

    void revive(Player& player) {
        diedAt_.erase(player.id);
        domain<Combat>().revive(player);
        moxproto::m_role2_relive_toc news;
        *news.mutable_map_role() = domain<Maps>().describe(player);
        // Needs a role on a map: `relive` checks for one, and the other caller runs on entering
        // one.
        domain<Maps>().copyOf(player)->broadcast(news, &player);
        news.set_return_self(true);
        player.send(news);
    }

    /// By role.
    std::map<int64_t, int64_t> diedAt_;
};

}  // namespace

DEVSERVER_DOMAIN(Deaths);

}  // namespace devserver
