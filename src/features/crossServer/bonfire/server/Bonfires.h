#pragma once

#include <map>
#include <vector>

#include "base/Signal.h"
#include "devserver/core/Domain.h"
#include "devserver/domains/MapCopy.h"

namespace moxproto {
class m_cross_bonfire_info_tos;
class m_cross_bonfire_info_toc;
class m_cross_devil_mission_toc;
}  // namespace moxproto

namespace devserver {

struct BonfireKind;

/// The bonfires of the devil island's field: a big and a small one burn near its arrival cell, each with a stock of
/// experience and cultivation and a life of ten minutes. Every few seconds each role within reach of a fire gains its
/// share of the stock while it has gains left today; a fire whose stock or life runs out leaves the map, and another of
/// its kind is lit in its place a while later. The role's experience and its cultivation grow by what it gains.
class Bonfires : public Domain {
public:
    /// Writes into the island's report how many fires of each kind burn on the field, or when the next is lit.
    void describe(moxproto::m_cross_devil_mission_toc& report) const;
    /// The cultivation (修为) that the role has gained by the fires.
    static int64_t cultivation(Player& player);

    /// A fire has been lit or has gone out on the copy.
    Signal<MapCopy&> changed;

private:
    struct Fire {
        Handle<MapCopy> copy;
        const BonfireKind* kind = nullptr;
        Cell cell;
        int64_t endsAt = 0;
        int64_t exp = 0, grade = 0;
        int64_t nextGainAt = 0;
    };
    struct Unlit {
        Handle<MapCopy> copy;
        const BonfireKind* kind = nullptr;
        int64_t at = 0;
    };

    void init() override;
    void onLogout(Player& player) override { watched_.erase(player.id); }
    bool needsTick() const override;
    void tick(double) override;

    void light(MapCopy& copy, const BonfireKind& kind);
    bool burning(const Fire& fire) const;
    /// Each role within reach with gains left takes its share, as long as the stock lasts, and is told what the fire
    /// has left.
    void warm(int64_t id, Fire& fire);
    void info(Player& player, const moxproto::m_cross_bonfire_info_tos& request);
    /// What the fire yields and has left, and the role's gains left today.
    moxproto::m_cross_bonfire_info_toc report(Player& player, int64_t fireId) const;

    /// The fires burning, by their element's id.
    std::map<int64_t, Fire> fires_;
    /// The kinds waiting to be lit again on their copy.
    std::vector<Unlit> unlit_;
    /// The fire whose panel each role opened last, by the role's id: told again as the day's gains start anew.
    std::map<int64_t, int64_t> watched_;
};

}  // namespace devserver
