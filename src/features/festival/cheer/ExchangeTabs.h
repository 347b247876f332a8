#pragma once

#include "features/festival/cheer/CheerTab.h"

/// Sets of event items turned into a reward, so many times or without limit.
class FireworksCelebrationView : public CheerTab {
public:
    using CheerTab::CheerTab;
    static constexpr int UNLIMITED = -1;

protected:
    void build() override;

private:
    void updateView();
};

/// Two deductions, items or gold, for one reward.
class ValueReplacementView : public CheerTab {
public:
    using CheerTab::CheerTab;

protected:
    void build() override;

private:
    void updateView();
};
