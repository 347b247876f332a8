#pragma once

#include "proto/family.pb.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/BasePanel.h"

/// The applications tab of the guild panel, for the leader and deputy: refuse or approve each applicant, refuse them
/// all, and choose between review and automatic joining.
class FamilyApplyListView : public BaseLayer {
public:
    FamilyApplyListView() : BaseLayer({.layout = "FamilyApplyListView"}) {}

private:
    void build() override;
    void redraw();
    void refuseAll();
};

/// The applications with boxes to tick, which approves or refuses the ticked ones together.
class FamilyApplyView : public BasePanel {
public:
    FamilyApplyView() : BasePanel({.style = 2}) {}

private:
    void build() override;
    void redraw();
    void approveTicked();
    void refuseTicked();
};

/// The lowest level and combat power with which a role may apply.
class FamilyApplySettingView : public BasePanel {
public:
    FamilyApplySettingView() : BasePanel({.style = 2}) {}

private:
    void build() override;
    void confirm();
};

/// Refuses an applicant, and notes the refusal for the model, which removes the applicant once the server confirms.
void refuseFamilyApplicant(int64_t roleId);
