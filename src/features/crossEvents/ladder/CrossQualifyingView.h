#pragma once

#include "ui/windows/BaseLayer.h"

class LadderDrawer;

/// The ranked ladder's main panel: the own dan, stars and season reward, the ways to the challenge and the shop, and
/// the rank and info drawers at its two edges.
class CrossQualifyingView : public BaseLayer {
public:
    CrossQualifyingView() : BaseLayer({.touches = Touches::Everywhere}) {}

    void removeInfoView();
    void removeRankView();

protected:
    void build() override;

private:
    void redraw();
    void openInfoView();
    void openRankView();

    Handle<LadderDrawer> infoView_;
    Handle<LadderDrawer> rankView_;
};

/// A drawer that slides in from an edge of the main panel and out again, on its button or a touch beside it.
class LadderDrawer : public BaseLayer {
public:
    LadderDrawer(CrossQualifyingView& owner, Size size, bool fromLeft);

    /// In when it is out, out when it is in; nothing while it slides.
    void moveAni();
    bool isShow() const { return isShow_; }

protected:
    void onTouchEnded(const Touch& touch) override;
    /// How far it slides.
    virtual float travel() const;
    virtual void slidIn() {}
    virtual void slidOut() = 0;

    CrossQualifyingView& owner_;

private:
    bool fromLeft_;
    bool isShow_ = false;
    bool isMove_ = false;
};

/// The own season and its fights, from the right edge.
class crossQualifyingInfoView : public LadderDrawer {
public:
    explicit crossQualifyingInfoView(CrossQualifyingView& owner);

protected:
    void build() override;
    float travel() const override;
    void slidIn() override;
    void slidOut() override { owner_.removeInfoView(); }
};

/// The all-server and own-server rankings, from the left edge.
class crossQualifyingRankView : public LadderDrawer {
public:
    explicit crossQualifyingRankView(CrossQualifyingView& owner);

    void updateRankView(int kind);

protected:
    void build() override;
    void slidOut() override { owner_.removeRankView(); }

private:
    int kind_ = 0;
};
