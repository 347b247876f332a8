#pragma once

#include "features/quests/idleExp/PracticeCount.h"
#include "ui/windows/BasePanel.h"

class ClippingNode;

/// The idle practice beside the main screen: the practice time left, the stored experience on a gauge that fills as
/// it grows, a warning once the storage is full, and the way to the idle envoy who pays it out. It can be dragged.
class GuaJiParacticeView : public BasePanel {
public:
    static constexpr int64_t ENVOY = 5100314;
    static constexpr Size SIZE{312, 448};

    GuaJiParacticeView() : BasePanel({.style = 2, .size = SIZE, .modal = false}) {}

    static void onClickShiZheLbl();
    /// The alert of a full storage, with the walk and the teleport to the envoy.
    static void expMan();
    /// Sets the gauge's fill, 0 to 1.
    void setPerKeDu(double ratio);

protected:
    void build() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;

private:
    void show();
    void guaJiAddAni(int64_t step);

    ClippingNode* gauge_ = nullptr;
    Vec2 gaugeRest_;
    PracticeCount count_{{.onChange = [this] { show(); },
                          .onStep = [this](int64_t step) { guaJiAddAni(step); },
                          .onFull = [] { expMan(); }}};
};
