#pragma once

#include <optional>

#include "proto/family.pb.h"
#include "tables/familySkill.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BaseLayer.h"

/// The older guild skill page: the leader or the deputy activates a skill for the whole guild with its funds, and
/// members then raise it with ingots or diamonds. Its entries are the model's older skills, by skill type.
class FamilySkillView : public BaseLayer {
public:
    FamilySkillView() : BaseLayer({.layout = "FamilySkillView"}) {}

private:
    /// One cell of the list: a skill type of the table and the entry the model holds for it, if any.
    struct Cell {
        int64_t type = 0;
        std::optional<moxproto::p_family_skill> entry;
    };

    void build() override;
    void showList();
    void fillCell(TableCell& cell, const Cell& skill);
    void showSelected();
    void showFunds();
    void act();
    static std::vector<Cell> cells();

    /// Whether the member may activate: the leader or the deputy, as known when the page was built.
    bool mayActivate_ = false;
    int selected_ = 1;
    Handle<ListView<Cell>> list_;
};
