#pragma once

#include "features/welfare/rankingRace/RankingRaceEvents.h"
#include "ui/windows/BasePanel.h"

/// The ranking of a race as it was when the popup opened, with a menu on each player's name.
class CurRankView : public BasePanel {
public:
    explicit CurRankView(const OpenCloseRequest& request);

    /// The title of the value column of a race tab.
    static std::string valueTitle(int tab);

protected:
    void build() override;

private:
    CurRankOptions options_;
};
