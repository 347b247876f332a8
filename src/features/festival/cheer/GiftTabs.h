#pragma once

#include "features/festival/cheer/CheerTab.h"

namespace moxproto {
class p_jieri2_kv;
}
class RewardPreview;

/// Double gold: what was received, what waits against the cap, and one button that receives it.
class DoubleGoldView : public CheerTab {
public:
    using CheerTab::CheerTab;

protected:
    void build() override;

private:
    void updateView();
};

/// A gift for each of four login days, in a grid of two by two; the chosen day's gift and its receive button.
class LoginGiftView : public CheerTab {
public:
    using CheerTab::CheerTab;
    static constexpr int DAYS = 4;

protected:
    void build() override;

private:
    void updateView();
    void itemClickedHandler(int day);
    void fillDay(Node& box, int day);
    const moxproto::p_jieri2_kv* entryOf(int day) const;

    int selected_ = 0;
    Handle<RewardPreview> rewards_;
};
