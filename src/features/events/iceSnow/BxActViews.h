#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "ui/windows/BaseLayer.h"

class ClaimList;
class GoodsItem;
class TableView;
class UIButton;

/// A page of the ice-and-snow panel, for one activity: its period and rules above what the kind shows.
class BxActView : public BaseLayer {
public:
    explicit BxActView(int64_t actId = 0) : actId_(actId) {}

protected:
    void showFrame(int64_t start, int64_t end, const std::string& depict);

    int64_t actId_;
};

/// Rewards for the days logged in during the event.
class BxActLoginRewardView : public BxActView {
public:
    using BxActView::BxActView;

protected:
    void build() override;

private:
    void redraw();
    Handle<ClaimList> list_;
};

/// Rewards for the days on which the daily amount was recharged.
class BxActPayRebateView : public BxActView {
public:
    using BxActView::BxActView;

protected:
    void build() override;

private:
    void redraw();
    Handle<ClaimList> list_;
};

/// Rewards for the treasure digs, two a line.
class BxActWabaoRebateView : public BxActView {
public:
    using BxActView::BxActView;

protected:
    void build() override;

private:
    void redraw();
    Handle<TableView> grid_;
};

/// The cross-server ranking of treasure digs: the first's figure, the rewards by place and the whole board.
class BxActCrossWabaoView : public BxActView {
public:
    using BxActView::BxActView;

protected:
    void build() override;

private:
    void redraw();
    void toggleRanking();
};

/// Recharge tiers, each with three rewards of which one is chosen.
class BxActLeichongView : public BxActView {
protected:
    void build() override;

private:
    void updateView();
    void pick(size_t tier, size_t item);

    /// The tier and the place of the item picked; one at a time in the whole list.
    std::optional<std::pair<size_t, size_t>> picked_;
    /// The same by the tier's amount and the item's id, which a new record, sorted anew, keeps.
    std::optional<std::pair<int64_t, int64_t>> pickedChoice_;
    Handle<Node> tiers_;
    Handle<UIButton> claim_;
    Handle<GoodsItem> shown_;
};
