#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"

namespace moxproto {
class p_dabao_boss;
}

/// Inside the star-soul instance, from stage to stage: the boss, how to beat it, and the way on.
class XingHunFBMsgView : public FbBaseView {
protected:
    void build() override;

private:
    void updateLevel();
    void updateMonster(const moxproto::p_dabao_boss& boss);

    Handle<Node> guideTip_;
};
