#pragma once

#include "features/festival/cheer/CheerTab.h"
#include "runtime/time/Deadline.h"

namespace moxproto {
class p_jieri2_daily_gift;
class p_jieri2_daily_gift_day;
}  // namespace moxproto
template <class Item>
class ListView;

/// One discounted gift a day: bought, then received. A strip of days, the chosen day's gift, prices and time left.
class DailyPurchaseView : public CheerTab {
public:
    using CheerTab::CheerTab;
    enum State { NOT_ON_SALE = 0, TO_BUY = 1, BOUGHT = 2, RECEIVED = 3 };

    /// The day that opens: the first that can be bought or received, or whose sale still runs; else day 1.
    static int initialDay(const moxproto::p_jieri2_daily_gift& info, int64_t now);

protected:
    void build() override;

private:
    void updateView();
    void selectDay(int day);
    void showTimeLeft(int64_t left, int state);

    int selected_ = 0;
    Handle<ListView<moxproto::p_jieri2_daily_gift_day>> days_;
    Deadline countdown_;
    Deadline dayEnd_;
};

/// A reward for each single recharge of a tier, so many times.
class SingleRefillView : public CheerTab {
public:
    using CheerTab::CheerTab;

protected:
    void build() override;

private:
    void updateView();
};

/// A recharge score with six step rewards and a blind box for every hundred points of a single recharge.
class RareTreasuresView : public CheerTab {
public:
    using CheerTab::CheerTab;
    static constexpr int STEPS = 6;

protected:
    void build() override;

private:
    void updateView();
};
