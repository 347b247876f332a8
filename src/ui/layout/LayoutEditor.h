#pragma once

#include "engine/Label.h"
#include "engine/Shapes.h"
#include "ui/layout/LayoutStore.h"

/// A developer's overlay for moving a view's named elements with the mouse or the arrow keys and writing the result
/// back to the layout files. Ctrl+E turns it on for the top panel.
class LayoutEditor : public Node {
public:
    explicit LayoutEditor(Node& view);

    /// Only in a debug build on a desktop.
    static bool isAllowed();
    static LayoutEditor* current();
    static void setEditEnable(Node& view, bool enabled);

protected:
    void build() override;
    void update(float dt) override;

private:
    std::vector<LayoutStore::Tracked> elements() const;
    void addHandle();
    bool pick(Vec2 world);
    void drag(const Touch& touch);
    void nudge(Vec2 step);
    void store();
    void saveAndClose();

    Handle<Node> view_;
    LayoutStore::Tracked current_{};
    DrawNode* marks_ = nullptr;
    Label* coordinates_ = nullptr;
};
