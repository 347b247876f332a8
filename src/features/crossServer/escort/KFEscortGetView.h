#pragma once

#include <string>
#include <vector>

#include "ui/windows/BasePanel.h"

namespace moxproto {
class p_yabiao_kv;
}

/// The choice of a cart at the start NPC: the common or the advanced one, what each pays and costs.
class KFEscortGetView : public BasePanel {
public:
    explicit KFEscortGetView(const OpenCloseRequest& request) : startNpcId_(request.npcid.value_or(0)) {}

    /// The carts' figures and names, of which the one not chosen stands grey.
    static std::vector<std::string> picturesShownGrey();

protected:
    void build() override;

private:
    void select(int cartType);
    void start();
    /// What is left of the advanced cart's escorts, by the counts that the server told.
    void updateAdvanceCount(const std::vector<moxproto::p_yabiao_kv>& counts);

    int64_t startNpcId_;
    int selected_ = 0;
};
