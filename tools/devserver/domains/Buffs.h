#pragma once

#include "devserver/core/Domain.h"
#include "devserver/domains/MapCopy.h"

namespace devserver {

/// The buffs of roles and monsters. A new one replaces one of its kind and lasts as its `buffVO` row says; a no-fight
/// token lengthens the protection that it gives.
class Buffs : public Domain {
public:
    using List = google::protobuf::RepeatedPtrField<moxproto::p_actor_buf>;

    /// An id without a row does nothing.
    void add(Player& player, int64_t buffId);
    void add(MapCopy& copy, moxproto::p_map_monster& monster, int64_t buffId);
    void remove(Player& player, int64_t buffId);

    static bool isStunned(const List& buffs);
    /// Whether they hold the no-fight protection, which keeps other players from attacking.
    static bool isProtected(const List& buffs);
    /// What the buffs add to experience and to speed, in 10000.
    static int64_t expRate(const List& buffs);
    static int64_t speedRate(const List& buffs);

private:
    void init() override;
    /// Once a second.
    bool needsTick() const override { return server().atEvery(1); }
    void tick(double seconds) override;

    void edit(Player& player, const std::function<bool(List&)>& change);
    void passSecond(MapCopy& copy);
};

}  // namespace devserver
