#pragma once

#include <optional>
#include <vector>

#include "config/codes/ActivityDays.h"
#include "ui/windows/BaseLayer.h"

class RewardStrip;
class UIButton;
struct SevenDayUpdate;

/// A reward pack for each of the first seven login days: the days side by side, the rewards of the day shown, and
/// the claim of the day that is due.
class SevenDayLoginView : public BaseLayer {
public:
    /// `offersCelebration`: outside the server-opening celebration, a button leads to it.
    explicit SevenDayLoginView(bool offersCelebration);

    /// The day that the claim acts on: the first claimable, else the first not yet due, else the one before.
    static int pickCurrentDay(const std::vector<int>& states, int current);
    /// What the page shows first of the days that the client knows, for its panel's rules
    /// (`PanelRules::picturesAhead`): the backdrop of the day that it shows, and the icons of that day's rewards.
    static std::vector<std::string> picturesAhead();

protected:
    void build() override;

private:
    void updateView(const SevenDayUpdate& update);
    void claimed();
    void onClickCallBack(int day);
    void updateRewarteBtnState();
    int stateOf(int day) const;

    bool hasAtlas_ = false;
    bool offersCelebration_;
    int currentDay_ = 1;
    int shownDay_ = 1;
    std::optional<std::vector<int>> states_;
    Handle<RewardStrip> rewards_;
    Handle<UIButton> claim_;
};
