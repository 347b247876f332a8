#pragma once

#include "ui/windows/BasePanel.h"

/// The window from which a difficulty of the twelve temples is started, beside the day's ranking.
class ShenDianFBView : public BasePanel {
public:
    void setGuideObject() override;

protected:
    void build() override;

private:
    void addDifficulty(int difficulty);
    void addRankPlace(int rank);
};
