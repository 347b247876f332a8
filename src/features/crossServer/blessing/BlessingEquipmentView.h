#pragma once

#include "features/crossServer/blessing/BlessingSelection.h"
#include "ui/windows/BasePanel.h"

class GoodsItem;
class TableCell;
class TableView;

/// "祈福装备": the pieces of the bag that the time traveller takes, the three slots of the offer, the piece it may
/// give, its chance and its price. It belongs to one time traveller and closes when that one leaves.
class BlessingEquipmentView : public BasePanel {
public:
    explicit BlessingEquipmentView(const OpenCloseRequest& request)
        : BasePanel({.style = 1}), m_nMonseterId(request.id.value_or(0)) {}

protected:
    void build() override;

private:
    void createTableView();
    void fillRow(TableCell& row, int index);
    void onPicked(const GoodsPtr& piece);
    void fillAtOneTouch();
    void bless();
    void reset();
    /// Puts the chosen pieces into the slots in order.
    void refillSlots();
    void updateSelUi();
    void markKinds();

    int64_t m_nMonseterId;
    BlessingSelection selection_;
    GoodsList bagPieces_;
};
