/*
 * Lays an overlay over a view in which its tracked elements can be picked, dragged or nudged.
 * pick() puts the chosen element into current_, which drag(), nudge() and update() work on;
 * store() then carries the node's new position into the placement held by the layout store.
 * Nothing reaches a file until saveAndClose(), which saves the views that have a moved element.
 * update() redraws the marks each time and removes the overlay once the view is gone.
 */
#include "ui/layout/LayoutEditor.h"

#include <set>

#include "base/Containers.h"
#include "base/Text.h"
#include "engine/Stage.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"

namespace {

constexpr char NAME[] = "layoutEditor";
constexpr int EDITOR_Z = 1000;
constexpr float HANDLE_SIDE = 80;
constexpr float MAX_GRIP = 100;
constexpr Color CROSSHAIR{255, 0, 255};
constexpr Color DOT{124, 252, 0};

struct Arrow {
    Key key;
    Vec2 step;
    float rotation;
};
// Serves both the keyboard and the handle's buttons; the rotation turns a picture that points up.
constexpr Arrow ARROWS[] = {
    {Key::Up, {0, 1}, 0}, {Key::Down, {0, -1}, 180}, {Key::Left, {-1, 0}, -90}, {Key::Right, {1, 0}, 90}};

/// A large element is gripped by its lower left corner only, so that it does not cover those on it.
bool isGripped(const Node& node, Vec2 world) {
    const Rect grip{0, 0, std::min(node.getWidth(), MAX_GRIP), std::min(node.getHeight(), MAX_GRIP)};
    return node.isShown() && grip.contains(node.convertToNodeSpace(world));
}

Vec2 worldPositionOf(const Node& node) {
    return node.getParent()->convertToWorldSpace(node.getPosition());
}

}  // namespace

LayoutEditor::LayoutEditor(Node& view) : view_(view) {
    setName(NAME);
}

bool LayoutEditor::isAllowed() {
    return gameGlobal().isDebug && gameGlobal().isDesktop && !dataGlobal().isQqGameworld();
}

LayoutEditor* LayoutEditor::current() {
    return dynamic_cast<LayoutEditor*>(LayerManager::alertLayer().getChildByName(NAME));
}

void LayoutEditor::setEditEnable(Node& view, bool enabled) {
    // The old editor goes first, so there is one at most. Closing it this way writes no file, but
    // moves already stored keep their mark and go out with a later save of their view.
    ui::removeSelf(current());
    if (enabled && isAllowed()) LayerManager::alertLayer().addChild(make<LayoutEditor>(view), EDITOR_Z);
}

void LayoutEditor::build() {
    marks_ = &addChild(DrawNode::create());
    coordinates_ = &addChild(ui::newStrokeLabel("(0,0)", 18, ui::color::red), 1);
    coordinates_->setPosition(30, 30);
    addHandle();
    setTouchHandler({.began = [this](const Touch& touch) { return pick(touch.location); },
                     .moved = [this](const Touch& touch) { drag(touch); },
                     .ended = [this](const Touch&) { store(); },
                     .anywhere = true});
    Stage::getInstance().addKeyListener(*this, [this](const KeyEvent& event) {
        const auto* arrow = findIf(ARROWS, [&](const Arrow& known) { return known.key == event.key; });
        if (arrow) nudge(arrow->step);
        return arrow != nullptr;
    });
    scheduleUpdate();
}

void LayoutEditor::addHandle() {
    auto& handle = ui::addChild(*this, ui::newLayer(ui::color::color4, {HANDLE_SIDE, HANDLE_SIDE}),
                                {VisibleRect::width() - 50, 150}, anchor::BOTTOM_RIGHT);
    ui::addCentered(handle,
                    ui::newLabel("按住可以拖动", {.fontSize = 18, .color = ui::color::red, .width = HANDLE_SIDE}));
    ui::addChild(handle, ui::newYellow1Button("保存退出", [this] { saveAndClose(); }), {40, -100});
    for (const Arrow& arrow : ARROWS) {
        auto button = ui::newCustomButton("#common/up2.png", [this, step = arrow.step] { nudge(step); });
        ui::addChild(handle, std::move(button), handle.getCenter() + arrow.step * (HANDLE_SIDE / 2), anchor::BOTTOM)
            .setRotation(arrow.rotation);
    }
    handle.setTouchHandler({.moved = [this, &handle](const Touch& touch) {
        // Without a selection drag() and store() return early, so moving the handle leaves the
        // element picked last where it is.
        current_ = {};
        handle.setPosition(handle.getPosition() + touch.delta());
    }});
}

std::vector<LayoutStore::Tracked> LayoutEditor::elements() const {
    auto placed = LayoutStore::getInstance().tracked();
    // tracked() has just dropped the entries whose node is gone, so the node can be used here; the
    // view itself must be tested before it is dereferenced.
    std::erase_if(placed, [this](const auto& element) {
        return !view_ || !element.node->isShown() || !element.node->isWithin(*view_);
    });
    return placed;
}

bool LayoutEditor::pick(Vec2 world) {
    auto hits = elements();
    std::erase_if(hits, [world](const auto& element) { return !isGripped(*element.node, world); });
    const LayoutStore::Tracked* best = nullptr;
    for (const auto& hit : hits) {
        // An element that contains another hit gives way to it: where a panel and a button on it
        // are both gripped, the button wins. Among the rest the highest z-order wins, and on a tie
        // the one tracked later.
        const bool holdsAnother =
            findIf(hits, [&](const auto& other) { return &other != &hit && other.node->isWithin(*hit.node); });
        if (!holdsAnother && (!best || hit.node->getZOrder() >= best->node->getZOrder())) best = &hit;
    }
    // A touch that hits nothing keeps the earlier selection, so the arrow keys still move it.
    if (best) current_ = *best;
    return best != nullptr;
}

void LayoutEditor::drag(const Touch& touch) {
    if (!current_.node) return;
    const Node& parent = *current_.node->getParent();
    // Both points are converted into the parent's space and subtracted, so the element keeps up
    // with the pointer under a scaled parent: at scale 2, 10 units on screen move it by 5.
    const Vec2 to = current_.node->getPosition() + parent.convertToNodeSpace(touch.location) -
                    parent.convertToNodeSpace(touch.previous);
    current_.node->setPosition(std::floor(to.x + 0.5f), std::floor(to.y + 0.5f));
}

void LayoutEditor::nudge(Vec2 step) {
    if (!current_.node) return;
    current_.node->setPosition(current_.node->getPosition() + step);
    store();
}

void LayoutEditor::store() {
    auto* element = current_.node ? current_.view->find(current_.name) : nullptr;
    if (!element) return;
    const Node& node = *current_.node;
    Placement& placement = element->placement;
    // Adds the difference between where the node stands and where the placement puts it, instead
    // of overwriting: a node at 212 whose placement gives 200 adds 12 to the points. Any other
    // part of the coordinate stays as written.
    placement.x.points += node.getPositionX() - placement.x.within(node.getParent()->getWidth());
    placement.y.points += node.getPositionY() - placement.y.within(node.getParent()->getHeight());
    element->moved = true;
}

void LayoutEditor::saveAndClose() {
    auto& store = LayoutStore::getInstance();
    std::set<std::string> changedViews;
    for (const auto& placed : store.tracked()) {
        // Looks at all tracked elements, not just those of view_, so moves left from an earlier
        // editor are saved too. The set names each view once.
        if (findIf(placed.view->elements, [](const auto& element) { return element.moved; }))
            changedViews.insert(placed.view->viewName);
    }
    // save() throws when a file cannot be written; the editor then stays open, as its removal
    // comes after.
    for (const auto& viewName : changedViews) store.save(viewName);
    removeFromParent();
}

void LayoutEditor::update(float) {
    if (!view_) return removeFromParent();
    marks_->clear();
    if (current_.node) {
        // The crosshair is drawn at the world position, while the text gives the position within
        // the parent, which is what the placement describes.
        const Vec2 point = worldPositionOf(*current_.node);
        marks_->drawLine({0, point.y}, {VisibleRect::width(), point.y}, CROSSHAIR, 3);
        marks_->drawLine({point.x, 0}, {point.x, VisibleRect::height()}, CROSSHAIR, 3);
        const Vec2 position = current_.node->getPosition();
        coordinates_->setString("(" + text::number(position.x) + "," + text::number(position.y) + ")");
        coordinates_->setPosition(point + Vec2(30, 30));
    }
    for (const auto& element : elements()) marks_->drawDot(worldPositionOf(*element.node), 5, DOT);
}
