#pragma once

#include "game/scene/elements/Actor.h"

/// A monster, or what the server keeps like one: a collectable, war pet, child or helper. Its type's row is
/// `monsterVO` under `mdata.typeid_`.
class MonsterElement : public Actor {
public:
    MonsterElement() : Actor(ElementsManager::TYPE_MONSTER) {}

    /// Takes over the record, and the place in it unless `keepPlace`.
    void updateData(const moxproto::p_map_monster& monster, bool keepPlace = false);
    void updateOwner(const std::string& ownerName);
    /// The class of one that looks like a player.
    int getCategory() const { return mdata.category; }
    bool isBoss() const { return boss_; }
    void toDie() override;

protected:
    void dress() override;
    void updateHead() override;
    float pace() const override { return pace_; }
    void onLeaveCell(Cell left) override;

private:
    int displayColor_ = 1;
    bool boss_ = false;
    float pace_ = 0.7f;
};
