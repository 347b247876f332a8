/*
 * Stacks bars, text lines and marks above an element and settles which head covers which. The show
 * methods create, change or remove a line and end in `stack`, which places the lines from the
 * bottom up and tells the layer that something changed. The layer collects such changes and, in
 * its next update, finds the heads that meet and gives each its drawing order. A title's banner is
 * not a child of the head but its sibling in the layer, so position, visibility, order and removal
 * are passed on to it by hand.
 */
#include "game/scene/elements/ElementHeadCharacterNode.h"

#include "base/Singleton.h"
#include "engine/render/Painter.h"
#include "game/animation/Effects.h"
#include "game/animation/TitleEffect.h"
#include "runtime/Hook.h"
#include "tables/titleVO.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Nodes.h"

/// Rectangles drawn from the glyphs' page, so that a crowd's bars and names are one draw call in whatever order the
/// heads are drawn.
class LifeBar : public Node {
public:
    explicit LifeBar(float height) : Node({WIDTH, height}) { setAnchorPoint(anchor::CENTER); }

    // The filled part is held between 0 and 1: 30 of 120 fills a quarter, and a maximum of 0 gives
    // an empty bar.
    void show(int64_t value, int64_t most, Color color) {
        setLookField(fraction_,
                     most > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(most), 0.f, 1.f) : 0.f);
        setLookField(color_, color);
    }

protected:
    void draw(Painter& painter) override {
        const Rect box({0, 0}, getContentSize());
        // The filling lies one unit inside the box, so the outline colour stays visible as a rim
        // around it.
        Rect filling = box.grown(-1);
        filling.width *= fraction_;
        painter.fillRectAmongText(box, ui::color::outline.withAlpha(210));
        if (!filling.empty()) painter.fillRectAmongText(filling, color_);
    }

private:
    static constexpr float WIDTH = 56;

    float fraction_ = 1;
    Color color_;
};

/// Draws the heads in their order of depth, each whole in its turn. Where heads meet, the nearer is drawn over the
/// farther, and the farther's banner with it, under the nearer's lines; elsewhere like banners are drawn together over
/// all the heads, so that a crowd's heads take few draw calls.
class ElementHeadCharacterNode::Layer : public Node {
public:
    Layer() { scheduleUpdate(); }

    // Sets a flag only, so many heads that move in one frame cost one arrangement.
    void rearrange() { unarranged_ = true; }

private:
    struct Placed {
        ElementHeadCharacterNode* tag;
        Rect box;
    };

    void update(float) override {
        if (!std::exchange(unarranged_, false)) return;
        std::vector<Placed> heads;
        for (Node* child : getChildren()) {
            auto* tag = dynamic_cast<ElementHeadCharacterNode*>(child);
            const std::optional<Rect> box = tag ? tag->linesBox() : std::nullopt;
            // A head that shows nothing takes no part in the comparison. It keeps its order, but
            // its banner's order is still worked out again.
            if (box)
                heads.push_back({tag, *box});
            else if (tag)
                tag->arranged(tag->getZOrder(), false);
        }
        // Sorted by left edge, so the inner loop below can stop at the first head that starts
        // beyond this one's right edge; no later one can meet it.
        std::ranges::sort(heads, {}, [](const Placed& head) { return head.box.x; });
        // Whether each meets a nearer head.
        std::vector<bool> behind(heads.size());
        for (size_t i = 0; i < heads.size(); ++i) {
            for (size_t j = i + 1; j < heads.size() && heads[j].box.x < heads[i].box.right(); ++j) {
                // Marks the farther of the two. A head stays marked if it is behind one neighbour,
                // even when it is in front of another.
                if (heads[i].box.intersects(heads[j].box)) behind[nearer(*heads[i].tag, *heads[j].tag) ? j : i] = true;
            }
        }
        for (size_t i = 0; i < heads.size(); ++i) heads[i].tag->arranged(orderOf(*heads[i].tag), behind[i]);
    }

    // The head in front wins over any depth. Otherwise the smaller depth is nearer, as it stands
    // lower on the map.
    static bool nearer(const ElementHeadCharacterNode& one, const ElementHeadCharacterNode& other) {
        if (one.inFront_ != other.inFront_) return one.inFront_;
        return one.depth_ < other.depth_;
    }

    /// Two apart, so that a banner drawn with its head fits between it and the next.
    static int orderOf(const ElementHeadCharacterNode& tag);

    bool unarranged_ = true;
};

std::unique_ptr<Node> ElementHeadCharacterNode::createLayer() {
    return Node::make<Layer>();
}

namespace {

constexpr int NAME_SIZE = 17, SMALL_SIZE = 15;
constexpr float LIFE_HEIGHT = 7, NEIGONG_HEIGHT = 4, LINE_GAP = 1;
constexpr Size MARK_SIZE{44, 56};
/// Banners are made for panels, and their rim is only glow.
constexpr float BANNER_SCALE = 0.65f, BANNER_CORE = 0.7f;

TextStyle lineStyle(int fontSize, Color color) {
    return {.fontSize = fontSize, .color = color, .outline = 1};
}
// Masks a title's id to its low 16 bits, which puts the shared banners at orders 1 to 65536. Two
// titles whose ids agree in those bits share an order.
constexpr int64_t BANNER_ORDERS = 0xffff;
/// Above every banner's: the head in front, then its own banner.
constexpr int FRONT_ORDER = BANNER_ORDERS + 2;
/// The heads' orders lie below the banners': the higher up the map, the lower.
constexpr float DEEPEST = 1 << 20;

struct TagRules : Singleton<TagRules> {
    ElementHeadCharacterNode::PlayerShowStrategy player;
};

}  // namespace

void ElementHeadCharacterNode::setPlayerShowStrategyHandler(PlayerShowStrategy rule) {
    TagRules::getInstance().player = std::move(rule);
}

void ElementHeadCharacterNode::applyPlayerShowStrategy(const ElementData& data) {
    callHook(TagRules::getInstance().player, *this, data);
}

void ElementHeadCharacterNode::showName(const std::string& name, Color color, float widest) {
    showLine(nameLabel, name, color, NAME_SIZE, widest);
}

// Must use the same size and outline as `showName`, or the glyphs prepared would not be the ones
// drawn.
void ElementHeadCharacterNode::prepareNameAhead(std::string_view name) {
    Label::prepareAhead(name, lineStyle(NAME_SIZE, {}));
}

void ElementHeadCharacterNode::showFamily(const std::string& name, Color color, float widest) {
    showLine(familyName, name, color, SMALL_SIZE, widest);
}

void ElementHeadCharacterNode::showTitle(int64_t titleId) {
    // Repeating the title in force does nothing, so its banner is not built again.
    if (std::exchange(titleId_, titleId) == titleId) return;
    showBanner(AnimationManager::showTitleEffect(titleId));
    const auto title = banner_ ? std::nullopt : gameconfig::titleVO().find(titleId);
    // The call with an empty text removes an old title line and also runs `stack`, which gives a
    // new banner's room its place.
    if (!title) return showLine(title_, "", {}, NAME_SIZE);
    showLine(title_, "「" + title->name() + "」", Color::parse(title->color()).value_or(ui::color::def), NAME_SIZE);
}

// The head must already have a parent, since the banner is added there. Without one no banner is
// made, and `showTitle` falls back to the title's name.
void ElementHeadCharacterNode::showBanner(std::unique_ptr<AnimationView> banner) {
    ui::removeSelf(banner_);
    ui::removeSelf(bannerRoom_);
    if (!banner || !getParent()) return;
    const Rect box = banner->boxOf(banner->fileName(), AnimationManager::DIR_DOWN);
    banner->setScale(BANNER_SCALE);
    // Brings the middle of the picture onto the middle of the room: a box centred at (10, 40)
    // gives an offset of (-6.5, -26).
    bannerOffset_ = -box.center() * BANNER_SCALE;
    // Reserves less than is drawn, so that the glow may overlap the neighbouring lines: a picture
    // 100 high is drawn 65 high and takes 45.5 of the stack.
    bannerRoom_ = add<Node>(box.size() * (BANNER_SCALE * BANNER_CORE));
    banner_ = getParent()->addChild(std::move(banner), bannerOrder());
}

int ElementHeadCharacterNode::Layer::orderOf(const ElementHeadCharacterNode& tag) {
    if (tag.inFront_) return FRONT_ORDER;
    // The results are even and below 0: depth 0 gives -2097154 and depth 100 gives -2097354, so
    // the lower head is drawn later. The added 1 keeps the largest result at -2, whose banner at
    // -1 is still below the shared ones.
    return -2 * static_cast<int>(std::clamp(std::round(tag.depth_), -DEEPEST, DEEPEST) + DEEPEST + 1);
}

/// Like banners are drawn together, over the heads' lines; the banner of a head behind another with its head; the
/// banner of the head in front over them all.
int ElementHeadCharacterNode::bannerOrder() const {
    if (inFront_) return FRONT_ORDER + 1;
    // A head at -2097154 that is behind another has its banner at -2097153. Otherwise title 12 has
    // its banner at 13, whichever head wears it.
    return behindAnother_ ? getZOrder() + 1 : 1 + static_cast<int>(titleId_ & BANNER_ORDERS);
}

void ElementHeadCharacterNode::arranged(int order, bool behindAnother) {
    // Must come before `bannerOrder`, which reads the head's order back.
    setZOrder(order);
    behindAnother_ = behindAnother;
    if (banner_) banner_->setZOrder(bannerOrder());
}

void ElementHeadCharacterNode::standInFront() {
    inFront_ = true;
    arranged(FRONT_ORDER, false);
    // The other heads have to be compared again, as those that meet this one are now behind it.
    if (auto* layer = dynamic_cast<Layer*>(getParent())) layer->rearrange();
}

void ElementHeadCharacterNode::placeBanner() {
    if (!banner_) return;
    banner_->setVisible(isVisible() && !titleHidden_);
    // `bannerRoom_` is made and removed together with `banner_`, so the check above covers both.
    banner_->setPosition(getPosition() + bannerRoom_->getPosition() + bannerOffset_);
}

void ElementHeadCharacterNode::hover(Vec2 position, bool visible, float depth) {
    // Compared before the new values are stored. A head that stays as it was does not make the
    // layer arrange again.
    const bool moved = position != getPosition() || visible != isVisible() || depth != depth_;
    setPosition(position);
    setVisible(visible);
    depth_ = depth;
    placeBanner();
    if (auto* layer = moved ? dynamic_cast<Layer*>(getParent()) : nullptr) layer->rearrange();
}

void ElementHeadCharacterNode::remove() {
    // Removing the head alone would leave its banner standing in the layer.
    ui::removeSelf(banner_);
    removeFromParent();
}

void ElementHeadCharacterNode::showMark(const std::string& effect) {
    if (std::exchange(markEffect_, effect) == effect) return;
    if (mark_) mark_->removeFromParent();
    if (!effect.empty()) {
        mark_ = add<Node>(MARK_SIZE);
        mark_->setAnchorPoint(anchor::CENTER);
        AnimationManager::showEffect(effect, *mark_, {.position = MARK_SIZE.center()});
    }
    stack();
}

void ElementHeadCharacterNode::showLife(int64_t hp, int64_t maxHp, Color color) {
    if (!life_) life_ = add<LifeBar>(LIFE_HEIGHT);
    life_->show(hp, maxHp, color);
    stack();
}

void ElementHeadCharacterNode::showNeigong(int64_t neigong, int64_t maxNeigong) {
    // No bar is made until there is a maximum above 0. A bar that exists stays, and is drawn empty
    // if the maximum falls to 0.
    if (!neigong_ && maxNeigong <= 0) return;
    if (!neigong_) neigong_ = add<LifeBar>(NEIGONG_HEIGHT);
    neigong_->show(neigong, maxNeigong, ui::color::yellow);
    stack();
}

void ElementHeadCharacterNode::setTitleHidden(bool hidden) {
    titleHidden_ = hidden;
    stack();
}

void ElementHeadCharacterNode::setLifeVisible(bool visible) {
    lifeVisible_ = visible;
    stack();
}

void ElementHeadCharacterNode::showLine(Handle<Label>& line, const std::string& text, Color color, int fontSize,
                                        float widest) {
    if (text.empty()) {
        if (line) line->removeFromParent();
    } else if (!line) {
        line = add<Label>(text, lineStyle(fontSize, color));
    } else {
        if (line->getString() != text) line->setString(text);
        // The font size counts only when a line is created, so a line must be shown with the same
        // size every time.
        if (line->getStyle().color != color) line->setTextColor(color);
    }
    if (!text.empty()) line->setScale(widest > 0 && line->getWidth() > widest ? widest / line->getWidth() : 1.f);
    stack();
}

// The banner's room is a child and counts, but the banner itself is not. The boxes are converted
// to the parent's space so that the layer can compare heads with one another.
std::optional<Rect> ElementHeadCharacterNode::linesBox() const {
    if (!isVisible()) return std::nullopt;
    std::optional<Rect> box;
    for (const Node* line : getChildren()) {
        if (!line->isVisible() || line->getContentSize().empty()) continue;
        const Rect lineBox = getTransform().bounds(line->getBoundingBox());
        box = box ? box->united(lineBox) : lineBox;
    }
    return box;
}

void ElementHeadCharacterNode::stack() {
    // The order of this table is the order on the screen, lowest first.
    const std::pair<Node*, bool> lines[] = {{neigong_.get(), lifeVisible_},
                                            {life_.get(), lifeVisible_},
                                            {nameLabel.get(), true},
                                            {familyName.get(), true},
                                            {title_.get(), !titleHidden_},
                                            {bannerRoom_.get(), !titleHidden_},
                                            {mark_.get(), true}};
    float y = 0;
    for (const auto& [line, visible] : lines) {
        if (!line) continue;
        line->setVisible(visible);
        // A hidden line takes no room, so those above it move down. With both bars shown, the
        // lower is centred at 2, the life bar at 8.5, and the name starts at 13.
        if (!visible) continue;
        line->setPosition(0, y + line->getHeight() / 2);
        y += line->getHeight() + LINE_GAP;
    }
    placeBanner();
    if (auto* layer = dynamic_cast<Layer*>(getParent())) layer->rearrange();
}
