#pragma once

#include <vector>

#include "features/events/thunder/RizAvoJiangShiModel.h"
#include "ui/windows/BaseLayer.h"

class ClaimList;
struct ClaimRow;

/// A tab of rewards that are earned and claimed, redrawn from the event record and after each claim.
class RizAvoClaimTab : public BaseLayer {
protected:
    explicit RizAvoClaimTab(ThunderListType type) : type_(type) {}
    void build() override;
    /// The act's rows, with their states.
    virtual std::vector<ClaimRow> rows() const = 0;

    ThunderListType type_;

private:
    void redraw();
    Handle<ClaimList> list_;
};

/// Rewards for the days logged in during the event.
class LoginRewardView : public RizAvoClaimTab {
public:
    LoginRewardView() : RizAvoClaimTab(THUNDER_LIST_LOGIN) {}

protected:
    std::vector<ClaimRow> rows() const override;
};

/// Rewards for the diamonds spent today.
class LeiJiXiaoFeiView : public RizAvoClaimTab {
public:
    LeiJiXiaoFeiView() : RizAvoClaimTab(THUNDER_LIST_CONSUME) {}

protected:
    std::vector<ClaimRow> rows() const override;
};

/// Rewards for wearing pieces of the act's equipment set.
class RizAvoSjcjView : public RizAvoClaimTab {
public:
    RizAvoSjcjView() : RizAvoClaimTab(THUNDER_LIST_COLLECT) {}

protected:
    std::vector<ClaimRow> rows() const override;
};

/// The flash sale: four goods a line, those on sale first.
class RizAvoFlashSaleView : public BaseLayer {
protected:
    void build() override;

private:
    void redraw();
    Handle<Node> grid_;
};

/// The daily boss: its drops, its figure and the way into its instance.
class RizAvoBossView : public BaseLayer {
protected:
    void build() override;
};
