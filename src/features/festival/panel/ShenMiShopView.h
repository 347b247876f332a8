#pragma once

#include "runtime/time/Deadline.h"
#include "ui/windows/BaseLayer.h"

class TableView;

/// The festival's mystery shop: goods at a discount with their stock and limits, a count-down to the next free change
/// of the assortment, a paid change, and the festival's time left.
class ShenMiShopView : public BaseLayer {
public:
    /// What a paid change of the assortment costs, in diamonds.
    static constexpr int64_t CHANGE_PRICE = 50;
    /// The atlas of the change button's caption, which only this page loads.
    static constexpr const char* CHANGE_ATLAS = "allPlist/integrateServer.plist";
    /// The atlas of the goods' sold-out and bought captions, drawn on the grid that the shop's answer fills. Too large
    /// to be decoded at every offer of the festival panel: its picture is named ahead only where a tap opens this page.
    static constexpr const char* CAPTIONS_ATLAS = "allPlist/daySpecial.plist";

    ShenMiShopView() : BaseLayer({.layout = "ShenMiShopView"}) {}

protected:
    void build() override;

private:
    void refreshActTime();
    void updateShopDataHandler(const std::vector<struct ShenmiShopEntry>& entries);
    void updateShopTimeHandler(int64_t seconds);

    Deadline actTime_;
    Deadline refreshTime_;
    Handle<TableView> grid_;
};
