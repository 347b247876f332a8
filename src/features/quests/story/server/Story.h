#pragma once

#include "devserver/core/Domain.h"

namespace moxproto {
class m_newbie_king_appear_tos;
}

namespace devserver {

/// The opening story. The client runs it; the server only starts new roles there, brings on the boss and keeps
/// everybody alive.
class Story : public Domain {
public:
    /// Has a role that has not entered the world yet start on the story map of its class.
    static void begin(Server&, Player& player);

private:
    void init() override;
    /// While a private copy has roles on it.
    bool needsTick() const override;
    void tick(double seconds) override;
    void summonBoss(Player& player, const moxproto::m_newbie_king_appear_tos&);
};

}  // namespace devserver
