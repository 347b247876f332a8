#pragma once

#include "engine/Node.h"

/// The busy screen: a dim that takes every touch, with a spinner at the view's position.
class WaitingView : public Node {
public:
    explicit WaitingView(float alpha = 0.5f);
    static std::unique_ptr<WaitingView> create(float alpha = 0.5f);
    /// Centred on the alert layer and turning; the caller removes it.
    static WaitingView& show(float alpha = 0.2f);

    void startWaiterEffect();
    void stopWaiterEffect();

private:
    Handle<Node> waiterqq_;
};
