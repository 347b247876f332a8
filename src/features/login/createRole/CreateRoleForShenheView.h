#pragma once

#include "features/login/createRole/RoleCreationView.h"

/// The plainer role creation screen of review servers: one of two heroes, and a name.
class CreateRoleForShenheView : public RoleCreationView {
public:
    CreateRoleForShenheView() : RoleCreationView("CreateRoleForShenheView", "#createRoleShenhe/") {}

protected:
    void build() override;
    void showName(const std::string& name) override { get<EditBox>("nameBox").setString(name); }
    int sexOfRandomNames() const override { return sex_; }

private:
    void onSelectRole(int sex);
    void showSelection();
};
