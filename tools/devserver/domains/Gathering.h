#pragma once

#include "devserver/core/Domain.h"

namespace moxproto {
class m_monster_touch_tos;
}

namespace devserver {

/// Picking collectables. A touch of another kind is left to the scripts.
class Gathering : public Domain {
public:
    /// After the client has been told that it succeeded.
    Signal<Player&, int64_t /*typeId*/> gathered;

private:
    void init() override;
    void touch(Player& player, const moxproto::m_monster_touch_tos& request);
};

}  // namespace devserver
