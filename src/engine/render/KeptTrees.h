#pragma once

#include <unordered_map>
#include <utility>

#include "base/Singleton.h"
#include "engine/Node.h"
#include "engine/render/KeptQuads.h"

/// What the trees of nodes on the stage added to the frame, each node's tree with what the painter applied to it, so
/// that a frame in which nothing in a tree has changed adds its quads again without walking it (see Painter::paint).
///
/// It lies apart from the nodes: only nodes with children keep a tree, and a change finds the trees above it here,
/// so a node that keeps none pays nothing for it, nor does a change while nothing is kept.
class KeptTrees : public Singleton<KeptTrees> {
public:
    /// What the node's tree last added, made empty when absent.
    KeptQuads& of(const Node& node) {
        lastWalkedFrom_ = nullptr;
        return trees_[&node];
    }
    /// The node on the stage has changed, or something in its tree has: its tree and every one above it are painted
    /// afresh. Inlined where a node tells of a change, which each of a crowd's moving pictures does in every frame;
    /// the walk is not.
    [[gnu::always_inline]] void changed(const Node& node) {
        if (trees_.empty()) return;
        // A picture without children keeps no tree of its own (see Painter::paint), and one that gains a child tells
        // it as a change of its own: the walk starts above it.
        const Node* from = node.getChildrenCount() > 0 ? &node : node.getParent();
        // A crowd moves under one parent: nothing has been painted since the walk from there forgot all above it.
        if (!from || std::exchange(lastWalkedFrom_, from) == from) return;
        forgetFrom(*from);
    }
    /// The node goes, or comes onto the stage, where what changed while it was away was not told.
    void forget(const Node& node) {
        lastWalkedFrom_ = nullptr;
        if (!trees_.empty()) trees_.erase(&node);
    }

private:
    [[gnu::noinline]] void forgetFrom(const Node& from) {
        for (const Node* above = &from; above; above = above->getParent()) {
            if (const auto kept = trees_.find(above); kept != trees_.end()) kept->second.forget();
        }
    }

    std::unordered_map<const Node*, KeptQuads> trees_;
    const Node* lastWalkedFrom_ = nullptr;
};
