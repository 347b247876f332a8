#pragma once

#include "features/serverEvents/openRecycle/OpenRecycleModel.h"
#include "ui/windows/BaseLayer.h"

class TableView;

/// What the views of the recycle kinds share: the activity's dates, and the list that is rebuilt whenever the server
/// tells of the view's kind.
class RecycleKindView : public BaseLayer {
public:
    RecycleKindView(int kind, std::string layout) : BaseLayer({.layout = std::move(layout)}), kind_(kind) {}

    /// Rebuilds the list from the kind's entries.
    virtual void updateTable() = 0;

protected:
    void build() override;
    int kind() const { return kind_; }

private:
    int kind_;
};

/// The first drops of listed equipment, which the server buys back for diamonds while its copies last.
class EquipFirstDropView : public RecycleKindView {
public:
    EquipFirstDropView() : RecycleKindView(OpenRecycleModel::FIRST_DROP, "EquipFirstDropView") {}

    void updateTable() override;
    /// The entries in the order shown: claimable, unmet, claimed; stock left first; then by id.
    static std::vector<RecycleEntry> sorted(std::vector<RecycleEntry> entries);
};

/// The listed bosses, their first-kill rewards and who killed each first.
class BossFirstKillView : public RecycleKindView {
public:
    BossFirstKillView() : RecycleKindView(OpenRecycleModel::BOSS_FIRST_KILL, "BossFirstKillView") {}

    void updateTable() override;
    /// Claimable first, then those nobody has killed, then the killed ones; each by id.
    static std::vector<RecycleEntry> sorted(std::vector<RecycleEntry> entries);
};
