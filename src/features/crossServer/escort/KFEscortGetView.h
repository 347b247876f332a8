#pragma once

#include "ui/windows/BasePanel.h"

/// The choice of a cart at the start NPC: the common or the advanced one, what each pays and costs.
class KFEscortGetView : public BasePanel {
public:
    explicit KFEscortGetView(const OpenCloseRequest& request) : startNpcId_(request.npcid.value_or(0)) {}

protected:
    void build() override;

private:
    void select(int cartType);
    void start();

    int64_t startNpcId_;
    int selected_ = 0;
};
