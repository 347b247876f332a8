#include "ui/notices/BroadcastMessage.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "base/Singleton.h"
#include "engine/ClippingNode.h"
#include "platform/bridges/Bridges.h"
#include "runtime/Hook.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/TimerManager.h"
#include "ui/basics/Nodes.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/text/HtmlLabel.h"

namespace {

constexpr float SPEED = 100;
/// Of their bottom edges. Higher up they would lie over the main screen's icons and count-downs.
constexpr float STRIP_BELOW_TOP = 248, BOX_BELOW_TOP = 286;
constexpr double TICK_SECONDS = 0.03;
constexpr const char* BACKGROUND = "#common/lababg.png";
/// Of the rows the screen keeps for them: each holds a line of words, which the box frames more deeply.
constexpr float ROW_HEIGHT = 40, BOX_ROW_HEIGHT = 48, STRIP_MARGIN = 24;

float stripWidth() {
    return VisibleRect::width() / 3;
}

/// A banner's row, in world space, with its bottom edge that far below the top of the window layer.
Rect rowBelowTop(float belowTop, float height) {
    const Node& layer = LayerManager::windowLayer();
    const Vec2 bottom = layer.convertToWorldSpace({layer.getCenter().x, layer.getHeight() - belowTop});
    const float width = stripWidth() + STRIP_MARGIN;
    return {bottom.x - width / 2, bottom.y, width, height};
}

struct BroadcastEntry {
    Markup msg;
    std::optional<float> movetime{};
    std::function<void()> callback{};
};

/// A queue of messages, and the ticker that starts each when the one before has had its time.
class Banner : public Owner {
public:
    Banner(const char* name, float belowTop, float rowHeight)
        : name_(name), belowTop_(belowTop), rowHeight_(rowHeight) {}

    Rect rowWish() const { return rowBelowTop(belowTop_, rowHeight_); }
    /// From its first message until the last has had its time.
    bool shows() const { return root_.get() != nullptr; }

    void notifyOn() {
        on_ = true;
        wake();
    }

    void addMsg(BroadcastEntry entry) {
        queue_.push_back(std::move(entry));
        wake();
    }

protected:
    /// Gives the seconds until the next message may start.
    virtual float start(Node& root, const BroadcastEntry& entry) = 0;
    /// Whether any of its words stand where they can be read: until then, and after, its band is not drawn.
    virtual bool showsWords() const { return true; }
    bool hasMore() const { return !queue_.empty(); }

private:
    void wake() {
        if (on_ && hasMore() && !ticker_.running()) ticker_ = every(this, TICK_SECONDS, &Banner::tick);
    }

    void tick(double passed) {
        if (root_) place(*root_);
        wait_ -= passed;
        if (wait_ > 0) return;
        if (!hasMore()) {
            ticker_.stop();
            wait_ = 0;
            ui::removeSelf(root_);
            // Its row gives way, and what stood aside for it comes back.
            return ScreenRoom::getInstance().moved();
        }
        const BroadcastEntry entry = std::move(queue_.front());
        queue_.pop_front();
        wait_ = start(root(), entry);
        callHook(entry.callback);
    }

    Node& root() {
        if (!root_) {
            root_ = LayerManager::windowLayer().add();
            // Its row is wanted from now on: the screen makes room for it before it is placed there.
            ScreenRoom::getInstance().moved();
        }
        root_->setName(name_);
        place(*root_);
        return *root_;
    }

    /// In the row that the screen keeps for the banner, where it keeps one; out of sight while that has no place, and
    /// while it has no words in sight.
    void place(Node& root) const {
        const Node& layer = LayerManager::windowLayer();
        auto& room = ScreenRoom::getInstance();
        const auto row = room.roomOf(name_);
        root.setVisible((row || !room.keeps(name_)) && showsWords());
        root.setPosition(row ? layer.convertToNodeSpace({row->center().x, row->y})
                             : Vec2(layer.getCenter().x, layer.getHeight() - belowTop_));
    }

    const char* name_;
    float belowTop_;
    float rowHeight_;
    std::deque<BroadcastEntry> queue_;
    Handle<Node> root_;
    Timer ticker_;
    double wait_ = 0;
    bool on_ = false;
};

class ScrollingBanner : public Banner, public Singleton<ScrollingBanner> {
public:
    ScrollingBanner() : Banner(rooms::BROADCAST_STRIP, STRIP_BELOW_TOP, ROW_HEIGHT) {}

private:
    static constexpr float HEIGHT = ROW_HEIGHT, MARGIN = STRIP_MARGIN, GAP = 100, OVERLAP_SECONDS = 0.1f;

    float start(Node& root, const BroadcastEntry& entry) override {
        if (!lane_) buildStrip(root);
        std::erase_if(lines_, [](const Handle<Node>& line) { return !line; });
        // From the lane's right end, so that the first words come in as the band shows.
        const float from = lane_->getWidth();
        auto& label = ui::addChild(*lane_, ui::newHtmlLabel(entry.msg), {from, 21}, anchor::LEFT);
        lines_.emplace_back(label);
        // Beside the label rather than in it: a rich text owns its children.
        auto& horn = ui::addChild(*lane_, ui::newSpr("#common/guangbo2.png"), {from - 15, 21});

        const float way = from + label.getWidth();
        const Action crossing =
            act::sequence(act::moveBy(entry.movetime.value_or(way / SPEED), {-way, 0}), act::removeSelf());
        label.runAction(crossing);
        horn.runAction(crossing);
        return entry.movetime ? *entry.movetime - OVERLAP_SECONDS : (way - GAP) / SPEED;
    }

    /// The strip stays unseen until the first words come in, rather than showing an empty band, and whenever the lane
    /// holds none (a line that draws nothing, the lane between two lines).
    bool showsWords() const override {
        if (!lane_) return false;
        const float laneWidth = lane_->getWidth();
        return std::ranges::any_of(lines_, [laneWidth](const Handle<Node>& line) {
            if (!line || line->getWidth() <= 0) return false;
            const Rect box = line->getBoundingBox();
            return box.x < laneWidth && box.x + box.width > 0;
        });
    }

    void buildStrip(Node& root) {
        width_ = stripWidth();
        auto& strip = ui::addChild(root, ui::new9Spr(BACKGROUND, {width_ + MARGIN, HEIGHT}), {0, 0}, anchor::BOTTOM);
        lane_ = ui::addChild(strip, ClippingNode::create({width_ - MARGIN, HEIGHT}), {20, 0}, anchor::BOTTOM_LEFT);
    }

    float width_ = 0;
    Handle<Node> lane_;
    /// The lines crossing the lane now; a handle reads null once its line has gone.
    std::vector<Handle<Node>> lines_;
};

class RisingBanner : public Banner, public Singleton<RisingBanner> {
public:
    RisingBanner() : Banner(rooms::BROADCAST_BOX, BOX_BELOW_TOP, BOX_ROW_HEIGHT) {}

private:
    static constexpr float HOLD_SECONDS = 1.2f, OVERLAP_SECONDS = 0.2f;

    float start(Node& root, const BroadcastEntry& entry) override {
        auto label = ui::newHtmlLabel(entry.msg);
        const Size size{label->getWidth() + 80, label->getHeight() + 16};
        auto& window = ui::addChild(root, ClippingNode::create(size), {0, 0}, anchor::BOTTOM);
        auto& bar = ui::addChild(window, ui::new9Spr(BACKGROUND, size), {0, 0}, anchor::TOP_LEFT);
        ui::addCentered(bar, std::move(label));

        const Action rise = act::moveBy(size.height / SPEED, {0, size.height});
        const Action passage = act::sequence(rise, act::delay(HOLD_SECONDS), rise);
        const auto seconds = static_cast<float>(passage.getDuration());
        bar.runAction(passage);
        window.runAction(act::sequence(act::delay(seconds), act::removeSelf()));
        return hasMore() ? seconds - OVERLAP_SECONDS : seconds;
    }
};

}  // namespace

void BroadcastMessage::notifyOn() {
    ScrollingBanner::getInstance().notifyOn();
    if (gameGlobal().isAndroid) AndroidInteractive::callJavaMethod("uploadLogFile");
}

void BroadcastMessage::addMsg(Markup markup, std::optional<float> movetime, std::function<void()> callback) {
    if (dataGlobal().isShenHeFu()) return;
    ScrollingBanner::getInstance().addMsg({std::move(markup), movetime, std::move(callback)});
}

Rect BroadcastMessage::rowWish() {
    return ScrollingBanner::getInstance().rowWish();
}

bool BroadcastMessage::shows() {
    return ScrollingBanner::getInstance().shows();
}

void BroadcastMessageVer::notifyOn() {
    RisingBanner::getInstance().notifyOn();
}

void BroadcastMessageVer::addMsg(Markup markup) {
    RisingBanner::getInstance().addMsg({std::move(markup)});
}

Rect BroadcastMessageVer::rowWish() {
    return RisingBanner::getInstance().rowWish();
}

bool BroadcastMessageVer::shows() {
    return RisingBanner::getInstance().shows();
}
