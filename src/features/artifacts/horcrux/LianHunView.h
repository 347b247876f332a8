#pragma once

#include "game/items/GoodsModel.h"
#include "ui/windows/BasePanel.h"

/// The cultivation page: one owned artifact with its level, power, this and the next level's effect, the
/// experience toward the next level, the cost and the cultivations left, and the two cultivation requests.
class LianHunView : public BaseLayer {
public:
    static constexpr int64_t HELP_TEXT = 29;

    LianHunView() : BaseLayer({.layout = "HorcruxView.cultivate"}) {}

protected:
    void build() override;
    void onExit() override;

private:
    void show(int64_t typeId);
    void showCost();
    void showTimesLeft(int64_t times);

    int64_t typeId_ = 0;
    GoodsPtr material_;
    bool shownGuide_ = false;
};

/// The cultivation page as a panel of its own.
class LianHunPanel : public BasePanel {
public:
    LianHunPanel() : BasePanel({.style = 2, .size = {560, 500}}) {}

protected:
    void build() override;
};

/// "1.555W/8400W": the experience of a level against what it needs, in ten thousands from 10000 on.
std::string horcruxExpText(int64_t exp, int64_t needed);
