#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/util/Rewards.h"
#include "proto/shield_act.pb.h"
#include "ui/text/Markup.h"
#include "ui/windows/BaseLayer.h"

class TabBar;
class TableView;
class UIButton;
class CountDownLabel;

/// One row of the login, consecutive or accumulated rewards.
struct ShieldRewardRow {
    int64_t key = 0;           ///< what the claim sends back: the day, the row's id or the threshold
    std::string titlePicture;  ///< shown in place of the title when it is given and exists
    Markup title;
    ItemList items;
    int64_t state = 0;
    int64_t threshold = 0;          ///< orders the rows of one state
    std::optional<int64_t> gold{};  ///< a sum of diamonds shown under the title with its icon
};

/// A page of the dragon-shield panel that lists rewards to claim, under the sub-event's period and rules. A claim is
/// sent at most once in half a second from one page.
class LongdunActRewardView : public BaseLayer {
protected:
    explicit LongdunActRewardView(int64_t kind) : kind_(kind) {}

    void showHeader();
    /// Sorts the rows claimable first, then not reached, then claimed.
    void showRows(std::vector<ShieldRewardRow> rows);
    virtual void claim(int64_t key) = 0;

    int64_t kind_;

private:
    std::optional<int64_t> requesttime_;  ///< when the last claim went out, in ms
};

/// Rewards for the days logged in.
class LongdunActLoginView : public LongdunActRewardView {
public:
    LongdunActLoginView() : LongdunActRewardView(2) {}

protected:
    void build() override;
    void claim(int64_t day) override;

private:
    void redraw();
};

/// Rewards for recharging at a tier on so many days, a tab for each tier.
class LongdunActLianPayView : public LongdunActRewardView {
public:
    LongdunActLianPayView() : LongdunActRewardView(3) {}

protected:
    void build() override;
    void claim(int64_t id) override;

private:
    void redraw();
    void showTier(int index);

    Handle<TabBar> tiers_;
    int tier_ = 1;
};

/// Rewards for the diamonds recharged during the sub-event.
class LongdunActAccPayView : public LongdunActRewardView {
public:
    LongdunActAccPayView() : LongdunActRewardView(6) {}

protected:
    void build() override;
    void claim(int64_t payGold) override;

private:
    void redraw();
};

/// Rewards by dragon-shield level: a strip of levels, the chosen one's items and its button, and the time left.
class LongdunActJingJiView : public BaseLayer {
protected:
    void build() override;

private:
    void redraw();
    void choose(size_t row);
    void act();

    std::vector<moxproto::p_shield_act_level> rows_;
    size_t chosen_ = 0;
    Handle<TableView> strip_;
    Handle<UIButton> button_;
    std::optional<int64_t> requesttime_;  ///< when the last claim went out, in ms
};

/// The discounted pack, bought whole.
class LongdunActShopBuyView : public BaseLayer {
protected:
    void build() override;

private:
    void redraw();

    Handle<UIButton> buy_;
};
