#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "devserver/core/Domain.h"

namespace moxproto {
class m_monster_touch_tos;
}

namespace devserver {

class MapCopy;

/// Picking collectables. A touch of another kind goes to the domain that takes its status, else to the scripts.
class Gathering : public Domain {
public:
    using Touch = std::function<void(Player&, const moxproto::m_monster_touch_tos&)>;

    /// After the client has been told that it succeeded.
    Signal<Player&, int64_t /*typeId*/> gathered;

    /// The touches of this status, such as those of a feature's own monster, go to `handler`.
    void take(int32_t status, Touch handler) { taken_[status] = std::move(handler); }

    /// A domain that places collectables of its own and keeps them: `refusal` is none for a collectable that is not
    /// its own, else the error code with which the role is refused it (0 where it may have it), and `take` takes it off
    /// the map and gives what it gives. Such a thing grows again only where its keeper places it anew.
    struct Keeper {
        std::function<std::optional<int>(Player&, const MapCopy&, int64_t monsterId)> refusal;
        std::function<void(Player&, MapCopy&, int64_t monsterId)> take;
    };
    void keep(Keeper keeper) { keepers_.push_back(std::move(keeper)); }

private:
    void init() override;
    void touch(Player& player, const moxproto::m_monster_touch_tos& request);

    std::map<int32_t, Touch> taken_;
    std::vector<Keeper> keepers_;
};

}  // namespace devserver
