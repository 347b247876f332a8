#pragma once

#include <vector>

#include "tables/jieri_qiandao.h"
#include "ui/windows/BasePanel.h"

class TabBar;
class UIButton;

/// The national-day check-in: the seven days of the holiday with today and the days checked in, a tab for each
/// target of check-ins with its rewards, and the buttons to check in and to claim.
class NationalSigninView : public BasePanel {
public:
    static constexpr int DAYS = 7;

    NationalSigninView();

protected:
    void build() override;

private:
    void updateView();
    void changeTab(int tab);
    bool isClaimable(int tab) const;

    std::vector<gameconfig::jieri_qiandaoRow> targets_;
    std::vector<int64_t> claimable_;
    int selected_ = 1;
    Handle<TabBar> tabs_;
    Handle<UIButton> checkIn_, claim_;
};
