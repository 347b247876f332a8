#pragma once

#include "proto/family.pb.h"
#include "runtime/time/Deadline.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BaseLayer.h"

/// The guild panel's skill tab: the eight guild skills down the left, and on the right the chosen one with its
/// conditions, its cost in the member's own contribution and the button that raises it.
class FamilyNewSkillsView : public BaseLayer {
public:
    FamilyNewSkillsView() : BaseLayer({.layout = "FamilyNewSkillsView"}) {}

    /// The names of the skills, by skill type.
    static std::string nameOf(int64_t skillType);

private:
    void build() override;
    /// The list and the right side, once there are entries; a page built before them fills itself when they come.
    void makeList();
    /// The entries that the table knows, in the model's order.
    static std::vector<moxproto::p_family_skill> shownSkills();
    /// Keeps the preferred skill if it can rise, else picks the first that can, else keeps it.
    void reselect(int preferred);
    void fillCell(TableCell& cell, const moxproto::p_family_skill& skill);
    void showSelected();
    void startRecovery(const moxproto::p_family_skill& skill, int64_t cycle);
    void showRecovery();

    int selected_ = 1;
    int64_t recoveryEnd_ = 0;
    int64_t recoveryCycle_ = 0;
    Deadline recovery_;
    Handle<ListView<moxproto::p_family_skill>> list_;
};
