#pragma once

#include "ui/windows/BasePanel.h"

class Animations;
class ClippingNode;

/// The magpie-bridge prayer, "鹊 桥 会": one prayer or ten for diamonds, and two figures that walk the bridge towards
/// each other as the prayers near their target, to meet under one heart when it is reached.
class QueQiaoHuiView : public BasePanel {
public:
    QueQiaoHuiView() : BasePanel({}) {}

    /// The fill of each half of the bridge, when the target is reached.
    static constexpr float BRIDGE_WIDTH = 403;

protected:
    void build() override;

private:
    void refresh();
    void pray(int type, int64_t& lastPress);

    int64_t lastOne_ = 0, lastTen_ = 0;
    bool drawn_ = false;
    int64_t shownItem_ = 0;
    Handle<ClippingNode> leftFill_, rightFill_;
    Handle<Animations> leftFigure_, rightFigure_;
    Handle<Node> leftHeart_, rightHeart_, middleHeart_;
};
