#include "ui/layout/ScreenRoom.h"

#include <algorithm>

#include "engine/Node.h"
#include "runtime/screen/VisibleRect.h"

struct ScreenRoom::Holder {
    int id;
    Handle<Node> window;
    std::string name;  ///< of a kept room, which has no window
    Hold hold;
    std::optional<Rect> placed;
};

namespace {

bool meetsAny(const Rect& box, const std::vector<Rect>& obstacles) {
    return std::any_of(obstacles.begin(), obstacles.end(), [&box](const Rect& other) { return box.intersects(other); });
}

float distanceSquared(Vec2 a, Vec2 b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

}  // namespace

Subscription ScreenRoom::addTaken(Taken taken) {
    const int id = nextId_++;
    takens_.emplace_back(id, std::move(taken));
    // A registry made anew (in a test) counts its ids anew: the token tells this one from it.
    return Subscription([this, id, token = life()] {
        if (token.alive()) std::erase_if(takens_, [id](const auto& entry) { return entry.first == id; });
    });
}

void ScreenRoom::hold(Node& window, Hold hold) {
    const int id = nextId_++;
    holders_.push_back(std::make_shared<Holder>(Holder{.id = id, .window = window, .hold = std::move(hold)}));
    window.keep(Subscription([this, id, token = life()] {
        if (!token.alive()) return;
        std::erase_if(holders_, [id](const auto& holder) { return holder->id == id; });
        arrange();
    }));
    arrange();
}

Subscription ScreenRoom::reserve(std::string name, Hold hold) {
    const int id = nextId_++;
    holders_.push_back(std::make_shared<Holder>(Holder{.id = id, .name = std::move(name), .hold = std::move(hold)}));
    arrange();
    return Subscription([this, id, token = life()] {
        if (!token.alive()) return;
        std::erase_if(holders_, [id](const auto& holder) { return holder->id == id; });
        arrange();
    });
}

std::optional<Rect> ScreenRoom::roomOf(std::string_view name) const {
    const auto* holder = keptRoom(name);
    return holder ? holder->placed : std::nullopt;
}

bool ScreenRoom::keeps(std::string_view name) const {
    return keptRoom(name) != nullptr;
}

const ScreenRoom::Holder* ScreenRoom::keptRoom(std::string_view name) const {
    const auto found = std::find_if(holders_.begin(), holders_.end(), [name](const auto& holder) {
        return !holder->name.empty() && holder->name == name;
    });
    return found == holders_.end() ? nullptr : found->get();
}

void ScreenRoom::arrange() {
    // Placing a window may remove another (a callback told there is no room), which arranges again.
    if (std::exchange(arranging_, true)) return;
    std::vector<std::shared_ptr<Holder>> holders = holders_;
    std::stable_sort(holders.begin(), holders.end(),
                     [](const auto& a, const auto& b) { return a->hold.rank > b->hold.rank; });
    std::vector<Rect> obstacles = keptClear();
    std::vector<Rect> placedOfRank;
    for (size_t i = 0; i < holders.size(); ++i) {
        if (i > 0 && holders[i]->hold.rank != holders[i - 1]->hold.rank) {
            obstacles.insert(obstacles.end(), placedOfRank.begin(), placedOfRank.end());
            placedOfRank.clear();
        }
        place(*holders[i], obstacles, placedOfRank);
    }
    arranging_ = false;
}

void ScreenRoom::place(Holder& holder, std::vector<Rect>& obstacles, std::vector<Rect>& placedOfRank) {
    Node* window = holder.window.get();
    if (holder.name.empty() && (!window || !window->getParent())) return;
    const Rect wish = holder.hold.wish();
    std::vector<Rect> around = obstacles;
    if (!holder.hold.stacks) around.insert(around.end(), placedOfRank.begin(), placedOfRank.end());
    holder.placed = findRoom(wish, VisibleRect::getVisibleRect(), around, holder.hold.reach);
    if (!window) {
        if (holder.placed) placedOfRank.push_back(*holder.placed);
        return;
    }
    if (holder.placed) {
        const Rect now = window->getWorldBox();
        const Node& parent = *window->getParent();
        const Vec2 offset = holder.placed->origin() - now.origin();
        window->setPosition(parent.convertToNodeSpace(parent.convertToWorldSpace(window->getPosition()) + offset));
        placedOfRank.push_back(*holder.placed);
    }
    if (holder.hold.onRoom) {
        holder.hold.onRoom(holder.placed.has_value());
    } else {
        window->setVisible(holder.placed.has_value());
    }
}

std::vector<Rect> ScreenRoom::keptClear() const {
    std::vector<Rect> rects;
    for (const auto& [id, taken] : takens_) taken(rects);
    return rects;
}

bool ScreenRoom::hasRoom(const Node& window) const {
    return std::any_of(holders_.begin(), holders_.end(), [&window](const auto& holder) {
        return holder->window.get() == &window && holder->placed.has_value();
    });
}

/// A free place that is nearest to the wish touches an obstacle or the bounds on each axis where it differs from the
/// wish, so only those edges are tried. The places are taken nearest first from a heap, since the first free one ends
/// the search: most of them are never ordered. Of two as near, the lower, then the one further left, goes first.
std::optional<Rect> ScreenRoom::findRoom(const Rect& wish, const Rect& bounds, const std::vector<Rect>& obstacles,
                                         float reach) {
    std::vector<float> xs{wish.x, bounds.x, bounds.right() - wish.width};
    std::vector<float> ys{wish.y, bounds.y, bounds.top() - wish.height};
    for (const Rect& obstacle : obstacles) {
        xs.insert(xs.end(), {obstacle.right(), obstacle.x - wish.width});
        ys.insert(ys.end(), {obstacle.top(), obstacle.y - wish.height});
    }
    // Edges that a row or a column of buttons share are tried once.
    const auto once = [](std::vector<float>& values, auto outside) {
        std::erase_if(values, outside);
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
    };
    once(xs, [&](float x) { return x < bounds.x || x + wish.width > bounds.right(); });
    once(ys, [&](float y) { return y < bounds.y || y + wish.height > bounds.top(); });
    const Vec2 origin = wish.origin();
    struct Place {
        float distance;
        Vec2 corner;
    };
    std::vector<Place> places;
    places.reserve(xs.size() * ys.size());
    for (const float x : xs) {
        for (const float y : ys) {
            const Vec2 corner(x, y);
            const float distance = distanceSquared(corner, origin);
            if (distance <= reach * reach) places.push_back({distance, corner});
        }
    }
    // A heap keeps the largest on top: "after" puts the nearest there.
    const auto after = [](const Place& a, const Place& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.corner.y != b.corner.y ? a.corner.y > b.corner.y : a.corner.x > b.corner.x;
    };
    std::make_heap(places.begin(), places.end(), after);
    for (auto end = places.end(); end != places.begin(); --end) {
        std::pop_heap(places.begin(), end, after);
        const Rect box(std::prev(end)->corner, wish.size());
        if (!meetsAny(box, obstacles)) return box;
    }
    return std::nullopt;
}

Rect ScreenRoom::boxAt(const Node& node, Vec2 position) {
    const Rect now = node.getWorldBox();
    const Node* parent = node.getParent();
    if (!parent) return now;
    const Vec2 offset = parent->convertToWorldSpace(position) - parent->convertToWorldSpace(node.getPosition());
    return Rect(now.origin() + offset, now.size());
}

std::function<Rect()> ScreenRoom::whereItIs(const Node& window) {
    return [&window, home = window.getPosition()] { return boxAt(window, home); };
}
