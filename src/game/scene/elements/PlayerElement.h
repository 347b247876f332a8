#pragma once

#include "game/scene/elements/Actor.h"

/// A role on the map.
class PlayerElement : public Actor {
public:
    PlayerElement() : Actor(ElementsManager::TYPE_PLAYER) {}

    /// Takes over the record, and the place in it unless `keepPlace`.
    void updateData(const moxproto::p_map_role& role, bool keepPlace = false);
    void updateNeigong(int64_t neigong);
    /// Starts the looping effects of its outfit again, which death has ended.
    void playLoopEffect() { redraw(); }
    bool isOnHorse() const { return mdata.skin.mounts != 0; }

protected:
    void dress() override;
    void updateHead() override;
    float pace() const override;
    const char* walkAction() const override;
    void onLeaveCell(Cell left) override;
    virtual bool isMe() const { return false; }

private:
    void showMountChange(int64_t oldmount);

    /// A mount that is still running up is not sat on yet.
    bool awaitsMount_ = false;
};
