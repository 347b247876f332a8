#pragma once

#include "game/widgets/ActivityEntryView.h"

/// What the entry windows of the treasure maps have in common.
class TreasureMapView : public ActivityEntryView {
protected:
    explicit TreasureMapView(int64_t mapId) : mapId_(mapId) {}

    /// The condition, the time, the rewards and the button that enters.
    void describe(const std::string& condition, bool isMet);
    /// Why the role may not enter now; empty when it may.
    virtual std::string refusal() const = 0;

    const int64_t mapId_;
};

/// For a super-VIP level. The request's `id` is the map.
class VipDaBaoFBView : public TreasureMapView {
public:
    explicit VipDaBaoFBView(const OpenCloseRequest& request);

protected:
    void build() override;
    std::string refusal() const override;
};

/// For the holders of a month card.
class YueKaFBView : public TreasureMapView {
public:
    YueKaFBView();

protected:
    void build() override;
    std::string refusal() const override;
};

/// For a rebirth grade and a scroll, which it offers to buy.
class ScrollMapView : public TreasureMapView {
protected:
    ScrollMapView(int64_t mapId, std::string lackTip) : TreasureMapView(mapId), lackTip_(std::move(lackTip)) {}

    void build() override;
    std::string refusal() const override;

private:
    std::string lackTip_;
};

class XuKongHaiYuFBView : public ScrollMapView {
public:
    XuKongHaiYuFBView();
};

class ZhuanShengFBView : public ScrollMapView {
public:
    ZhuanShengFBView();

protected:
    void build() override;
};
