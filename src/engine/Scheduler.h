#pragma once

#include <vector>

class Node;

/// Frame times add up with rounding errors, which must not put a deadline off by a whole frame.
inline bool hasReached(double time, double deadline) {
    return time + 1e-5 >= deadline;
}

/// The nodes on screen that have actions or an update, so that a frame never visits the idle ones.
class Scheduler {
public:
    void add(Node& node);
    void remove(Node& node);
    /// A node added meanwhile starts with the next frame.
    void advance(float dt);
    int getCount() const;

private:
    std::vector<Node*> nodes_;  // null where one was removed
};
