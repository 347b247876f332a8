#pragma once

#include <optional>

#include "features/marriage/children/ChildrenModel.h"
#include "ui/windows/BasePanel.h"

class Animations;
class GoodsItem;
class TabHost;

/// A page of the children panel. It shows the child that the panel selected, and hears of every change of the
/// children list.
class ChildrenTab : public BaseLayer {
public:
    using BaseLayer::BaseLayer;

    /// The selected child, or none before any selection.
    virtual void updateView(const ChildRecord* child) { (void)child; }
    /// The child that changed, or none after a whole new list.
    virtual void updateChildrenInfo(const ChildRecord* changed) { (void)changed; }
};

/// A child's figure that turns, with its name, level and six worn items; a tap on an item opens its tip.
class ChildrenAnimationView : public BaseLayer {
public:
    ChildrenAnimationView() : BaseLayer({.layout = "ChildrenAnimationView"}) {}

    /// None changes nothing.
    void updateView(const ChildRecord* child);
    int direction() const { return direction_; }

protected:
    void build() override;

private:
    void turn(int step);

    std::optional<ChildRecord> childrenData_;
    int direction_ = 4;
    std::vector<GoodsPtr> slots_;
};

/// A page that shows the selected child's figure, and keeps it on that child as the list changes.
class ChildrenFigureTab : public ChildrenTab {
public:
    explicit ChildrenFigureTab(std::string layout = "ChildrenFigureTab") : ChildrenTab({.layout = std::move(layout)}) {}

    void updateView(const ChildRecord* child) override;
    void updateChildrenInfo(const ChildRecord* changed) override;

protected:
    void build() override;

private:
    int64_t shownId_ = 0;
};

/// Where the children are raised: the list of children on the left, and four pages about the selected one.
class ChildrenMainView : public BasePanel {
public:
    static constexpr int PROPERTY_TAB = 1, ZIZHI_TAB = 2, SKILL_TAB = 3, EQUIP_TAB = 4;

    explicit ChildrenMainView(const OpenCloseRequest& request);

protected:
    void build() override;
    void onExit() override;

private:
    void onChildrenInfo(const ChildRecord* changed);
    void drawList();
    void selectRow(int row);
    ChildrenTab* shownTab() const;

    int index_;
    int selectIndex_ = 0;
    std::optional<ChildRecord> selectData_;
    bool requested_ = false;
    bool listBuilt_ = false;
    TabHost* tabs_ = nullptr;
};
