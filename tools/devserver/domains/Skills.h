#pragma once

#include "devserver/core/Domain.h"

namespace devserver {

/// What a role has learnt. The basic skills of its class come by themselves, with the level.
class Skills : public Domain {
public:
    static bool knows(Player& player, int64_t sid);
    /// False when the role knew it already.
    bool learn(Player& player, int64_t sid);

private:
    void init() override;
    void onCreate(Player& player) override { learnByLevel(player); }
    void onEnterGame(Player& player) override;

    void learnByLevel(Player& player);
};

}  // namespace devserver
