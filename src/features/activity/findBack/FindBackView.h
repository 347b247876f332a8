#pragma once

#include <optional>
#include <vector>

#include "features/activity/findBack/FindBackModel.h"
#include "ui/windows/BaseLayer.h"

class AlertView;
class TabBar;

/// The retrieval page of the welfare hall: a tab for each weekday of the past week, that day's missed activities
/// with their rewards and remaining times, and the one-click retrieval of the whole day at each buy type.
class FindBackView : public BaseLayer {
public:
    FindBackView() : BaseLayer({.layout = "FindBackView"}) {}

    /// "周一" ... "周日" for 1 to 7.
    static std::string getTodayWeek(int day);
    /// The weekday of the server's clock, Monday 1 to Sunday 7.
    static int today();
    /// The day to show when none is kept: the nearest past day with something to retrieve, today last.
    static int chooseDay();
    /// What the page shows first of the list that the client holds, for the hall's rules
    /// (`WelfareHallPages::Pictures`): the icons of the rewards of the first rows of the day that it chooses.
    static std::vector<std::string> picturesAhead();

    void onClickCallBack(int day);

protected:
    void build() override;
    void onEnter() override;

private:
    void refresh();
    void updateSelTopSpr();
    void createContent(int day);
    void yiJianZhaoHui(RetrieveBuy buy);

    std::optional<int> selected_;
    bool dataArrived_ = false;
    std::vector<RetrieveEntry> curData_;
    TabBar* tabs_ = nullptr;
    Handle<AlertView> confirmBox_;
};
