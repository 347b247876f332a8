/*
 * Gives views their layout, named elements, touches and closing. `beforeBuild` applies the
 * layout's size and fixed elements; afterwards the setters find an element by name, or create it
 * at its layout position, and change it. The layout is loaded on first use and kept for the life
 * of the view. Touches reach subclasses through virtual methods that the handlers call.
 */
#include "ui/windows/BaseLayer.h"

#include "base/ClassName.h"
#include "base/Failure.h"
#include "runtime/state/GameGlobal.h"
#include "ui/Toolkit.h"
#include "ui/layout/LayoutStore.h"
#include "ui/windows/PanelReadsAhead.h"

BaseLayer::BaseLayer(LayerOptions options) : Listening(options.size), layoutName_(std::move(options.layout)) {
    if (options.touches != Touches::None) setTouches(options.touches, options.swallow);
}

const LayoutUtil& BaseLayer::layout() {
    // Without a given name the layout is that of the object's dynamic class. Inside a constructor
    // this is still the class being constructed, so a first call from there would fix a base's
    // name for good.
    if (!layout_) layout_.emplace(layoutName_.empty() ? classNameOf(typeid(*this)) : layoutName_);
    return *layout_;
}

void BaseLayer::beforeBuild() {
    const LayoutUtil& own = layout();
    // Only a layout that was asked for by name is reported as missing; a class may do without one.
    // Building goes on either way.
    if (!own.exists() && !layoutName_.empty()) {
        Failures::report(Failure::Kind::MissingPosition, "there is no layout " + layoutName_);
    }
    if (!own.getSize().empty()) setContentSize(own.getSize());
    own.addFixedElements(*this);
}

Node* BaseLayer::findElement(std::string_view name) {
    // Its own elements come before those of the same name in its pages and cells.
    if (Node* child = getChildByName(name)) return child;
    // The layer itself is ruled out, so a view that bears the wanted name is not returned as its
    // own element.
    return findNode([&](Node& node) { return &node != this && node.getName() == name; });
}

void BaseLayer::throwNoElement(std::string_view name) const {
    throw std::out_of_range(classNameOf(typeid(*this)) + " has no such element: " + std::string(name));
}

Label& BaseLayer::setText(std::string_view name, std::string text, std::optional<Color> color) {
    Label& label = placeOnce(name, [] { return ui::newLabel(); });
    label.setString(std::move(text));
    // Without a colour the label keeps the one it has, which on a reused label may come from an
    // earlier call.
    if (color) label.setTextColor(*color);
    return label;
}

HtmlLabel& BaseLayer::setHtml(std::string_view name, Markup markup) {
    HtmlLabel& label = placeOnce(name, [] { return ui::newHtmlLabel(); });
    label.setString(std::move(markup));
    return label;
}

Sprite& BaseLayer::setPicture(std::string_view name, std::string_view picture) {
    // A width in the layout makes a nine-slice, otherwise a plain sprite. This is settled when the
    // element is made; later calls change just the picture.
    Sprite& sprite =
        placeOnce(name, [&] { return layout().at(name).width ? ui::new9Spr(picture) : ui::newSpr(picture); });
    if (sprite.getPicture() != picture) sprite.setPicture(picture);
    return sprite;
}

void BaseLayer::setShown(std::initializer_list<std::string_view> names, bool shown) {
    // `get` throws at the first name that is not found, by which time the names before it have
    // already been changed.
    for (const auto name : names) get(name).setVisible(shown);
}

void BaseLayer::close() {
    // A close event without a listener would leave nobody to act on it, so the view is then
    // dismissed directly.
    if (closeEvent_ && Dispatcher::hasListener(*closeEvent_)) {
        closePanel(*closeEvent_);
    } else {
        ui::dismiss(*this);
    }
}

void BaseLayer::addCCloseSelfFunc() {
    if (gameGlobal().isDesktop) listen<EventType::WINDOWS_PRESS_KEY_C>([this] { ui::dismiss(*this); });
}

void BaseLayer::setTouches(Touches touches, bool swallow, std::function<bool(Vec2 point)> letsThrough) {
    takesEveryTouch_ = swallow && touches == Touches::Everywhere;
    // The handlers call virtual methods when a touch comes, so a subclass's overrides are used
    // even though the constructor set this up. The wheel is claimed under the same condition as
    // `takesEveryTouch_`: swallowing and listening everywhere.
    setTouchHandler({.began = [this](const Touch& touch) { return onTouchBegan(touch); },
                     .moved = [this](const Touch& touch) { onTouchMoved(touch); },
                     .ended = [this](const Touch& touch) { onTouchEnded(touch); },
                     .wheel = [modal = swallow && touches == Touches::Everywhere](float) { return modal; },
                     .swallow = swallow,
                     .anywhere = touches == Touches::Everywhere,
                     .letsThrough = std::move(letsThrough)});
    setTouchEnabled(touches != Touches::None);
}

namespace ui {

std::unique_ptr<BaseLayer> newView(std::string layout) {
    return Node::make<BaseLayer>(LayerOptions{.layout = std::move(layout)});
}

}  // namespace ui

// Makes the labels of a layout on a loose node, without creating the view. The given texts come
// after the layout's own, so for a shared name the given one takes its place.
std::unique_ptr<Node> ui::newLayoutTextsAside(const std::string& view,
                                              const std::vector<std::pair<std::string, std::string>>& texts) {
    const LayoutUtil layout(view);
    auto parts = Node::create();
    for (const auto& element : LayoutStore::getInstance().view(view)->elements) {
        if (element.placement.text) layout.addChildAuto(*parts, ui::newLabel(*element.placement.text), element.name);
    }
    for (const auto& [name, text] : texts) layout.addChildAuto(*parts, ui::newLabel(text), name);
    return parts;
}
