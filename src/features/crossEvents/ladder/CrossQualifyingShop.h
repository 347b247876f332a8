#pragma once

#include <optional>
#include <vector>

#include "ui/windows/BasePanel.h"

class TableCell;
class TableView;

/// "段 位 商 城": the goods of the own dan's shop, three to a row.
class crossQualifyingShop : public BasePanel {
public:
    explicit crossQualifyingShop(const OpenCloseRequest& request);

    void changeTab(int index);

protected:
    void build() override;

private:
    struct Goods {
        int64_t id = 0;
        int64_t count = 0;
    };

    void fillCard(TableCell& cell, int index) const;

    int64_t shopId_ = 0;
    int defaultTab_;
    std::optional<int> tab_;
    std::vector<Goods> goods_;
    Handle<TableView> list_;
};
