#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "base/Lifetime.h"
#include "engine/Action.h"
#include "engine/Touch.h"
#include "engine/Transform.h"

class Painter;
class Stage;

/// Points of a node's box, for setAnchorPoint.
namespace anchor {
inline constexpr Vec2 TOP_LEFT{0, 1}, TOP{0.5f, 1}, TOP_RIGHT{1, 1};
inline constexpr Vec2 LEFT{0, 0.5f}, CENTER{0.5f, 0.5f}, RIGHT{1, 0.5f};
inline constexpr Vec2 BOTTOM_LEFT{0, 0}, BOTTOM{0.5f, 0}, BOTTOM_RIGHT{1, 0};
}  // namespace anchor

/// An element of the scene graph: a box with children. y goes upwards. A node's position is where its anchor lies,
/// measured from the bottom-left corner of its parent's box. Plain nodes are anchored bottom-left; pictures and labels
/// at their centre.
///
/// A parent owns its children; anything else keeps a Handle. A removed node leaves at once (its subscriptions and
/// actions end, handles read null) and is freed at the end of the frame, so a callback may remove its own node.
class Node : public Owner {
public:
    static constexpr int NO_TAG = -1;

    explicit Node(Size size = {});
    ~Node() override;
    static std::unique_ptr<Node> create(Size size = {});
    /// Constructs a T and runs its build().
    template <class T, class... Args>
    static std::unique_ptr<T> make(Args&&... args) {
        auto node = std::make_unique<T>(std::forward<Args>(args)...);
        node->ensureBuilt();
        return node;
    }
    /// Runs build() unless it has run. make() and addChild() do this.
    void ensureBuilt();

    // --- The tree

    template <class T>
    T& addChild(std::unique_ptr<T> child) {
        return static_cast<T&>(adopt(std::move(child)));
    }
    template <class T>
    T& addChild(std::unique_ptr<T> child, int zOrder) {
        child->setZOrder(zOrder);
        return addChild(std::move(child));
    }
    template <class T = Node, class... Args>
    T& add(Args&&... args) {
        return addChild(std::make_unique<T>(std::forward<Args>(args)...));
    }
    void removeFromParent();
    void removeAllChildren();
    void removeChildByTag(int tag);
    void removeChildByName(std::string_view name);
    /// Takes the node out of its parent alive, to be added elsewhere. Null when it has no parent.
    [[nodiscard]] std::unique_ptr<Node> detach();
    bool isRemoved() const { return removed_; }
    /// In the stage's tree, visible or not.
    bool isOnScreen() const { return stage_ != nullptr; }

    Node* getParent() const { return parent_; }
    /// In drawing order. A copy, so the loop over it may add and remove.
    std::vector<Node*> getChildren() const;
    int getChildrenCount() const { return static_cast<int>(children_.size()); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    /// The first match among this node and all below it, parents before children.
    Node* findNode(const std::function<bool(Node&)>& matches);
    Node* findByName(std::string_view name);
    /// This node and all below it, parents before children.
    void forEachNode(const std::function<void(Node&)>& visit);
    /// Whether `ancestor` is this node or above it.
    bool isWithin(const Node& ancestor) const;
    /// Whether this node's own picture is drawn after that of `other`, so over it where they meet. False for two
    /// nodes of different trees.
    bool isDrawnOver(const Node& other) const;

    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    /// Siblings are drawn by z-order, then by arrival; those below 0 behind their parent's own picture.
    void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }
    /// The words that this node itself shows, if any.
    virtual std::string getText() const { return {}; }

    // --- Place and size

    void setPosition(Vec2 position) { setPlaceField(position_, position); }
    void setPosition(float x, float y) { setPlaceField(position_, {x, y}); }
    void setPositionX(float x) { setPlaceField(position_.x, x); }
    void setPositionY(float y) { setPlaceField(position_.y, y); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 point) { setPlaceField(anchor_, point); }
    void setAnchorPoint(float x, float y) { setPlaceField(anchor_, {x, y}); }
    Vec2 getAnchorPoint() const { return anchor_; }
    void setContentSize(Size size);
    void setContentSize(float width, float height) { setContentSize(Size{width, height}); }
    Size getContentSize() const { return size_; }
    float getWidth() const { return size_.width; }
    float getHeight() const { return size_.height; }
    /// The middle of the box, in the space of the node's children.
    Vec2 getCenter() const { return size_.center(); }
    void setScale(float scale) { setPlaceField(scale_, {scale, scale}); }
    void setScale(float x, float y) { setPlaceField(scale_, {x, y}); }
    void setScaleX(float x) { setPlaceField(scale_.x, x); }
    void setScaleY(float y) { setPlaceField(scale_.y, y); }
    float getScale() const { return scale_.x; }
    float getScaleX() const { return scale_.x; }
    float getScaleY() const { return scale_.y; }
    /// Clockwise.
    void setRotation(float degrees) { setPlaceField(rotation_, degrees); }
    float getRotation() const { return rotation_; }
    /// Turns the x axis alone, which looks like a coin spinning.
    void setSkew(float degrees) { setPlaceField(skew_, degrees); }
    float getSkew() const { return skew_; }
    /// Mirrors the node's own picture within its box. A negative scale mirrors the children too.
    void setFlippedX(bool flipped) { setLookField(flippedX_, flipped); }
    void setFlippedY(bool flipped) { setLookField(flippedY_, flipped); }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    Transform getTransform() const;  // to the parent's space
    /// Worked out again only when this node or one above it has moved since it was last asked for.
    const Transform& getWorldTransform() const;
    /// Changes whenever the world transform may have: a node that follows another's place on the screen compares it.
    unsigned getWorldStamp() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Rect getBoundingBox() const;  // in the parent's space
    Rect getWorldBox() const;

    // --- Look; all of it carries on to the children

    void setVisible(bool visible) { setLookField(visible_, visible); }
    bool isVisible() const { return visible_; }
    /// On screen, with this node and all above it visible.
    bool isShown() const;
    void setOpacity(int opacity);  // 0 to 255
    int getOpacity() const { return opacity_; }
    /// Multiplies what is drawn. The colour's alpha is not used.
    void setColor(Color color) { setLookField(color_, color); }
    Color getColor() const { return color_; }
    void setGrey(bool grey) { setLookField(grey_, grey); }
    bool isGrey() const { return grey_; }
    /// Adds its light to what lies behind, as glows do.
    void setAdditive(bool additive) { setLookField(additive_, additive); }

    // --- Time; all of it stands still while the node is not on screen

    void runAction(const Action& action, int tag = NO_TAG);
    void stopActionByTag(int tag);
    void stopAllActions();
    bool hasAction(int tag) const;
    int getNumberOfRunningActions() const;
    /// Shorthands for a delayed and a repeated call; they are actions, and stop as actions do.
    void runAfter(float seconds, std::function<void()> function, int tag = NO_TAG);
    void runEvery(float seconds, std::function<void()> function, int tag = NO_TAG);
    /// Calls update() every frame or, in the second form, the function in its place.
    void scheduleUpdate();
    void scheduleUpdate(std::function<void(float dt)> function);
    void unscheduleUpdate();

    /// Calls `subscribe` on each entering (now, if on screen) and ends what it returned on leaving.
    void whileOnScreen(std::function<Subscription()> subscribe);
    /// Holds the subscription past the node's removal, until it is freed at the end of the frame: for what the pieces
    /// of a removed node may still use in that frame, such as the atlases that their pictures come from (a count that
    /// is a member of the node runs until the node goes).
    void keepUntilFreed(Subscription subscription);
    /// For code outside the class: called after onEnter() (not for an entering that is past) and after onExit().
    void addEnterListener(std::function<void()> listener);
    void addExitListener(std::function<void()> listener);

    // --- Touch

    void setTouchHandler(TouchHandler handler);
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    /// It has a handler, and that is not switched off.
    bool isTouchEnabled() const { return touchEnabled_ && touchHandler_; }
    /// Whether a touch that it takes goes no further back.
    void setSwallowTouches(bool swallow);
    /// Whether a world point lies in the node's box.
    virtual bool hitTest(Vec2 world) const;
    /// Whether a clipping ancestor hides a world point.
    bool isClippedAt(Vec2 world) const;

protected:
    /// Runs once, after construction and before the node gets a parent: the place to add children.
    virtual void build() {}
    /// Just before build(), for a base class whose subclasses own build().
    virtual void beforeBuild() {}
    /// A parent enters before its children and leaves after them. Overrides need not call these.
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onResize() {}
    virtual void onChildResize() {}
    virtual void update(float /*dt*/) {}
    /// Draws the node's own picture, in its own space. It must not change the tree.
    virtual void draw(Painter&) {}
    /// Draws the node with its children. A clipping node wraps this.
    virtual void drawTree(Painter& painter);
    /// Whether this node hides what its children have at a point of its own space.
    virtual bool clipsAt(Vec2 /*local*/) const { return false; }
    /// Tells the frame loop that what the node shows has changed, so that the frame is drawn. Node's own setters and
    /// the tree's changes call it; a subclass calls it where its own state that draw() reads changes.
    void pictureChanged();
    /// Sets a field that draw() reads, and calls pictureChanged() if that is a change.
    template <class T>
    void setLookField(T& field, const T& value) {
        if (field == value) return;
        field = value;
        pictureChanged();
    }

private:
    friend class Painter;
    friend class Scheduler;
    friend class Stage;
    friend class TouchDispatcher;
    struct Activity;
    struct Extras;

    Node& adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> unlink();
    void enter(Stage& stage);
    void exit();
    void markRemoved();
    void sortChildren() const;
    Activity& activity();
    Extras& extras();
    /// One frame of actions and update. False when nothing is left to do.
    bool advance(float dt);
    /// Setters: a change of place also leaves the world transforms below out of date.
    template <class T>
    void setPlaceField(T& field, const T& value) {
        if (field == value) return;
        field = value;
        ++placeStamp_;
        pictureChanged();
    }

    Vec2 position_{0, 0};
    Vec2 anchor_{0, 0};
    Vec2 scale_{1, 1};
    Size size_;
    float rotation_ = 0;
    float skew_ = 0;
    Color color_{255, 255, 255};
    unsigned char opacity_ = 255;
    bool visible_ = true;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool grey_ = false;
    bool additive_ = false;
    bool touchEnabled_ = true;
    bool built_ = false;
    bool removed_ = false;
    bool leaving_ = false;
    mutable bool childrenSorted_ = true;
    int zOrder_ = 0;
    int tag_ = NO_TAG;
    int schedulerSlot_ = -1;
    unsigned arrival_ = 0;
    unsigned nextArrival_ = 0;
    /// Counts the changes of the node's own place and of its parent; the world transform is cached against it and
    /// against the parent's world stamp.
    unsigned placeStamp_ = 0;
    mutable unsigned worldStamp_ = 0;
    mutable unsigned worldPlace_ = ~0u;
    mutable unsigned worldParent_ = 0;
    mutable Transform world_;
    Node* parent_ = nullptr;
    Stage* stage_ = nullptr;
    mutable std::vector<std::unique_ptr<Node>> children_;
    std::unique_ptr<Activity> activity_;
    std::unique_ptr<Extras> extras_;
    std::shared_ptr<TouchHandler> touchHandler_;
    std::string name_;
};
