#pragma once

#include <optional>

#include "runtime/Listening.h"
#include "runtime/screen/PanelManager.h"
#include "ui/basics/Nodes.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/Buttons.h"
#include "ui/layout/LayoutUtil.h"
#include "ui/model/BaseModel.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/MultiLabel.h"

/// Which touches a layer is offered.
enum class Touches { None, Inside, Everywhere };

struct LayerOptions {
    std::string layout;  ///< empty: the name of the class
    Size size;           ///< a size in the layout file wins
    Touches touches = Touches::None;
    bool swallow = true;
};

/// Base of every view. It takes its size, its fixed pictures and texts and all positions from its layout file, so
/// `build` only makes the widgets and says what they do.
class BaseLayer : public Listening<Node>, public PanelEntry {
public:
    explicit BaseLayer(LayerOptions options = {});

    /// Adds a widget where the layout says, in place of an earlier one of that name.
    template <class T>
    T& place(std::string_view name, std::unique_ptr<T> widget) {
        return place(*this, name, std::move(widget));
    }
    template <class T>
    T& place(Node& parent, std::string_view name, std::unique_ptr<T> widget) {
        return static_cast<T&>(layout().addChildAuto(parent, std::move(widget), name));
    }
    /// The element of that name, made by `create` if it is not there yet: what a recycled cell wants.
    template <class Create>
    auto& placeOnce(std::string_view name, Create create) {
        auto* found = dynamic_cast<decltype(create().get())>(getChildByName(name));
        return found ? *found : place(name, create());
    }

    /// An element that has been placed, at any depth; `get` throws when there is none of that type.
    template <class T = Node>
    T* find(std::string_view name) {
        return dynamic_cast<T*>(findElement(name));
    }
    template <class T = Node>
    T& get(std::string_view name) {
        T* found = find<T>(name);
        if (!found) throwNoElement(name);
        return *found;
    }

    // Each of these makes the element on first use and changes it from then on.
    Label& setText(std::string_view name, std::string text, std::optional<Color> color = {});
    HtmlLabel& setHtml(std::string_view name, Markup markup);
    Sprite& setPicture(std::string_view name, std::string_view picture);
    /// Shows or hides elements that have been placed.
    void setShown(std::initializer_list<std::string_view> names, bool shown);

    /// Calls `fn` now and whenever a field or model changes, or whenever a signal is emitted. See `ui::watch`.
    template <class Source, class Fn>
    void watch(Source& source, Fn fn) {
        auto* receiver = receiverOf(this, fn);
        ui::watch(receiver, source, std::move(fn));
    }

    /// Asks to be closed: by the close event if there is one, else by leaving the screen.
    void close();
    bool closeByBackKey() override {
        close();
        return true;
    }
    void setCloseEvent(EventType event) { closeEvent_ = event; }
    bool hasCloseEvent() const { return closeEvent_.has_value(); }
    /// Lets the desktop's C key remove this view.
    void addCCloseSelfFunc();

    /// `letsThrough`, for one that takes touches everywhere: the touches that it hears of and lets go on
    /// (`onTouchBegan` is still asked).
    void setTouches(Touches touches, bool swallow = true, std::function<bool(Vec2 point)> letsThrough = {});
    /// Whether it claims every touch of the screen, as a modal window does.
    bool takesEveryTouch() const { return takesEveryTouch_; }
    const LayoutUtil& layout();

protected:
    void beforeBuild() override;
    /// True claims the touch.
    virtual bool onTouchBegan(const Touch&) { return true; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}

private:
    Node* findElement(std::string_view name);
    [[noreturn]] void throwNoElement(std::string_view name) const;

    std::string layoutName_;
    std::optional<LayoutUtil> layout_;
    std::optional<EventType> closeEvent_;
    bool takesEveryTouch_ = false;
};

namespace ui {
/// A view without a class of its own, such as a card that is shown three times: `newView("ShopView.card")`.
std::unique_ptr<BaseLayer> newView(std::string layout);
}  // namespace ui
