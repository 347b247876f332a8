#pragma once

#include "base/Geometry.h"
#include "base/Lifetime.h"
#include "runtime/time/TimerManager.h"

class Node;

struct ShakeOptions {
    double totalTime = 2;
    int diff_max = 200;  ///< the largest offset
    double interval = 0.05;
};

/// Shakes a node by moving it at random about its place. The node is back there when the time is up, and when the
/// shaker is stopped or destroyed.
class ScreenShaker : public Owner {
public:
    explicit ScreenShaker(Node& target, ShakeOptions options = {});
    ~ScreenShaker() override;

    void run();
    void stop();

private:
    void shake(double seconds);

    Handle<Node> target_;
    Vec2 home_;
    ShakeOptions options_;
    double time_ = 0;
    Timer scheduler_;
};
