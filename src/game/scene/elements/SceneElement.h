#pragma once

#include <optional>

#include "engine/Node.h"
#include "game/scene/ElementKinds.h"
#include "game/scene/elements/ElementData.h"

class Animations;
class ElementHeadCharacterNode;

/// Anything that stands on the map, with its feet at the node's position. Hold it by Handle, or by kind and id.
class SceneElement : public Node {
public:
    /// Z-orders among an element's children: a marker or aura goes below the figure, a hit above.
    static constexpr int Z_GROUND = 1, Z_FIGURE = 2, Z_FRONT = 3;

    explicit SceneElement(ElementsManager::Kind kind);

    const ElementData& getData() const { return mdata; }
    Cell gridPosition() const;
    /// Puts it on a cell at once.
    virtual void placeAt(Cell cell);
    void face(int direction);

    /// The figure, which is made when first needed: most of a map's elements never come into view.
    Animations& mc();
    /// What the figure covers, in this node's space.
    virtual Rect bodyBox() const;
    /// What its head tag's lines cover, measured from its feet, in map pixels; none before it is first dressed or
    /// while the tag shows nothing.
    std::optional<Rect> tagBox() const;

    /// The player's display switches. A hidden element cannot be picked.
    void hide(bool hidden) { setLookField(hidden_, hidden); }
    bool isHidden() const { return hidden_ || !isVisible(); }
    void hideTitle(bool hidden);

    /// False when it becomes the locked target, true when it is released.
    void handleEementEffect(bool released);
    bool isSelected() const { return static_cast<bool>(ring_); }
    void setSelNum(int more) { m_nSelNum += more; }

    // For the scene view, every frame.
    virtual void advance(float /*dt*/) {}
    /// Also moves the head tag along.
    void setInView(bool inView);
    bool isInView() const { return inView_; }
    bool hasAppeared() const { return appeared_; }

    int64_t id = 0;
    ElementsManager::Kind eletype;
    ElementData mdata;
    int dir = 4;
    bool isDead = false;
    bool isRealMonster = false;  ///< can be fought
    bool isCollect = false;
    bool m_bIsBonFire = false, m_bIsTimeTraval = false;
    /// How often it has been marked as the target.
    int m_nSelNum = 0;
    Handle<Node> targeterEffect;
    /// On the map it lies in a layer above all figures.
    Handle<ElementHeadCharacterNode> headCharacterNode;

protected:
    /// Makes or renews the picture and the head tag from the element's data.
    virtual void dress() = 0;
    virtual void updateHead() {}
    /// Runs both again, if the element has been seen yet.
    void redraw();
    Animations& figureOf(const std::string& typeName);
    Animations* figure() const { return figure_; }
    /// Dresses it, unless that has been done.
    void appear();
    void drawTree(Painter& painter) override;

private:
    void placeHead();

    Animations* figure_ = nullptr;
    Handle<Node> ring_;
    float headHeight_ = 0;
    bool hidden_ = false;
    bool inView_ = true;
    bool appeared_ = false;
};

inline bool isValidElements(const Handle<SceneElement>& element) {
    return static_cast<bool>(element);
}
