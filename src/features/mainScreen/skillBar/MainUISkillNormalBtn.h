#pragma once

#include "engine/Node.h"

/// The normal attack. A tap strikes; a swipe down goes for a monster, a swipe up for a player.
class MainUISkillNormalBtn : public Node {
public:
    explicit MainUISkillNormalBtn(float size);

private:
    void release(Vec2 swipe);
};
