#include "ui/layout/ScreenRoom.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/FrameEnd.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Shapes.h"
#include "engine/Sprite.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/screen/VisibleRect.h"

struct ScreenRoom::Holder {
    int id;
    Handle<Node> window;
    std::string name;  ///< of a kept room, which has no window
    Hold hold;
    std::optional<Rect> placed;
};

/// A rectangle that a window keeps clear of: one that the screen keeps clear (no rank), or a window placed before.
struct ScreenRoom::Obstacle {
    Rect box;
    std::optional<RoomRank> rank;
};

/// What stands in front of the floating windows: an open panel of the stack.
struct ScreenRoom::Front {
    Rect box;
    const Node* window;
};

namespace {

std::vector<const Node*> openPanels() {
    std::vector<const Node*> panels;
    for (const Node* panel : PanelManager::views())
        if (panel && panel->isOnScreen() && panel->isShown()) panels.push_back(panel);
    return panels;
}

/// Whether the held window keeps clear of an open panel: one below the dialogs drawn over it. The kept rooms (the
/// toasts', the banners') do not: the toasts rise over a panel, which they tell about.
bool keepsClearOf(const Node* window, RoomRank rank, const ScreenRoom::Hold& hold, const Node& front) {
    if (hold.keepsItsPlace || !window) return false;
    // A window that a panel holds is drawn over it as a part of it.
    for (const Node* above = window; above; above = above->getParent())
        if (above == &front) return false;
    return rank < RoomRank::Dialog && window->isDrawnOver(front);
}

/// Whether a window of that rank stands over the obstacle rather than aside: a standing window over the screen's own
/// parts, which give way to nothing else, and under the notices, which rise over it.
bool passesOver(RoomRank rank, const std::optional<RoomRank>& under) {
    return rank == RoomRank::Standing && (!under || *under == RoomRank::Part || *under == RoomRank::Notice);
}

bool meetsAny(const Rect& box, const std::vector<Rect>& obstacles) {
    return std::any_of(obstacles.begin(), obstacles.end(), [&box](const Rect& other) { return box.intersects(other); });
}

/// The places along one axis where a free room nearest to the wish may start, each within the bounds, nearest first.
struct Axis {
    std::vector<float> starts;   ///< without repeats, by their distance from the wish's
    std::vector<float> squares;  ///< of those distances

    Axis(float wished, float length, float low, float high, const std::vector<Rect>& obstacles,
         float (*end)(const Rect&), float (*start)(const Rect&)) {
        starts = {wished, low, high - length};
        for (const Rect& obstacle : obstacles) starts.insert(starts.end(), {end(obstacle), start(obstacle) - length});
        std::erase_if(starts, [&](float at) { return at < low || at + length > high; });
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        std::stable_sort(starts.begin(), starts.end(),
                         [wished](float a, float b) { return std::abs(a - wished) < std::abs(b - wished); });
        for (const float at : starts) squares.push_back((at - wished) * (at - wished));
    }
};

}  // namespace

ScreenRoom::ScreenRoom() {
    FrameEnd::getInstance().ending.connect(*this, [this] {
        if (due_ || openPanels() != panelsArranged_) arrange();
    });
}

std::vector<ScreenRoom::Front> ScreenRoom::fronts() const {
    std::vector<Front> fronts;
    for (const Node* panel : openPanels()) fronts.push_back({.box = panel->getWorldBox(), .window = panel});
    return fronts;
}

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

std::optional<Rect> ScreenRoom::roomOf(std::string_view name) {
    if (due_) arrange();
    const auto* holder = keptRoom(name);
    return holder ? holder->placed : std::nullopt;
}

bool ScreenRoom::keeps(std::string_view name) const {
    return keptRoom(name) != nullptr;
}

std::optional<RoomRank> ScreenRoom::rankOf(const Node& window) const {
    const auto found = std::ranges::find_if(
        holders_, [&window](const auto& holder) { return holder->name.empty() && holder->window.get() == &window; });
    return found == holders_.end() ? std::nullopt : std::optional((*found)->hold.rank);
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
    due_ = false;
    panelsArranged_ = openPanels();
    const std::vector<Front> inFront = fronts();
    std::vector<std::shared_ptr<Holder>> holders = holders_;
    std::stable_sort(holders.begin(), holders.end(),
                     [](const auto& a, const auto& b) { return a->hold.rank > b->hold.rank; });
    std::vector<Obstacle> obstacles;
    for (const Rect& box : keptClear()) obstacles.push_back({.box = box});
    std::vector<Obstacle> placedOfRank;
    for (size_t i = 0; i < holders.size(); ++i) {
        if (i > 0 && holders[i]->hold.rank != holders[i - 1]->hold.rank) {
            obstacles.insert(obstacles.end(), placedOfRank.begin(), placedOfRank.end());
            placedOfRank.clear();
        }
        place(*holders[i], obstacles, placedOfRank, inFront);
    }
    arranging_ = false;
    // A copy: what is called may end its own subscription.
    const auto after = afterArranging_;
    for (const auto& [id, then] : after) then();
}

Subscription ScreenRoom::afterArranging(std::function<void()> then) {
    const int id = nextId_++;
    afterArranging_.emplace_back(id, std::move(then));
    return Subscription([this, id, token = life()] {
        if (token.alive()) std::erase_if(afterArranging_, [id](const auto& entry) { return entry.first == id; });
    });
}

std::vector<Rect> ScreenRoom::occupied(std::initializer_list<std::string_view> except) const {
    std::vector<Rect> rects = keptClear();
    for (const auto& each : holders_) {
        const auto& holder = *each;
        if (!holder.placed || (!holder.name.empty() && std::ranges::find(except, holder.name) != except.end()))
            continue;
        const Node* window = holder.window.get();
        if (holder.name.empty() && !(window && window->isShown())) continue;
        // The notices rise over a standing window.
        if (passesOver(holder.hold.rank, RoomRank::Notice)) continue;
        rects.push_back(*holder.placed);
    }
    return rects;
}

void ScreenRoom::place(Holder& holder, const std::vector<Obstacle>& obstacles, std::vector<Obstacle>& placedOfRank,
                       const std::vector<Front>& fronts) {
    Node* window = holder.window.get();
    if (holder.name.empty() && (!window || !window->getParent())) return;
    const RoomRank rank = holder.hold.rank;
    if (holder.hold.wanted && !holder.hold.wanted()) {
        holder.placed.reset();
        return;
    }
    if (window && holder.hold.keepsItsPlace) {
        holder.placed.reset();
        if (window->isOnScreen() && window->isShown()) {
            holder.placed = sweptBox(*window);
            placedOfRank.push_back({.box = *holder.placed, .rank = rank});
        }
        return;
    }
    const Rect wish = holder.hold.wish();
    std::vector<Rect> around;
    for (const Obstacle& obstacle : obstacles) {
        if (!passesOver(rank, obstacle.rank)) around.push_back(obstacle.box);
    }
    if (!holder.hold.stacks) {
        for (const Obstacle& obstacle : placedOfRank) around.push_back(obstacle.box);
    }
    for (const Front& front : fronts)
        if (keepsClearOf(window, rank, holder.hold, *front.window)) around.push_back(front.box);
    holder.placed = findRoom(wish, VisibleRect::getVisibleRect(), around, holder.hold.reach);
    if (holder.placed) placedOfRank.push_back({.box = *holder.placed, .rank = rank});
    if (!window) return;
    if (holder.placed) {
        const Rect now = holder.hold.drawn ? holder.hold.drawn() : window->getWorldBox();
        const Node& parent = *window->getParent();
        const Vec2 offset = holder.placed->origin() - now.origin();
        window->setPosition(parent.convertToNodeSpace(parent.convertToWorldSpace(window->getPosition()) + offset));
    }
    if (holder.hold.onRoom) {
        holder.hold.onRoom(holder.placed.has_value());
    } else {
        window->setVisible(holder.placed.has_value());
    }
}

void ScreenRoom::slide(Node& part, Vec2 to, float seconds, int tag, std::function<void()> then) {
    std::erase_if(slides_, [&part](const Slide& slide) { return !slide.part || slide.part.get() == &part; });
    const int id = nextId_++;
    slides_.push_back({.id = id, .part = part, .to = to, .tag = tag});
    part.stopActionByTag(tag);
    part.runAction(
        act::sequence(act::moveTo(seconds, to), act::call([this, id, then = std::move(then), token = life()] {
                          if (!token.alive()) return;
                          std::erase_if(slides_, [id](const Slide& slide) { return slide.id == id; });
                          if (then) then();
                          moved();
                      })),
        tag);
    moved();
}

Rect ScreenRoom::sweptBox(const Node& node) const {
    const Rect now = node.getWorldBox();
    Vec2 still;
    for (const Slide& slide : slides_) {
        const Node* part = slide.part.get();
        // A slide stopped on the way (by one of another tag) heads nowhere.
        if (!part || !part->hasAction(slide.tag) || !part->getParent()) continue;
        bool holds = false;
        for (const Node* above = &node; above && !holds; above = above->getParent()) holds = above == part;
        if (!holds) continue;
        const Node& parent = *part->getParent();
        still += parent.convertToWorldSpace(slide.to) - parent.convertToWorldSpace(part->getPosition());
    }
    return now.united(Rect(now.origin() + still, now.size()));
}

std::vector<Rect> ScreenRoom::keptClear() const {
    std::vector<Rect> rects;
    for (const auto& [id, taken] : takens_) taken(rects);
    return rects;
}

bool ScreenRoom::hasRoom(const Node& window) {
    if (due_) arrange();
    return std::any_of(holders_.begin(), holders_.end(), [&window](const auto& holder) {
        return holder->window.get() == &window && holder->placed.has_value();
    });
}

/// A free place that is nearest to the wish touches an obstacle or the bounds on each axis where it differs from the
/// wish, so only those edges are tried: the pairs of them in the order of their distance, nearest first, so that
/// the search ends at the first free one (most often the wish itself) without ordering every pair. Of places equally
/// near, the lower is taken, then the one further left.
std::optional<Rect> ScreenRoom::findRoom(const Rect& wish, const Rect& bounds, const std::vector<Rect>& obstacles,
                                         float reach) {
    const Axis across(
        wish.x, wish.width, bounds.x, bounds.right(), obstacles, [](const Rect& r) { return r.right(); },
        [](const Rect& r) { return r.x; });
    const Axis up(
        wish.y, wish.height, bounds.y, bounds.top(), obstacles, [](const Rect& r) { return r.top(); },
        [](const Rect& r) { return r.y; });
    if (across.starts.empty() || up.starts.empty()) return std::nullopt;
    // Pairs by their distance: each pair once, from (i, 0) to (i + 1, 0) and from (i, j) to (i, j + 1), whose
    // distances are never less than the one that they follow.
    struct Pair {
        float distance;
        size_t i, j;
    };
    const auto farther = [](const Pair& a, const Pair& b) { return a.distance > b.distance; };
    const auto pair = [&](size_t i, size_t j) { return Pair{across.squares[i] + up.squares[j], i, j}; };
    std::vector<Pair> frontier{pair(0, 0)};
    std::vector<Vec2> equallyNear;
    while (!frontier.empty() && frontier.front().distance <= reach * reach) {
        // Every pair as near as the nearest left is taken out together, then tried in a fixed order.
        const float distance = frontier.front().distance;
        equallyNear.clear();
        while (!frontier.empty() && frontier.front().distance == distance) {
            std::pop_heap(frontier.begin(), frontier.end(), farther);
            const size_t i = frontier.back().i, j = frontier.back().j;
            frontier.pop_back();
            equallyNear.emplace_back(across.starts[i], up.starts[j]);
            const auto follow = [&](size_t nextI, size_t nextJ) {
                if (nextI >= across.starts.size() || nextJ >= up.starts.size()) return;
                frontier.push_back(pair(nextI, nextJ));
                std::push_heap(frontier.begin(), frontier.end(), farther);
            };
            follow(i, j + 1);
            if (j == 0) follow(i + 1, 0);
        }
        std::sort(equallyNear.begin(), equallyNear.end(),
                  [](Vec2 a, Vec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        for (const Vec2 corner : equallyNear) {
            const Rect box(corner, wish.size());
            if (!meetsAny(box, obstacles)) return box;
        }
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

std::optional<Rect> ScreenRoom::drawnBox(const Node& node) {
    std::optional<Rect> drawn;
    const_cast<Node&>(node).forEachNode([&drawn](Node& part) {
        // Only pictures and words: a node that only holds others may be given any size.
        if (!dynamic_cast<const Sprite*>(&part) && !dynamic_cast<const Label*>(&part) &&
            !dynamic_cast<const DigitLabel*>(&part) && !dynamic_cast<const ColorLayer*>(&part))
            return;
        const Rect box = part.getWorldBox();
        if (!part.isShown() || box.width <= 0 || box.height <= 0) return;
        drawn = drawn ? drawn->united(box) : box;
    });
    return drawn;
}

std::function<Rect()> ScreenRoom::whereItIs(const Node& window) {
    return [&window, home = window.getPosition()] { return boxAt(window, home); };
}

std::function<Rect()> ScreenRoom::drawnAt(const Node& window, std::function<Vec2()> home, std::function<Rect()> drawn) {
    return [&window, home = std::move(home), drawn = std::move(drawn)] {
        const Rect there = boxAt(window, home()), now = window.getWorldBox(), shown = drawn();
        return Rect(shown.origin() + (there.origin() - now.origin()), shown.size());
    };
}

std::function<Rect()> ScreenRoom::inTheMiddle(const Node& window) {
    return [&window] {
        const Rect box = window.getWorldBox();
        const Vec2 middle = VisibleRect::center();
        return Rect(middle.x - box.width / 2, middle.y - box.height / 2, box.width, box.height);
    };
}
