#pragma once

#include <vector>

#include "game/widgets/hall/EventHall.h"
#include "ui/text/Labels.h"

/// The window "跨服团购": the running activities down the left, the page of the chosen one, and the vouchers held.
class CsGroupBuyPanel : public EventHall {
public:
    explicit CsGroupBuyPanel(const OpenCloseRequest&);

protected:
    void build() override;

private:
    void updateMenu();
    void showVouchers();

    /// The activities of the menu, by id, as it was last built.
    std::vector<int64_t> menu_;
    bool built_ = false;
    Handle<Label> vouchers_;
};
