#pragma once

#include "features/welfare/WelfareEvents.h"
#include "ui/windows/BaseLayer.h"

class DigitLabel;
class RewardPreview;
class TableCell;
class TableView;
class UIButton;

/// The check-in tab of the welfare hall: the days of the cycle in a grid, the rewards of the chosen day and the
/// sign-in of today.
class Check_inView : public BaseLayer {
public:
    static constexpr int DAYS_A_ROW = 7;

    Check_inView();

    /// The day that the page shows and signs in the state: the next to sign, else the last signed.
    static int chosenDay(const SignInState& state);
    /// What the page shows first of the state that the server last reported, for the hall's rules
    /// (`WelfareHallPages::Pictures`): its count's digits, the icons of the days in its grid's first rows and down to
    /// the chosen day's, and those of that day's rewards.
    static std::vector<std::string> picturesAhead();

protected:
    void build() override;

private:
    void fillDay(TableCell& cell, int day) const;
    void selectDay(int day);
    /// Shows the state, unless it is the one that the page shows.
    void updateView(const SignInState& state);

    /// Without its pictures the tab stays blank.
    bool hasAtlas_ = false;
    SignInState state_;
    /// Whether `state_` is on the page yet.
    bool stated_ = false;
    int selected_ = 0;
    int shownRow_ = 0;
    Handle<TableView> grid_;
    Handle<RewardPreview> preview_;
    Handle<UIButton> sign_;
    Handle<DigitLabel> count_;
};
