#pragma once

#include "features/instances/dungeonPanels/DungeonPanel.h"

/// The material dungeons ("材料副本"). Some open by server day and rebirth tier instead of an entry item, and the
/// star-soul dungeon counts challenges of its own, which can be bought and reset.
class CaiLiaoFBView : public DungeonPanel {
public:
    explicit CaiLiaoFBView(const OpenCloseRequest& request);

protected:
    void build() override;
    void showRow(const Instance& row) override;

    std::pair<std::string, bool> conditionOf(const Instance& row) const override;
    std::string gateRefusal(const Instance& row) const override;
    bool isSweepFree(const Instance& row) const override;
    bool claimsSweepAtOnce(const Instance& row) const override;
    void enter(const Instance& row) override;
    ItemList previewOf(const Instance& row) const override;
    Finger fingerOf(const Instance& row) const override;

private:
    void placeStarSoulControls();
    void updateXingHunFB();
    void updateXingHunFBMsg();
    void buyChallenge() const;
};
