#pragma once

#include "game/items/GoodsModel.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/BasePanel.h"

/// A secret scroll's treasure spot, and the way to it: a walk, a paid transfer, or the dig when the role stands by it.
class SecretScrollView : public BasePanel {
public:
    explicit SecretScrollView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void dig();
    void walk();
    void transfer();
    bool mayUseHere() const;

    GoodsPtr scroll_;
    bool onField_ = false;
    bool near_ = false;
};

/// "秘宝宝箱": what a box of the secret-treasure map holds, what it is worth, and what it costs to take.
class SecretBoxPanelView : public BasePanel {
public:
    explicit SecretBoxPanelView(const OpenCloseRequest& request)
        : BasePanel({.style = 2}), boxId_(request.id.value_or(0)) {}

protected:
    void build() override;

private:
    void updateView();

    int64_t boxId_;
};

/// The dig at a treasure spot: a bar that fills for the dig's time, after which the scroll is used where the role
/// stands, which the server answers with the treasure or says why not.
class TreasureProgressView : public BaseLayer {
public:
    explicit TreasureProgressView(const OpenCloseRequest& request);

private:
    void build() override;
    void dig();

    int64_t scrollId_;
    float seconds_;
};

/// The secret-treasure map's side panel: the time left, and the boxes to open.
class SecretScrollMsgView : public FbBaseView {
protected:
    void build() override;

private:
    void updateSpareTime(int64_t endTime);

    Deadline left_;
};
