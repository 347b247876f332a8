/*
 * Ties an element's place, figure and head tag together, and puts off making the picture until it
 * is needed. appear lets the first redraw through; redraw calls the subclass's dress and
 * updateHead, then measures the figure to place the tag. Later changes of data go through redraw
 * again, while setInView just moves or hides the tag.
 */
#include "game/scene/elements/SceneElement.h"

#include "game/animation/Animations.h"
#include "game/animation/Effects.h"
#include "game/scene/Grid.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"

namespace {

constexpr Rect PLAIN_BODY{-30, -10, 60, 110};

}  // namespace

SceneElement::SceneElement(ElementsManager::Kind kind) : eletype(kind) {
    headCharacterNode = add<ElementHeadCharacterNode>();
    headCharacterNode->setZOrder(Z_FRONT);
}

Cell SceneElement::gridPosition() const {
    return pixelToGrid_22(getPosition());
}

void SceneElement::placeAt(Cell cell) {
    mdata.pos = cell;
    setPosition(gridToPixel_22(cell));
}

void SceneElement::face(int direction) {
    dir = wrapDirection(direction);
    if (figure_) figure_->setDirection(dir);
}

Animations& SceneElement::mc() {
    appear();
    // dress may have made no figure, so one of TYPE_OTHERS is made to have something to return.
    return figure_ ? *figure_ : figureOf(AnimationManager::TYPE_OTHERS);
}

Animations& SceneElement::figureOf(const std::string& typeName) {
    if (!figure_) {
        figure_ = &addChild(Animations::create(typeName), Z_FIGURE);
        // face may have been called before there was a figure to turn, so the stored direction is
        // applied now.
        figure_->setDirection(dir);
    }
    figure_->changeToOtherType(typeName);
    return *figure_;
}

Rect SceneElement::bodyBox() const {
    if (!figure_ || figure_->bodyBox().empty()) return PLAIN_BODY;
    const Rect box = figure_->bodyBox();
    return {box.origin() * figure_->getScale(), box.size() * figure_->getScale()};
}

std::optional<Rect> SceneElement::tagBox() const {
    const ElementHeadCharacterNode* head = headCharacterNode.get();
    if (!appeared_ || !head) return std::nullopt;
    const std::optional<Rect> lines = head->linesBox();
    if (!lines) return std::nullopt;
    // Lines in a map layer are in map coordinates: a line at y 350 over feet at y 250 gives 100.
    // As a child, the tag already measures from the feet.
    const Vec2 feet = head->getParent() == this ? Vec2() : getPosition();
    return Rect(lines->origin() - feet, lines->size());
}

void SceneElement::hideTitle(bool hidden) {
    if (headCharacterNode) headCharacterNode->setTitleHidden(hidden);
}

void SceneElement::handleEementEffect(bool released) {
    // The ring itself is the selected state, so locking twice or releasing twice does nothing.
    if (released != isSelected()) return;
    if (released) {
        ring_->removeFromParent();
    } else {
        ring_ = AnimationManager::showEffect(isRealMonster ? "targetred" : "targetgreen", *this);
    }
    if (appeared_ && headCharacterNode) updateHead();
}

void SceneElement::setInView(bool inView) {
    setLookField(inView_, inView);
    if (inView) appear();
    placeHead();
}

void SceneElement::appear() {
    if (!std::exchange(appeared_, true)) redraw();
}

void SceneElement::redraw() {
    // Data that comes before the element is first seen is just stored, and appear draws it later.
    if (!appeared_ || !headCharacterNode) return;
    dress();
    updateHead();
    // Measured after dress, which may have changed the figure and with it the height.
    headHeight_ = std::round(bodyBox().top());
    placeHead();
}

void SceneElement::placeHead() {
    ElementHeadCharacterNode* head = headCharacterNode.get();
    if (!head) return;
    const Vec2 feet = head->getParent() == this ? Vec2() : getPosition();
    head->hover(feet + Vec2(0, headHeight_),
                inView_ && !isHidden() && !(isDead && eletype != ElementsManager::TYPE_PLAYER), getPositionY());
}

void SceneElement::drawTree(Painter& painter) {
    if (inView_ && !hidden_) Node::drawTree(painter);
}
