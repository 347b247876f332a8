#pragma once

#include "ui/windows/BasePanel.h"

class CheckBox;
class EditBox;

/// The conditions of a new room of a team boss: least combat power, starting when full, a numeric password.
class TeamBossCreateView : public BasePanel {
public:
    explicit TeamBossCreateView(int64_t fbId);

protected:
    void build() override;

private:
    void onConfirmHandler();

    int64_t fb_id_;
    CheckBox* powerCheck_ = nullptr;
    CheckBox* autoStart_ = nullptr;
    CheckBox* passwordCheck_ = nullptr;
    EditBox* power_ = nullptr;
    EditBox* password_ = nullptr;
};

/// The password asked when a protected room is joined.
class TeamBossInputView : public BasePanel {
public:
    TeamBossInputView(int64_t fbId, int64_t teamId);

protected:
    void build() override;

private:
    void onConfirmHandler();

    int64_t fb_id_;
    int64_t team_id_;
    EditBox* password_ = nullptr;
};
