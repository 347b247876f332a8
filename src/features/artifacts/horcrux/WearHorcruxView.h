#pragma once

#include <optional>

#include "features/artifacts/horcrux/HorcruxModel.h"
#include "ui/windows/BaseLayer.h"

/// The wear page: the eight holes with what they hold, the opening of the lowest closed hole, and the reset of
/// chosen artifacts to level 1. It keeps no game state.
class WearHorcruxView : public BaseLayer {
public:
    static constexpr int64_t HELP_TEXT = 28;
    /// The shop row whose price, times a hole's item count, is the diamond alternative.
    static constexpr int64_t UNSEAL_STONE_OFFER = 1002013;

    WearHorcruxView() : BaseLayer({.layout = "HorcruxView.wear"}) {}

    /// A tap on hole frame n.
    void clickHole(int hole);
    void clickOpen();
    void clickReset();

protected:
    void build() override;
    void onExit() override;

private:
    void refresh();
    void showHole(int hole, const std::map<int, SoulArtifactRecord>& worn);
    void confirmOpening(int hole);
    void showGuide();

    std::map<int, SoulArtifactRecord> worn_;
    std::optional<int> lowestClosed_;
    bool shownWearGuide_ = false;
};
