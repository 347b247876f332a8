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

    /// Whether `candidate` takes touches everywhere but lets one at `point` go on, as it declares
    /// (`TouchHandler::letsThrough`).
    static bool letsThrough(const Node& candidate, Vec2 point);

    /// Where a touch at a point goes first, as `down` offers it: what tests and tools ask before they tap, so that
    /// their taps reach something.
    struct Reach {
        /// The front node that the touch reaches and that keeps it from those behind; null when none does.
        Node* keeper = nullptr;
        /// The window that covers everything but lets some touches through, when the keeper is that window or a part
        /// of it (an unfolded console, or the list of its texts): a touch where it lets them through, beside
        /// everything, moves it aside. Null for any other keeper (a button, a modal window, a tip's veil).
        Node* passingCover = nullptr;
    };
    /// Among `candidates`, front to back as `findCandidates` gives them.
    static Reach reach(const std::vector<Node*>& candidates, Vec2 point);
    static Reach reach(Node& root, Vec2 point) { return reach(findCandidates(root), point); }
    /// Whether a touch at `point` gets to `target`, one of the candidates: it reaches it, and nothing in front keeps
    /// it.
    static bool getsTo(const std::vector<Node*>& candidates, const Node& target, Vec2 point);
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
    /// Whether a touch at `point` that reaches the candidate goes no further back.
    static bool keeps(const Node& candidate, Vec2 point);
    void notify(const Handle<Node>& claimant, Callback callback) const;
    void moveTo(Vec2 point);

    Touch touch_;
    std::vector<Handle<Node>> claimants_;
};
