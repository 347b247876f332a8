#pragma once

#include "proto/bazhu.pb.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BaseLayer.h"

/// The frame that every contest's view shares: banner, title, time left and rules.
class HegemonContentView : public BaseLayer {
public:
    explicit HegemonContentView(int64_t actId);

protected:
    struct Frame {
        const char* banner;
        const char* title = nullptr;
        bool rules = true;
        bool rulesCaption = true;
    };
    void placeFrame(const Frame& frame);

    int64_t actId_;

private:
    Deadline timeLeft_;
};

/// One of the four rankings: recharge, rebirth, advancement or gem.
class HegemonRankingView : public HegemonContentView {
public:
    using HegemonContentView::HegemonContentView;

protected:
    void build() override;

private:
    void redraw();
    void showRows(const google::protobuf::RepeatedPtrField<moxproto::p_bazhu_rank>& rows, bool removeWhenEmpty);
    int64_t kind() const;
};

/// The naming right: its effect, the notice and the first three places.
class HegemonJingjiaView : public HegemonContentView {
public:
    using HegemonContentView::HegemonContentView;

protected:
    void build() override;

private:
    void redraw();
};

/// The consecutive-recharge rewards: a tab a tier and its rows to claim.
class HegemonLianChongView : public HegemonContentView {
public:
    using HegemonContentView::HegemonContentView;

protected:
    void build() override;

private:
    void redraw();
    void showTier(int tab);

    int tab_ = 1;
    std::vector<int64_t> tiers_;
    int64_t lastClaimMs_ = -1000;
};
