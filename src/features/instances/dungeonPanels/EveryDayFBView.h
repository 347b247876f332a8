#pragma once

#include "features/instances/dungeonPanels/DungeonPanel.h"

/// The daily advancement dungeons ("进阶副本"), which open on a server day of their own.
class EveryDayFBView : public DungeonPanel {
public:
    explicit EveryDayFBView(const OpenCloseRequest& request);

protected:
    void build() override;
    void showRow(const Instance& row) override;

    std::pair<std::string, bool> conditionOf(const Instance& row) const override;
    std::string dayRefusal(const Instance& row) const override;
    bool isSweepFree(const Instance& row) const override;
    Finger fingerOf(const Instance& row) const override;
};
