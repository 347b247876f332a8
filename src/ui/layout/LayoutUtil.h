#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

struct Placement;
struct ViewLayout;

/// Places nodes by name from one view's layout. A `BaseLayer` has its own and says just `place`.
class LayoutUtil {
public:
    explicit LayoutUtil(const std::string& viewName);

    /// Whether a layout file has this view.
    bool exists() const;
    bool has(std::string_view name) const;
    /// The view's own size, empty when the file gives none.
    Size getSize() const;
    /// The pictures that its elements name, in the order of its file: what a page draws once built, for a panel's
    /// rules to name ahead (`PanelRules::picturesAhead`).
    std::vector<std::string> getPictures() const;
    /// A name that the layout lacks is reported, and entered at (0, 0) so that the editor can move it.
    const Placement& at(std::string_view name) const;
    Vec2 getPosition(std::string_view name, Size parent = {}) const;

    /// Names a child of `parent`, or one about to be, and gives it its position, anchor, size and looks.
    void autoPos(Node& node, std::string_view name, const Node& parent) const;
    /// Adds the child in place of an earlier one of that name.
    Node& addChildAuto(Node& parent, std::unique_ptr<Node> child, std::string_view name) const;
    /// Adds the pictures and texts that the layout spells out.
    void addFixedElements(Node& parent) const;

private:
    /// The store's shared view, held while this is, or this run's own copy once something must change in it.
    mutable std::shared_ptr<const ViewLayout> view_;
};
