#pragma once

#include "ui/windows/BasePanel.h"

/// The jade stone: the current and the next level side by side, the essence gathered, the ingots of the step, and
/// the one-key advance that pays diamonds for the missing essence on the days that offer it at a discount.
class GodStonePanel : public BasePanel {
public:
    GodStonePanel() : BasePanel({.style = 2}) {}

protected:
    void build() override;

private:
    void updateData();
    void updateAttrNodeData(const char* column, int64_t level, int64_t typeId, bool greyed);
    void updateProgressData(int64_t essence, int64_t need);
    void buy();
    bool isDiscountDay() const;

    /// The essence and the level last drawn.
    using Snapshot = std::pair<std::optional<int64_t>, int64_t>;
    static Snapshot snapshot();
    void onUpgradeChanged();

    int64_t maxLevel_ = 0;
    Snapshot shown_;
};
