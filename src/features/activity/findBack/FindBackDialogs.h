#pragma once

#include "features/activity/findBack/FindBackEvents.h"
#include "ui/windows/BasePanel.h"

class CostRow;
class UIButton;

/// The count popup of one missed activity: how many times to buy back, at which buy type.
class FindBackTipView : public BasePanel {
public:
    explicit FindBackTipView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void showCosts(int64_t count);

    FindBackTipOptions options_;
    std::optional<gameconfig::retrieveRow> row_;
    std::vector<CostRow*> costs_;
};

/// The purchase confirmation of one shop row with a count.
class FindBackBuyView : public BasePanel {
public:
    explicit FindBackBuyView(const OpenCloseRequest& request);

    /// `discount` per cent of `price` times the count, a part of a coin taken as a whole one.
    int64_t totalOf(int64_t count) const;

protected:
    void build() override;

private:
    GoodsBuyOptions options_;
};

/// A row layer for one retrievable activity, with its reward list and its own button.
class FindBackCellView : public BaseLayer {
public:
    enum ButtonState { Disabled = 0, Enabled = 1, Spent = 2 };

    explicit FindBackCellView(RetrieveEntry cfg) : BaseLayer({.layout = "FindBackCellView"}), cfg_(cfg) {}

    void setBtnImg(ButtonState state);

protected:
    void build() override;

private:
    RetrieveEntry cfg_;
    Handle<UIButton> button_;
};
