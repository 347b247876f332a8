#pragma once

#include "features/events/hundredServer/BaiFuTab.h"

class ClaimList;
class MultiLabel;

/// Rewards for the diamonds recharged during the event, a tier a row.
class BaiFuJiQingChongZhiView : public BaiFuTab {
public:
    void updateData(const moxproto::m_bf_info_toc& reply) override;

protected:
    void build() override;

private:
    Handle<ClaimList> list_;
};

/// Rewards for the days on which the daily target was recharged, in a row.
class BaiFuKeepPaysView : public BaiFuTab {
public:
    void updateData(const moxproto::m_bf_info_toc& reply) override;

protected:
    void build() override;

private:
    Handle<ClaimList> list_;
    Handle<MultiLabel> today_;
};

/// One item of the shop on offer.
class BaiFuHotSellView : public BaiFuTab {
protected:
    void build() override;
};
