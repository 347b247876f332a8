/*
 * Places nodes from one view's layout: a name is looked up as a `Placement`, which is then applied
 * to the node against its parent's content size. Positions and placing go through `at`, the one
 * spot where the held view is swapped for this run's own copy, so that a missing name can be
 * entered. When editing is allowed, `autoPos` also tracks each placed node with the view that the
 * editor may change.
 */
#include "ui/layout/LayoutUtil.h"

#include "base/Failure.h"
#include "ui/basics/Nodes.h"
#include "ui/layout/LayoutEditor.h"
#include "ui/layout/LayoutStore.h"
#include "ui/text/Labels.h"

namespace {

/// The view to place from. Where the editor may move what is placed, each view placed is this run's own copy from the
/// start.
std::shared_ptr<const ViewLayout> viewToPlace(const std::string& viewName) {
    LayoutStore& store = LayoutStore::getInstance();
    // Must come before `view`, so that what is held is already the run's own copy.
    if (LayoutEditor::isAllowed()) store.editable(viewName);
    return store.view(viewName);
}

}  // namespace

LayoutUtil::LayoutUtil(const std::string& viewName) : view_(viewToPlace(viewName)) {}

bool LayoutUtil::exists() const {
    return view_->inFile;
}

bool LayoutUtil::has(std::string_view name) const {
    return view_->find(name) != nullptr;
}

Size LayoutUtil::getSize() const {
    return view_->size;
}

std::vector<std::string> LayoutUtil::getPictures() const {
    std::vector<std::string> pictures;
    for (const ViewLayout::Element& element : view_->elements) {
        if (!element.placement.picture.empty()) pictures.push_back(element.placement.picture);
    }
    return pictures;
}

const Placement& LayoutUtil::at(std::string_view name) const {
    if (name.empty()) throw std::invalid_argument("autoPos name参数不为空");
    if (const auto* element = view_->find(name)) return element->placement;
    // The held view may be shared and is const, so the missing name goes into the run's own copy,
    // which this object holds from here on.
    ViewLayout& own = LayoutStore::getInstance().editable(view_->viewName);
    view_ = LayoutStore::getInstance().view(own.viewName);
    // Another user of the same view may have entered the name since this one took its view, so the
    // copy is searched before anything is reported.
    if (const auto* element = own.find(name)) return element->placement;
    Failures::report(Failure::Kind::MissingPosition, own.viewName + " has no position for " + std::string(name));
    // The reference points into the element list, so adding another element can leave it dangling.
    return own.elements.emplace_back(ViewLayout::Element{.name = std::string(name), .moved = true}).placement;
}

Vec2 LayoutUtil::getPosition(std::string_view name, Size parent) const {
    const Placement& placement = at(name);
    return {placement.x.within(parent.width), placement.y.within(parent.height)};
}

void LayoutUtil::autoPos(Node& node, std::string_view name, const Node& parent) const {
    node.setName(std::string(name));
    // A copy: a list that gets its size makes cells, which may add to this layout.
    const Placement placement = at(name);
    placement.applyTo(node, parent.getContentSize());
    if (LayoutEditor::isAllowed()) {
        LayoutStore::getInstance().track(
            {node, &LayoutStore::getInstance().editable(view_->viewName), std::string(name)});
    }
}

Node& LayoutUtil::addChildAuto(Node& parent, std::unique_ptr<Node> child, std::string_view name) const {
    // The old child goes first: once the new one is added under the same name, the removal could
    // hit it instead.
    parent.removeChildByName(name);
    // Built before placing, because a placement reads the node's anchor and its own size.
    child->ensureBuilt();
    autoPos(*child, name, parent);
    return parent.addChild(std::move(child));
}

void LayoutUtil::addFixedElements(Node& parent) const {
    for (const auto& [name, placement, moved] : view_->elements) {
        // Text wins over a picture, and even an empty text makes a label. An element with neither
        // is only a position for a node that code supplies.
        if (placement.text) {
            addChildAuto(parent, ui::newLabel(*placement.text), name);
        } else if (!placement.picture.empty()) {
            const auto& picture = placement.picture;
            addChildAuto(parent, placement.width ? ui::new9Spr(picture) : ui::newSpr(picture), name);
        }
    }
}
