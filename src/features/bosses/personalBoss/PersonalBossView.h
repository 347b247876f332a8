#pragma once

#include <optional>

#include "features/bosses/personalBoss/PersonalBossModel.h"
#include "ui/windows/BaseLayer.h"

class TableView;

/// A boss panel's tab of the personal bosses: their entries used today, and for the chosen one its picture, figure,
/// best drops and entry conditions, with the buttons that buy an entry scroll and enter.
class PersonalBossView : public BaseLayer {
public:
    explicit PersonalBossView(bool needGuide = false);

    /// Reads ahead the figure of the boss whose details it shows first, and asks for the glyphs of the list's names
    /// and of the buttons (`BossHallPage::readAhead`).
    static void readAhead();

protected:
    void build() override;

private:
    void onCounts();
    void showDetails(int index);
    void showConditions(const PersonalBossModel::Row& row);
    void enter();

    bool needGuide_;
    int selIndex_ = 0;
    int64_t currMapId_ = 0;
    std::optional<PersonalBossModel::Row> currData_;
    bool enoughEnter_ = false;
    TableView* list_ = nullptr;
};
