#pragma once

#include "engine/Node.h"

/// The joystick, 180 x 180 and anchored at its centre. The main screen places it.
class SceneControlPanel : public Node {
public:
    SceneControlPanel();

protected:
    void build() override;
    void onExit() override;

private:
    void push(Vec2 world);
    void release();

    Node* knob_ = nullptr;
    bool held_ = false;
};
