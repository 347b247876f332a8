#pragma once

#include "runtime/time/Deadline.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/BasePanel.h"

/// The guild map: what is done there, and the way in.
class FamilyMapView : public BasePanel {
public:
    explicit FamilyMapView(const OpenCloseRequest& request = {});

private:
    void build() override;
    void onCloseClickedHandler() override;
};

/// "物资运送": what an escort is, what it costs and pays, and its start.
class FamilyYunSongTaskView : public BasePanel {
public:
    explicit FamilyYunSongTaskView(const OpenCloseRequest& request = {});
    /// Greys the start while no escort is left today, or the guild or the role is not far enough.
    void fleshView();

private:
    void build() override;
    void onCloseClickedHandler() override;
};

/// The hand-in at the delivery point, with the rewards of the hour.
class FamilyYunSongTaskFinsihView : public BasePanel {
public:
    explicit FamilyYunSongTaskFinsihView(const OpenCloseRequest& request = {});
    /// Whether the server time lies within the day's escort event, whose rewards are double.
    static bool inEventWindow();

private:
    void build() override;
    void onCloseClickedHandler() override;
};

/// The side panel of a running escort: its count-down, where it goes, the escorts left and the cart, which the role
/// follows.
class FamilyMapYunSongTaskInfoView : public BaseLayer {
public:
    FamilyMapYunSongTaskInfoView();
    /// Draws the cart's line again from the model.
    void fleshMyCarPos();
    /// Shows or hides the whole panel; hidden, it takes no touch and holds no room.
    void setPanelVisible(bool visible);
    bool isPanelVisible() const { return isVisible(); }
    /// "剩余时间：" and the minutes and seconds, as the first drawing or as each second writes them.
    static std::string firstTimeText(int64_t secondsLeft);
    static std::string tickTimeText(int64_t secondsLeft);

private:
    void build() override;
    void tick();
    void followCart();
    /// Holds the room where it stands, as the side panels of a map do, for as long as it lives.
    void holdRoom();

    int64_t endTime_ = 0;
    double followed_ = 0;
    int64_t lastRefreshTime_ = 0;
    int64_t lastTick_ = 0;
    Deadline left_;
};
