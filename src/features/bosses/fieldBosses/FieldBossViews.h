#pragma once

#include <vector>

#include "features/bosses/bossFB/BossFBModel.h"
#include "ui/windows/BasePanel.h"

class TableView;
struct OpenCloseRequest;

/// The field bosses that are alive and that the role may fight now, the strongest first, with the chosen one's
/// figure, respawn time and drops; each row takes the role to its boss.
class AliveBossView : public BaseLayer {
public:
    explicit AliveBossView(bool showAllBoss = false);

protected:
    void build() override;

private:
    void refresh();
    void showDetail();
    void goTo(const FieldBossRecord& boss);

    bool showAllBoss_;
    std::vector<FieldBossRecord> shown_;
    int index_ = 1;
    int64_t lastSelectTypeId_ = 0;
    TableView* list_ = nullptr;
};

/// The boss levels of the field-boss maps, and for the chosen level its maps with the bosses left on each; a map's
/// button takes the role to the first floor of its group.
class BossInfoView : public BaseLayer {
public:
    explicit BossInfoView(int64_t offerbossid = 0);

protected:
    void build() override;

private:
    int defaultRow() const;
    void showMaps(int row);

    int64_t offerbossid_;
    int bossLevel_ = 0;
};

/// One boss's description and drops, with the buttons that teleport and walk to it.
class BossInfoSubView : public BasePanel {
public:
    explicit BossInfoSubView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    int64_t bossId_;
};
