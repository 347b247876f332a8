#pragma once

#include "features/login/createRole/RoleCreationView.h"

/// The screen on which a new player picks a sex and a name.
class CreateRoleView : public RoleCreationView {
public:
    CreateRoleView() : RoleCreationView("createRoleView", "#createRole/") {}

protected:
    void build() override;
    void onExit() override;
    void showName(const std::string& name) override;
    int sexOfRandomNames() const override { return SEX_MALE; }

private:
    void addSexToggle(int sex);
    void selectSex(int sex);
    void changeRoleSpr();
};
