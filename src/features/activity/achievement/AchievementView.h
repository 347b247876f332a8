#pragma once

#include "ui/windows/BasePanel.h"

class TabBar;

/// "成就": the achievement points and two tabs, the hero achievements and the achievement medal.
class AchievementView : public BasePanel {
public:
    explicit AchievementView(const OpenCloseRequest& request);

    /// The guide fingers: towards the medal while one can be bought, then towards the close button.
    void showGuide();
    void setGuided() { isGuided_ = true; }

protected:
    void build() override;

private:
    void changeTab(int tab);
    void updateAllTipNum();
    void removeGuides();

    int openTab_;
    int currIndex_ = -1;
    bool isGuided_ = false;
};

/// The six categories down the left and the achievements of the chosen one, two a row.
class HeroAchiView : public BaseLayer {
public:
    HeroAchiView() : BaseLayer({.layout = "AchievementView.hero"}) {}

protected:
    void build() override;

private:
    void onInfoChanged(const std::vector<struct AchievementStatus>& records);
    void changeAciBtn(int64_t category, bool force = false);
    void showNumButtons();
    void nextRedSelect();

    int64_t curSelectClassfyID_ = 1;
    bool listShown_ = false;
};

/// The line of ten medals and the next one to buy with achievement points and ingots.
class MedalAchiView : public BaseLayer {
public:
    explicit MedalAchiView(AchievementView& panel) : BaseLayer({.layout = "AchievementView.medal"}), panel_(panel) {}

protected:
    void build() override;

private:
    void onMedals(const std::vector<int64_t>& medals);
    void updateView();
    void updateProcess();
    void showAttributes();
    void upgrade();

    AchievementView& panel_;
    std::optional<std::vector<int64_t>> medals_;
    int64_t currID_ = 0, nextID_ = 0;
    int64_t need_ = 0;
    bool isUpgrade_ = true, isScoreEnough_ = false, isSilverEnough_ = false;
};
