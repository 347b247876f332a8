#pragma once

#include <optional>

#include "tables/levelNotice.h"
#include "ui/windows/BaseLayer.h"

/// The next level gift: its picture, its text and its effect, and the claim once the role has its level.
class LevelNoticePanel : public BaseLayer {
public:
    LevelNoticePanel() : BaseLayer({.touches = Touches::Inside}) {}

protected:
    void build() override;

private:
    void updateData(const std::optional<gameconfig::levelNoticeRow>& row);
    void claim();

    std::optional<gameconfig::levelNoticeRow> row_;
};
