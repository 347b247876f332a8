#include "ui/layout/ScreenRoom.h"

#include <algorithm>
#include <cmath>
#include <tuple>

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

/// What stands in front of the floating windows: an open panel of the stack, or an alert (`alert`).
struct ScreenRoom::Front {
    Rect box;
    const Node* window;
    bool alert;
};

namespace {

std::vector<const Node*> openPanels() {
    std::vector<const Node*> panels;
    for (const Node* panel : PanelManager::views())
        if (panel && panel->isOnScreen() && panel->isShown()) panels.push_back(panel);
    return panels;
}

/// Whether the held window keeps clear of what stands in front: one below the dialogs drawn over it, and the toasts'
/// rooms of an alert.
bool keepsClearOf(const Node* window, RoomRank rank, const ScreenRoom::Hold& hold, const Node& front, bool alert) {
    if (hold.keepsItsPlace) return false;
    if (!window) return alert && rank == RoomRank::Notice;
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

/// The most rectangles that one search for room compares: some hundred times what a crowded screen asks, and a few
/// milliseconds.
constexpr size_t SEARCH_BUDGET = size_t{1} << 18;

bool measurable(Vec2 p) {
    return !std::isnan(p.x) && !std::isnan(p.y);
}

bool measurable(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

/// The obstacles that a room within the bounds can meet, cut to the bounds, once each: one that reaches without end
/// covers the bounds on that side, and those of no size or of no measure (not a number, an end where one begins
/// without end) meet none.
std::vector<Rect> clippedTo(const Rect& bounds, const std::vector<Rect>& obstacles) {
    std::vector<Rect> kept;
    for (const Rect& obstacle : obstacles) {
        const Rect inside = bounds.contains(obstacle) ? obstacle : obstacle.intersection(bounds);
        if (measurable(obstacle.origin()) && measurable(inside) && !inside.empty()) kept.push_back(inside);
    }
    std::ranges::sort(kept, [](const Rect& a, const Rect& b) {
        return std::tie(a.x, a.y, a.width, a.height) < std::tie(b.x, b.y, b.width, b.height);
    });
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    return kept;
}

/// Whether the box meets any of the obstacles, each compared counted.
bool meetsAny(const Rect& box, const std::vector<Rect>& obstacles, size_t& compared) {
    for (const Rect& obstacle : obstacles) {
        ++compared;
        if (box.intersects(obstacle)) return true;
    }
    return false;
}

/// Where in one column a room of that height may start, lowest first, clear of the obstacles across the column: of
/// each gap between what they block, the start nearest to `wished`. An obstacle blocks the starts from a room's
/// height below it to its top, both free.
void nearestInEachGap(float wished, float height, float low, float high, const std::vector<Rect>& across,
                      std::vector<std::pair<float, float>>& blocked, std::vector<float>& starts) {
    blocked.clear();
    starts.clear();
    for (const Rect& obstacle : across) blocked.emplace_back(obstacle.y - height, obstacle.top());
    std::ranges::sort(blocked);
    float from = low;  // the lowest start not known to be blocked
    for (const auto& [bottom, top] : blocked) {
        if (from > high) return;
        if (bottom >= from) starts.push_back(std::clamp(wished, from, std::min(bottom, high)));
        from = std::max(from, top);
    }
    if (from <= high) starts.push_back(std::clamp(wished, from, high));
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

void ScreenRoom::standInFront(Node& window, bool overToasts) {
    const int id = nextId_++;
    inFront_.push_back({id, Handle<Node>(window), overToasts});
    window.keep(Subscription([this, id, token = life()] {
        if (!token.alive()) return;
        std::erase_if(inFront_, [id](const InFront& entry) { return entry.id == id; });
        moved();
    }));
    moved();
}

std::vector<ScreenRoom::Front> ScreenRoom::fronts() const {
    std::vector<Front> fronts;
    for (const Node* panel : openPanels())
        fronts.push_back({.box = panel->getWorldBox(), .window = panel, .alert = false});
    for (const auto& [id, window, overToasts] : inFront_) {
        const Node* alert = window.get();
        if (!alert || !alert->isOnScreen() || !alert->isShown()) continue;
        // What it shows within its box: a window folded into a corner (the developer console's arrow) stands in
        // front of that corner alone, and the screen that an alert dims behind it is not of it.
        const Rect box = alert->getWorldBox();
        const auto shown = drawnBox(*alert);
        if (shown && shown->intersects(box))
            fronts.push_back({.box = shown->intersection(box), .window = alert, .alert = overToasts});
    }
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
    for (const Front& front : fronts())
        if (front.alert) rects.push_back(front.box);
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
        if (keepsClearOf(window, rank, holder.hold, *front.window, front.alert)) around.push_back(front.box);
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

bool ScreenRoom::isBesideDialogs(Vec2 point) const {
    const auto at = [point](const Rect& box) { return box.contains(point); };
    if (std::ranges::any_of(keptClear(), at)) return true;
    return std::ranges::any_of(holders_, [&at](const auto& holder) {
        const Node* window = holder->window.get();
        return holder->placed && holder->hold.rank < RoomRank::Dialog && window && window->isShown() &&
               at(*holder->placed);
    });
}

bool ScreenRoom::hasRoom(const Node& window) {
    if (due_) arrange();
    return std::any_of(holders_.begin(), holders_.end(), [&window](const auto& holder) {
        return holder->window.get() == &window && holder->placed.has_value();
    });
}

/// A free place that is nearest to the wish touches an obstacle or the bounds on each axis where it differs from the
/// wish, so only the columns at those edges are tried, in the order of their distance, until a column is farther than
/// the nearest place found. In each, the gaps between the obstacles across it give its nearest start at once. Of
/// places equally near, the lower is taken, then the one further left. A search compares at most `SEARCH_BUDGET`
/// rectangles: on a screen so crowded that it would compare more (hundreds of windows over each other, or over the
/// whole screen), it gives the nearest place of the columns tried, or none, as where there is no room, and the window
/// waits. So it ends in time that grows with the obstacles as sorting them does, whatever they are.
std::optional<Rect> ScreenRoom::findRoom(const Rect& wish, const Rect& bounds, const std::vector<Rect>& obstacles,
                                         float reach) {
    if (!measurable(wish) || !measurable(bounds) || wish.width < 0 || wish.height < 0) return std::nullopt;
    const float low = bounds.y, high = bounds.top() - wish.height;
    if (high < low) return std::nullopt;
    const std::vector<Rect> inBounds = clippedTo(bounds, obstacles);
    const Axis columns(
        wish.x, wish.width, bounds.x, bounds.right(), inBounds, [](const Rect& r) { return r.right(); },
        [](const Rect& r) { return r.x; });
    struct Place {
        float distance, y, x;
        bool operator<(const Place& other) const {
            return std::tie(distance, y, x) < std::tie(other.distance, other.y, other.x);
        }
    };
    std::optional<Place> nearest;
    size_t compared = 0;
    std::vector<Rect> across;
    std::vector<std::pair<float, float>> blocked;
    std::vector<float> starts;
    for (size_t i = 0; i < columns.starts.size() && compared <= SEARCH_BUDGET; ++i) {
        const float x = columns.starts[i];
        if (columns.squares[i] > reach * reach || (nearest && columns.squares[i] > nearest->distance)) break;
        across.clear();
        for (const Rect& obstacle : inBounds)
            if (std::min(x + wish.width, obstacle.right()) - std::max(x, obstacle.x) > 0) across.push_back(obstacle);
        compared += inBounds.size() + across.size();
        nearestInEachGap(wish.y, wish.height, low, high, across, blocked, starts);
        const auto square = [&wish](float y) { return (y - wish.y) * (y - wish.y); };
        std::ranges::sort(starts,
                          [&square](float a, float b) { return std::pair(square(a), a) < std::pair(square(b), b); });
        // The nearest start that meets nothing as the rectangles' sums have it, where a gap is a rounding wide.
        for (const float y : starts) {
            const Place place{.distance = columns.squares[i] + square(y), .y = y, .x = x};
            if (place.distance > reach * reach || (nearest && !(place < *nearest))) break;
            if (meetsAny(Rect(x, y, wish.width, wish.height), across, compared)) continue;
            nearest = place;
            break;
        }
    }
    if (!nearest) return std::nullopt;
    return Rect(nearest->x, nearest->y, wish.width, wish.height);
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
