#pragma once

#include <optional>

#include "features/artifacts/horcrux/HorcruxModel.h"
#include "ui/windows/BasePanel.h"

class SpinSelector;

/// The five-element conversion: a worn artifact gets a new element that the server draws, for experience or for
/// diamonds, shown by a spin over the five element icons.
class WuHangZHView : public BasePanel {
public:
    static constexpr int ORDINARY = 1, ADVANCED = 2;
    static constexpr int64_t HUNDRED_MILLION = 100000000;

    WuHangZHView() : BasePanel({.style = 2, .size = {760, 540}}) {}

    /// A tap on hole n.
    void clickHole(int hole);
    void convert(int kind);

protected:
    void build() override;

private:
    void select(int hole);
    void showRight(const SoulArtifactRecord& record);
    void showElement(int element);
    void showHole(int hole);
    void spinTo(int element);

    std::map<int, SoulArtifactRecord> worn_;
    std::optional<SoulArtifactRecord> selected_;
    int hole_ = 0;
    SpinSelector* wheel_ = nullptr;
};
