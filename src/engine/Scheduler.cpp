/*
 * Keeps nodes in a flat list and their indices in the nodes, so a removal, even during advance,
 * blanks one entry; advance closes the gaps at its end.
 */
#include "engine/Scheduler.h"

#include "engine/Node.h"

void Scheduler::add(Node& node) {
    if (node.schedulerSlot_ >= 0) return;
    node.schedulerSlot_ = static_cast<int>(nodes_.size());
    nodes_.push_back(&node);
}

void Scheduler::remove(Node& node) {
    // With -1 in the slot, a second removal does nothing.
    if (node.schedulerSlot_ >= 0) nodes_[std::exchange(node.schedulerSlot_, -1)] = nullptr;
}

void Scheduler::advance(float dt) {
    for (size_t i = 0, count = nodes_.size(); i < count; ++i) {
        Node* node = nodes_[i];
        if (node && !node->advance(dt)) remove(*node);
    }
    if (std::erase(nodes_, nullptr) == 0) return;
    for (size_t i = 0; i < nodes_.size(); ++i) nodes_[i]->schedulerSlot_ = static_cast<int>(i);
}

int Scheduler::getCount() const {
    return static_cast<int>(nodes_.size() - std::ranges::count(nodes_, nullptr));
}
