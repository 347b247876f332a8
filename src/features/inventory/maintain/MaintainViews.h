#pragma once

#include "game/items/GoodsModel.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

class EditBox;
class TableView;

/// Renaming the role: the new name, the time until renaming is allowed again, and the thanks once it is done.
class ChangeNameView : public BasePanel {
public:
    ChangeNameView() : BasePanel({.style = 5}) {}

    /// From when renaming is allowed again, in seconds since 1970.
    void showCoolDown(int64_t renameTime);
    void showDone();

private:
    void build() override;
    void onCloseClickedHandler() override;
    void checkInput(const std::string& text);
    void confirm();

    std::string pendingName_;
    Deadline coolDown_;
};

/// The damaged equipment of the bag and of the role, fixed when the panel opens; the chosen piece's durability and
/// repair cost.
class MaintainEquipView : public BasePanel {
public:
    MaintainEquipView() : BasePanel({.style = 2}) {}

private:
    void build() override;
    void select(const GoodsPtr& goods);
    void showSelected();
    void repairAll() const;

    GoodsList bagPart_;
    GoodsList wornPart_;
    GoodsList damaged_;
    GoodsPtr selected_;
    Handle<TableView> grid_;
};

/// Asks for the name of the player to trace, with the trace item of this id.
class ToFindPlayerView : public BasePanel {
public:
    explicit ToFindPlayerView(const OpenCloseRequest& request)
        : BasePanel({.style = 5}), goodsId_(request.id.value_or(0)) {}

private:
    void build() override;
    void confirm(const std::string& name);

    int64_t goodsId_;
};
