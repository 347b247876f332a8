#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/widgets/sidePanel/FbBaseView.h"
#include "runtime/time/Deadline.h"
#include "tables/realmCopy.h"
#include "ui/windows/BasePanel.h"

/// The realm-token instance of the next realm level: its rules, entry condition and reward, and the way in.
class RealmCopyPanel : public BasePanel {
public:
    RealmCopyPanel() : BasePanel({.style = 2}) {}

    /// The realm level that the next instance awards: 8 without a token.
    static int64_t nextRealmLevel();
    /// Whether the worn token is the highest there is.
    static bool isTopToken();
    static std::optional<gameconfig::realmCopyRow> nextInstance();
    /// Whether the map is one of the realm-token instances.
    static bool isRealmMap(int64_t mapId);

protected:
    void build() override;
};

/// A monster of the instance and how many of it are killed.
struct MonsterCount {
    std::string monster_name;
    int64_t max_num = 0;
    int64_t cur_num = 0;
};

/// Inside the instance: the time left to kill the boss, a warning in its last seconds, and the monsters left.
class RealmCopyView : public FbBaseView {
public:
    /// Redraws the monster block: two a line, odd entries on the left.
    void updateCopyInfo(const std::vector<MonsterCount>& counts);

protected:
    void build() override;

private:
    void countTo(int64_t endTime);

    Deadline end_;
};
