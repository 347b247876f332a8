#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"
#include "runtime/time/Deadline.h"

/// The escort's side panel: the rank within the camp, where to take the cart or hand it in, its reward, and the way
/// back to a cart left behind.
class KFEscortInfoView : public FbBaseView {
public:
    KFEscortInfoView() : FbBaseView({.size = {300, 350}}) {}

protected:
    void build() override;

private:
    void updateView();
    /// The role's rank within its camp, as the server last told it.
    void updatePersonalRank();
    void requestRankInfo();
    void checkOwnMonster();

    bool tipVisible_ = false;
    bool alreadyReq_ = false;
};

/// The count-down of the escort in the screen's top right; it goes at the end.
class KFEscortCountdown : public BaseLayer {
public:
    /// The request's `data` is the end, in server seconds.
    explicit KFEscortCountdown(const OpenCloseRequest& request) : end_(request.data.value_or(0)) {}

protected:
    void build() override;

private:
    int64_t end_;
    Deadline left_;
};
