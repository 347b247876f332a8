#pragma once

#include "features/mainScreen/BuffList.h"
#include "ui/windows/BasePanel.h"

/// The buffs of the role or of its target, each with what it does.
class BuffStateView : public BasePanel {
public:
    explicit BuffStateView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void showBuffs();
    std::unique_ptr<Node> newRow(const moxproto::p_actor_buf& buff) const;
    void onBuffsChanged(const BuffMap& buffs);

    bool isMySelf_;
    BuffMap shown_;
    /// What the next refresh shows. Buffs come in bursts, so there is at most one a second.
    std::optional<BuffMap> pending_;
};
