#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/derived/Bosses.h"
#include "features/bosses/rareBoss/RareBossConditions.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BaseLayer.h"

class TableView;

/// The second tab of the all-bosses panel: the rare bosses by category, and the chosen one's figure, drop rate,
/// drops, entry condition and respawn count-down, with the button that takes the role to it.
class RareBossView2 : public BaseLayer {
public:
    RareBossView2();

    /// The figure's sheets and the icons of the drops of the boss that it chooses first, which it shows only once they
    /// are decoded (`BossHallPage::picturesAhead`).
    static std::vector<std::string> firstBossPictures();

protected:
    void build() override;

private:
    using Boss = gameconfig::chuangshiboss_monsterRow;

    void readRecharge();
    void updateMonsterTable();
    void updateContentView();
    void enter();
    const Boss* chosen() const;

    std::vector<gameconfig::chuangshiboss_typeRow> typelist_;
    int curIndex_ = 1;
    int lastIndex_ = 0;
    std::vector<Boss> monsterList_;
    int monsterIndex_ = 0;
    RareBossStanding standing_;
    Deadline refresh_;
    TableView* monsters_ = nullptr;
};
