#pragma once

#include "features/crossEvents/ContestViews.h"

/// The dragons' page in the hub: a dragon map to choose, its dragon, faction and drops, and the way in.
class CsShenlongLayer : public BaseLayer {
protected:
    void build() override;

private:
    void itemClickedHandler(int index);
    void updateView();
    void enter() const;

    int selectIndex_ = 1;
};

/// The side panel of a dragon map: the time left, the dragon alive or the next, and the map's drops.
class CsShenlongFbView : public FbBaseView {
public:
    CsShenlongFbView() : FbBaseView({.size = {266, 180}}) {}

protected:
    void build() override;

private:
    void showState();

    Deadline endTime_;
};

/// The seconds until the next dragon is born; it goes when one is left.
class CsShenlongCountDownView : public BaseLayer {
public:
    void setEndTime(int64_t endTime);

protected:
    void build() override;

private:
    Deadline countdown_;
};
