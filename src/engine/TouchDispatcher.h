#pragma once

#include <vector>

#include "engine/Node.h"

/// Offers a touch to the nodes under it and keeps those that claimed it informed.
class TouchDispatcher {
public:
    /// Front to back.
    static std::vector<Node*> findTargets(Node& root, Vec2 point);
    /// Those that a touch anywhere might reach, front to back: the visible nodes that take touches.
    static std::vector<Node*> findCandidates(Node& root);
    /// Whether a touch at `point` reaches `candidate`, one of those.
    static bool reaches(const Node& candidate, Vec2 point);
    static void wheel(Node& root, Vec2 point, float notches);

    void down(Node& root, Vec2 point);
    void move(Vec2 point);
    void up(Vec2 point);
    /// For all claimants but `spared`.
    void cancel(const Node* spared = nullptr);

private:
    using Callback = std::function<void(const Touch&)> TouchHandler::*;

    static void gather(Node& node, std::vector<Node*>& candidates);
    static bool takesTouches(const Node& node) { return node.isTouchEnabled() && node.isShown(); }
    void notify(const Handle<Node>& claimant, Callback callback) const;
    void moveTo(Vec2 point);

    Touch touch_;
    std::vector<Handle<Node>> claimants_;
};
