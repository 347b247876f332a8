#pragma once

#include "ui/windows/BaseLayer.h"

class SceneElement;
struct MonsterOwner;

/// The locked player or monster: name, life and buffs, a monster's owner and drops, a player's menu. It removes itself
/// when its target is released.
class MainUIElementHeadView : public BaseLayer {
public:
    void updateElementHead(int elementType, int64_t elementId);

protected:
    void build() override;

private:
    SceneElement* target() const;
    void refresh();
    void showIdentity(const SceneElement& element);
    void showOwner(const std::string& name);
    void showActTip(int64_t monsterTypeId);
    void showDropItems(int64_t monsterTypeId);
    void onOwnerChanged(const MonsterOwner& owner);
    void onTapped();

    int elementType_ = 0;
    int64_t elementId_ = 0;
    /// Refreshes since the target was chosen.
    int select_time_ = 0;
};
