#include "ui/notices/NotifyOnScreen.h"

#include "base/Containers.h"
#include "base/Singleton.h"
#include "base/Text.h"
#include "engine/TextureCache.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Nodes.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/notices/BroadcastMessage.h"
#include "ui/text/HtmlLabel.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr char TOAST_PICTURE[] = "other/tishitiaoBJ.png";
constexpr float START_Y = 200;
constexpr float NEWEST_Y = 260;
constexpr float OLDER_Y = 320;
constexpr float RISE_SPEED = 100;
constexpr float GLIDE_SPEED = 300;
/// How far the newest toast's rise, which starts fast and overshoots, gets ahead of one that glides up before it.
constexpr float NEWEST_GAINS = 8;
constexpr float MIN_STANDING = 0.1f;
constexpr float NOTIFY_ON_SCREEN_TEXT_MARGIN = 70;
constexpr int ABOVE_ALERTS = 2000;
constexpr int GLIDE_ACTION = 1;

constexpr Vec2 LINE_BASE{15, 80};
constexpr Vec2 LINE_RISE{0, 30};
constexpr size_t LINES_KEPT = 4;
constexpr float LINE_HOLD = 2;

/// What the links of the error texts open, by their code.
const std::pair<int64_t, PanelOpening> LINK_ACTIONS[] = {
    {83, {EventType::OPEN_CLOSE_RECHARGE_VIEW}},
    {248, {EventType::OPEN_CLOSE_CAISHEN_VIEW}},
};

/// What a link of an error text opens: "event:83", "event:231,0,21000116".
const PanelOpening* openingOfLink(const std::string& target) {
    const auto pieces = text::split(target, ":");
    if (pieces.size() < 2) return nullptr;
    const auto code = text::toInt(pieces[1].substr(0, pieces[1].find(',')));
    const auto* action = findIf(LINK_ACTIONS, [code](const auto& known) { return known.first == code; });
    return action ? &action->second : nullptr;
}

void followLink(const std::string& target) {
    if (const PanelOpening* opening = openingOfLink(target)) opening->open();
}

/// Where a toast comes in over the parent, in its space: `START_Y` px above the middle of the screen's bottom edge,
/// where its design puts it, whatever the parent's scale. On a narrow screen the alert layer is scaled about the
/// screen's centre: the toast and its lane are drawn smaller, from the same place.
Vec2 laneStart(const Node& parent) {
    return parent.convertToNodeSpace(VisibleRect::bottom() + Vec2{0, START_Y});
}

class Toast;
/// Removes the toasts shown before this one.
void removeThoseBefore(const Toast& toast);

class Toast : public NineSlice {
public:
    Toast(const Markup& markup, const ToastOptions& options)
        : NineSlice(options.bgImage.empty() ? TOAST_PICTURE : options.bgImage, options.bgSize),
          clearOther(options.clearOthers),
          delayTime_(options.holdSeconds) {
        setName("toast");
        auto label = ui::newHtmlLabel(
            markup, {.fontSize = 24, .color = Color::rgb(0xffd731), .align = TextAlign::Center, .onLink = followLink});
        ui::shrinkToFit(*label, VisibleRect::width() - 2 * NOTIFY_ON_SCREEN_TEXT_MARGIN);
        // While it shows, the panel that a link opens is decoded ahead.
        for (const auto& link : label->getLinkAreas()) {
            if (const PanelOpening* opening = openingOfLink(link.target)) PanelsAhead::mayOpen(*this, *opening);
        }
        const Size text = label->getBoundingBox().size();
        if (options.bgSize.empty()) {
            setContentSize(std::max(getWidth(), text.width + 2 * NOTIFY_ON_SCREEN_TEXT_MARGIN),
                           std::max(getHeight(), text.height + 8));
        }
        fullWidth_ = getWidth();
        leastWidth_ = std::min(fullWidth_, text.width + 2 * NOTIFY_ON_SCREEN_TEXT_MARGIN);
        label_ = ui::addCentered(*this, std::move(label), 3);
    }

    /// The toast and those after it rise in the lane that the screen keeps for them, or, on a screen that keeps
    /// none, in a lane in the middle moved as little as it takes to keep clear of the screen's buttons and boxes.
    /// Where the screen has no room for the lane, the toast stands alone in the nearest place of its own size that
    /// covers neither the screen's parts nor its floating windows, and waits unseen while there is none: its time then
    /// stands still, so that it is seen for the whole of it once it has a place. It finds its place again whenever the
    /// screen arranges its windows.
    void findLane(Node& parent) {
        parent_ = parent;
        if (place()) setPosition(getPosition() + lift_);
        keep(ScreenRoom::getInstance().afterArranging([this] { placeAgain(); }));
    }

    /// Whether it stands alone, so that those before it go.
    bool standsAlone() const { return placed_ && alone_; }

    /// Rises to that height and stands; `unused` is the time of a rise begun before and cut short, which the
    /// standing gets back. Without a place it only takes the height and the time: it rises once it has one.
    void riseTo(float y, float unused = 0) {
        target_ = y;
        if (alone_) y = START_Y;
        y += lift_.y;
        if (makesRoom() && placed_) clearTheNewest();
        const float travel = std::max(0.f, (y - getPositionY()) / (makesRoom() ? GLIDE_SPEED : RISE_SPEED));
        delayTime_ = std::max(delayTime_ + unused - travel, MIN_STANDING);
        stopAllActions();
        if (!placed_) return;
        // The lane ends where the older place does: a rise to it glides there without passing it.
        const auto move = act::moveTo(travel, {getPositionX(), y});
        runAction(act::sequence(makesRoom() ? move : act::eased(Ease::BackOut, move),
                                act::call([this] { isMoving_ = false; }), holdAndLeave()));
    }

    /// Makes room for a second toast, getting back the time of the rise it did not finish. Unseen, it takes the older
    /// place at once, as for a third.
    void moveUp() {
        if (!placed_) return jumpUp();
        if (isMoving_) return riseTo(OLDER_Y, riseLeft());
        target_ = OLDER_Y;
        clearTheNewest();
        const float seconds = std::max(0.f, (OLDER_Y + lift_.y - getPositionY()) / GLIDE_SPEED);
        runAction(act::moveTo(seconds, {getPositionX(), OLDER_Y + lift_.y}), GLIDE_ACTION);
    }

    /// Makes room for a third. Unseen, it gets back the time of the rise it did not make.
    void jumpUp() {
        if (!placed_) delayTime_ += riseLeft();
        target_ = OLDER_Y;
        stopActionByTag(GLIDE_ACTION);
        setPositionY(OLDER_Y + lift_.y);
        if (!std::exchange(isMoving_, false)) return;
        stopAllActions();
        if (placed_) runAction(holdAndLeave());
    }

    const bool clearOther;

private:
    /// The time of the rise still to come, from where it stands.
    float riseLeft() const {
        const float risingTo = (alone_ ? START_Y : target_) + lift_.y;
        return isMoving_ ? std::max(0.f, (risingTo - getPositionY()) / (makesRoom() ? GLIDE_SPEED : RISE_SPEED)) : 0.f;
    }

    /// Whether it goes to the older place in its lane, making room for a newer toast that rises below it.
    bool makesRoom() const { return target_ == OLDER_Y && !alone_; }

    /// A newer toast comes in where this one came in, and rises faster than this one glides on: this one first goes
    /// up at once to where the newer one's rise stays clear of it. Before, two toasts that came in one frame, or a
    /// tenth of a second apart, rose over each other for most of a second.
    void clearTheNewest() {
        const float lowest = std::min(START_Y + getHeight() + NEWEST_GAINS, OLDER_Y) + lift_.y;
        if (getPositionY() < lowest) setPositionY(lowest);
    }

    /// Stands for the time left, which it counts down, so that it can stop and go on.
    Action holdAndLeave() {
        const float hold = delayTime_;
        return act::sequence(act::tween(hold, [this, hold](float done) { delayTime_ = hold * (1 - done); }),
                             act::removeSelf());
    }

    /// Sets the lift of its lane, or of its place alone, from the middle; false when it has no place, which leaves
    /// the lift and the lane as they were. Where the screen has room for it alone only narrower than its picture, it
    /// stands there as narrow as its words and their margins allow: beside an alert on a screen full of icons, where
    /// no place is as wide as the picture, a short notice need not wait until the alert is answered.
    bool place() {
        Node& parent = *parent_;
        const Vec2 start = parent.convertToWorldSpace({getPositionX() - lift_.x, laneStart(parent).y});
        auto& room = ScreenRoom::getInstance();
        const std::vector<Rect> taken = room.occupied({rooms::TOASTS, rooms::TOAST_ALONE});
        std::optional<Rect> placed;
        Rect lane;
        bool alone = false;
        for (const float width : {fullWidth_, leastWidth_}) {
            setWidth(width);
            const Rect box = getWorldBox();
            lane = NotifyOnScreen::laneWish(parent, box.size());
            // A toast of another width than the usual stands in the middle of its room, or as near it as there is
            // room.
            const auto within = [&](std::string_view name, float height) {
                const Rect kept = room.roomOf(name).value_or(lane);
                const Rect centred(kept.center().x - lane.width / 2, kept.y, lane.width, height);
                return ScreenRoom::findRoom(centred, VisibleRect::getVisibleRect(), taken);
            };
            if (!room.keeps(rooms::TOASTS)) {
                placed = ScreenRoom::findRoom(lane, VisibleRect::getVisibleRect(), room.keptClear()).value_or(lane);
            } else if (width == fullWidth_ && (placed = within(rooms::TOASTS, lane.height))) {
                alone = false;
            } else if ((placed = within(rooms::TOAST_ALONE, box.height))) {
                placed->height = lane.height;
                alone = true;
            }
            if (placed || width == leastWidth_) break;
        }
        placed_ = placed.has_value();
        setVisible(placed_);
        if (!placed) return false;
        alone_ = alone;
        const Vec2 moved = parent.convertToNodeSpace(start + (placed->origin() - lane.origin()));
        lift_ = {moved.x - (getPositionX() - lift_.x), moved.y - START_Y};
        return true;
    }

    /// After the screen has arranged its windows: to its lane's new place, or to a place alone, going on as it was;
    /// where it has none, it stops where it is, its rise and its time too.
    void placeAgain() {
        const Vec2 was = lift_;
        const bool wasAlone = alone_, wasPlaced = placed_;
        const Vec2 at = getPosition() - was;
        const float unused = riseLeft();
        if (!place()) {
            if (wasPlaced) stopAllActions();
            return;
        }
        setPosition(at + lift_);
        if (alone_ && !(wasAlone && wasPlaced)) removeThoseBefore(*this);
        if (isMoving_ || alone_ != wasAlone) {
            riseTo(target_, unused);
        } else if (!wasPlaced) {
            runAction(holdAndLeave());
            if (target_ == OLDER_Y) moveUp();
        } else if (hasAction(GLIDE_ACTION)) {
            stopActionByTag(GLIDE_ACTION);
            moveUp();
        }
    }

    /// Of the toast as its picture and words make it, and the least that shows its words with their margins.
    void setWidth(float width) {
        if (width == getWidth()) return;
        setContentSize(width, getHeight());
        if (Node* label = label_.get()) label->setPosition(getCenter());
    }

    float fullWidth_ = 0, leastWidth_ = 0;
    Handle<Node> label_;
    float delayTime_;  ///< the standing after its rise; while it stands, what is left of it
    bool isMoving_ = true;
    bool placed_ = false;
    Vec2 lift_;           ///< of its lane from the middle
    bool alone_ = false;  ///< in a place of its own, where it does not rise
    float target_ = NEWEST_Y;
    Handle<Node> parent_;
};

/// What is on screen, oldest first. Any of it can go with its parent at any time.
struct Notices : Singleton<Notices> {
    static Notices& current() {
        auto& notices = getInstance();
        std::erase_if(notices.toasts, [](const auto& toast) { return !toast; });
        std::erase_if(notices.lines, [](const auto& line) { return !line; });
        return notices;
    }

    std::vector<Handle<Toast>> toasts;
    std::vector<Handle<Node>> lines;
};

void removeThoseBefore(const Toast& toast) {
    const auto& toasts = Notices::current().toasts;
    const auto at = std::ranges::find_if(toasts, [&toast](const auto& each) { return each.get() == &toast; });
    for (auto before = toasts.begin(); at != toasts.end() && before != at; ++before) {
        if ((*before)->getParent()) (*before)->removeFromParent();
    }
}

void adjustPos(const std::vector<Handle<Toast>>& toasts, bool clearOthers) {
    if (clearOthers) {
        for (const auto& toast : toasts) toast->removeFromParent();
    } else if (toasts.size() == 2) {
        toasts[0]->removeFromParent();
        toasts[1]->jumpUp();
    } else if (toasts.size() == 1) {
        toasts[0]->moveUp();
    }
}

std::unique_ptr<Node> newInfoStrip(const Markup& markup) {
    auto label = ui::newHtmlLabel(markup, {.width = 200, .fontSize = 16});
    auto strip = ui::newLayer(ui::color::black.withAlpha(150), {label->getWidth() + 5, label->getHeight() + 2});
    ui::addChild(*strip, std::move(label), {2, 1}, anchor::BOTTOM_LEFT);
    return strip;
}

}  // namespace

namespace NotifyOnScreen {

Rect laneWish(const Node& parent, Size toast) {
    const Vec2 start = parent.convertToWorldSpace(laneStart(parent));
    const Vec2 top = parent.convertToWorldSpace(laneStart(parent) + Vec2{0, OLDER_Y - START_Y});
    return {start.x - toast.width / 2, start.y - toast.height / 2, toast.width, top.y - start.y + toast.height};
}

/// The backdrop's size, read from its file: a sprite made for it would take the one held ahead for the next toast, and
/// let its pixels go with it.
Size backdropSize() {
    return TextureCache::pictureSize(TOAST_PICTURE);
}

Rect laneWish() {
    const Node& layer = LayerManager::alertLayer();
    return laneWish(layer, backdropSize() * layer.getScale());
}

Rect lowestPlace(const Rect& lane) {
    const Node& parent = LayerManager::alertLayer();
    const float height = parent.convertToWorldSpace({0, backdropSize().height}).y - parent.convertToWorldSpace({}).y;
    return {lane.x, lane.y, lane.width, height};
}

void add(const Markup& markup, const ToastOptions& options) {
    Node& parent = options.parent ? *options.parent : LayerManager::alertLayer();
    const float middle = parent.convertToNodeSpace(VisibleRect::bottom()).x;
    auto& toast =
        ui::addChild(parent, Node::make<Toast>(markup, options), {middle, START_Y}, anchor::CENTER, ABOVE_ALERTS);
    toast.findLane(parent);
    // Finding its place may arrange the screen, where a toast that comes to stand alone removes those before it.
    auto& toasts = Notices::current().toasts;
    adjustPos(toasts, options.clearOthers || toast.standsAlone());
    toast.riseTo(NEWEST_Y);
    toasts.emplace_back(toast);
}

void holdBackdropAhead() {
    TextureCache::getInstance().holdAhead(TOAST_PICTURE);
}

void clearMapDes() {
    for (const auto& toast : Notices::current().toasts) {
        if (toast->clearOther) toast->removeFromParent();
    }
}

void showInfo(const Markup& markup) {
    if (markup.empty() || markup == "undefined") return;
    auto& lines = Notices::current().lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i + LINES_KEPT < lines.size()) {
            lines[i]->removeFromParent();
        } else {
            lines[i]->runAction(act::eased(Ease::BackOut, act::moveBy(2, LINE_RISE)));
        }
    }
    Node& layer = LayerManager::topLayer();
    auto& strip = ui::addChild(layer, newInfoStrip(markup),
                               layer.convertToNodeSpace(VisibleRect::leftBottom()) + LINE_BASE, anchor::LEFT);
    strip.runAction(act::sequence(act::eased(Ease::BackOut, act::moveBy(0.5f, LINE_RISE)), act::delay(LINE_HOLD),
                                  act::removeSelf()));
    lines.emplace_back(strip);
}

void showBroadcast(const Markup& markup) {
    BroadcastMessage::addMsg(markup);
}

}  // namespace NotifyOnScreen
