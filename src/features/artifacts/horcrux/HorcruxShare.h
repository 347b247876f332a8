#pragma once

#include "proto/hunqi.pb.h"
#include "runtime/events/EventArgs.h"
#include "ui/windows/BasePanel.h"

class HorcruxGrid;

/// Shares a soul artifact with another player, who gets a copy: the grid of what may be shared, whose item tips
/// offer "分 享".
class HorcruxShareView : public BasePanel {
public:
    explicit HorcruxShareView(const OpenCloseRequest& request);

    void updateShareView(const moxproto::m_hunqi_share_list_toc& reply);
    /// A share asked for by the item tip's button.
    void share(int64_t typeId);

protected:
    void build() override;

private:
    int64_t roleId_ = 0;
    int64_t chosen_ = 0;
    HorcruxGrid* grid_ = nullptr;
};

/// Tells of the month card's share bonus, beside the share grid.
class ShareHorcruxView : public BaseLayer {
public:
    ShareHorcruxView() : BaseLayer({.layout = "HorcruxShareView.noticePage"}) {}

protected:
    void build() override;
};

/// Tells the receiver which artifact another player shared.
class HorcruxShareTip : public BasePanel {
public:
    explicit HorcruxShareTip(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    moxproto::m_hunqi_copy_share_toc notice_;
};

/// Buys cultivations for ingots: the count and its price against the ingots held.
class BuyLieHunView : public BasePanel {
public:
    static constexpr int64_t MOST = 100;
    /// The `type` of the purchase request that buys refines.
    static constexpr int32_t BUY_REFINES = 2;

    BuyLieHunView() : BasePanel({.style = 2, .size = {460, 340}}) {}

protected:
    void build() override;

private:
    void showPrice();

    int64_t count_ = 1;
};
