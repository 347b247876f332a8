#pragma once

#include "ui/windows/BaseLayer.h"

/// The greeting of an NPC that has nothing else to offer. Any touch closes it.
class NpcTalkView : public BaseLayer {
public:
    explicit NpcTalkView(const OpenCloseRequest& request);

private:
    void build() override;
    void onTouchEnded(const Touch&) override { close(); }

    int64_t npcId_;
};
