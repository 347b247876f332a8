#pragma once

#include <optional>

#include "features/marriage/children/ChildrenMainView.h"
#include "proto/children.pb.h"
#include "ui/windows/BasePanel.h"

class TableView;

/// The children panel's equipment tab: the child with its six worn pieces, and the child equipment of the bag to
/// put on or to raise.
class ChildrenEquipView : public ChildrenFigureTab {
public:
    ChildrenEquipView() : ChildrenFigureTab("ChildrenEquipView") {}

    void updateView(const ChildRecord* child) override;

protected:
    void build() override;

private:
    void showGrid();
};

/// Raises a piece of child equipment in the bag a level with energy of its kind, and at its top level a grade with
/// forging stones. The open request's `id` and `data` name the goods id and bag of the piece to start on.
class ChildrenEquipUpgradeView : public BasePanel {
public:
    explicit ChildrenEquipUpgradeView(const OpenCloseRequest& request);

    /// After a level-up of the piece now at goods id `id` in bag `bagId`.
    void fleshUiAfterZhuLin(int64_t id, int64_t bagId);
    /// After a grade-up.
    void fleshUiAfterFengLin(int64_t id, int64_t bagId);
    /// After a piece was broken down.
    void fleshViewAfterDestory();

protected:
    void build() override;

private:
    void buildList();
    void selectRow(int index);
    void reselect(int64_t id, int64_t bagId);
    void drawRight();
    void drawCost();
    void upgrade();

    GoodsList rows_;
    int selected_ = 1;
    GoodsPtr item_;
    bool rebuilt_ = true;
    /// The energy list as last announced while the panel is open.
    std::optional<std::vector<moxproto::p_children_equip_exp>> energy_;
    TableView* list_ = nullptr;
};

/// Breaks one piece of child equipment at a time down into energy of its kind.
class ChildrenEquipFenJieView : public BasePanel {
public:
    ChildrenEquipFenJieView() : BasePanel({.style = 2}) {}

    void fleshUiAfterFenJie();

protected:
    void build() override;

private:
    void updateEquipView();
    void showSelected();
};
