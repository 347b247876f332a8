#pragma once

#include <optional>

#include "features/instances/dungeon/DungeonModel.h"
#include "tables/svip_map.h"
#include "ui/windows/BaseLayer.h"

class CountDownLabel;
class TableView;

/// The first tab of the boss instance panel: the super-VIP boss maps, whose bosses drop at a multiplied rate. For the
/// chosen map it shows the boss, when it is born next, the entry conditions coloured against the role, and the drops;
/// the server decides the entry.
class HighExplosiveBossView : public BaseLayer {
public:
    HighExplosiveBossView();

    /// Reads ahead the figure of the boss that it selects first (`BossHallPage::readAhead`).
    static void readAhead();

protected:
    void build() override;

private:
    struct Condition {
        int64_t kind = 0;  ///< 0 for none: the super-VIP level alone
        int64_t amount = 0;
    };

    void select(int index);
    void showCondition(const gameconfig::svip_mapRow& row);
    void showBirth(int64_t bornTime);
    void colourVip(int superVipLevel);
    void colourHunts();
    void colourRecharge();
    const SuperVipBoss* selected() const;

    std::vector<SuperVipBoss> bosses_;
    int m_nIndex = 0;
    std::optional<gameconfig::svip_mapRow> row_;
    Condition condition_;
    TableView* list_ = nullptr;
    Vec2 secondHome_;
};
