#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"
#include "runtime/time/Deadline.h"

namespace moxproto {
class m_thunder_enter_toc;
}

/// Inside the thunder boss's instance: the time left and how many bosses are still standing.
class RizAvoBossInfoView : public FbBaseView {
public:
    RizAvoBossInfoView() : FbBaseView({.size = {266, 210}}) {}

    void updateView(const moxproto::m_thunder_enter_toc& reply);

protected:
    void build() override;

private:
    void showTime();

    Deadline countdown_;
};
