#pragma once

#include "engine/Node.h"

class SceneElement;

/// Turns the touches that no panel wants into orders for the role: a tap picks an element or starts a walk, and a
/// finger that stays down leads the role.
class MapInput : public Node {
public:
    MapInput();

    /// What a tap on the element does.
    static void pick(SceneElement& element);
    /// Ends the role's automatic walk and tells the other automation to end too.
    static void takeOver();

protected:
    void update(float dt) override;

private:
    void press(Vec2 point);
    void release();

    std::optional<Vec2> finger_;
    float heldSeconds_ = 0;
};
