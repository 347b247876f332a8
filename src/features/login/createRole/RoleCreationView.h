#pragma once

#include "config/codes/RoleConstants.h"
#include "ui/controls/EditBox.h"
#include "ui/windows/BaseLayer.h"

/// What the two role creation screens share: the name with its checks, the dice, and the ways on and back.
class RoleCreationView : public BaseLayer {
protected:
    /// Every role starts as a warrior.
    static constexpr int CATEGORY = 1;

    /// `pictures` is the folder of the screen's frames, such as "#createRole/".
    RoleCreationView(std::string layout, std::string pictures);

    /// Adds the dice and the create and back buttons, and listens for the server's names.
    void addCommonControls();
    EditBox& addNameBox(EditBoxOptions options);
    void onEnter() override;

    virtual void showName(const std::string& name) = 0;
    virtual int sexOfRandomNames() const = 0;
    static void playVoice(const std::string& key);

    int sex_;

private:
    void setRoleName(const std::string& name);
    void backToLogin();

    std::string pictures_;
    std::string roleName_ = "ok";
};
