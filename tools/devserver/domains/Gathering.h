#pragma once

#include <functional>
#include <map>

#include "devserver/core/Domain.h"

namespace moxproto {
class m_monster_touch_tos;
}

namespace devserver {

/// Picking collectables. A touch of another kind goes to the domain that takes its status, else to the scripts.
class Gathering : public Domain {
public:
    using Touch = std::function<void(Player&, const moxproto::m_monster_touch_tos&)>;

    /// After the client has been told that it succeeded.
    Signal<Player&, int64_t /*typeId*/> gathered;

    /// The touches of this status, such as those of a feature's own monster, go to `handler`.
    void take(int32_t status, Touch handler) { taken_[status] = std::move(handler); }

private:
    void init() override;
    void touch(Player& player, const moxproto::m_monster_touch_tos& request);

    std::map<int32_t, Touch> taken_;
};

}  // namespace devserver
