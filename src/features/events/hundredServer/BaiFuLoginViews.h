#pragma once

#include "features/events/hundredServer/BaiFuTab.h"

class UIButton;
class RewardPreview;

/// The login gift of the hundred-server event: its rewards and one claim.
class BaiFuLoginView : public BaiFuTab {
public:
    void updateData(const moxproto::m_bf_info_toc& reply) override;

protected:
    void build() override;

private:
    Handle<UIButton> claim_;
    Handle<RewardPreview> rewards_;
};

/// The event's boss, its drops, and the way to the main city where it appears. The same whatever the server says.
class BaiFuBossView : public BaiFuTab {
protected:
    void build() override;
};
