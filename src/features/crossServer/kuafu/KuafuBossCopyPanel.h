#pragma once

#include "ui/windows/BasePanel.h"

/// The entry of the boss copy "勇闯皇陵": its three bosses with their strengths, the first one's drops, the rules and
/// the opening time.
class KuafuBossCopyPanel : public BasePanel {
public:
    KuafuBossCopyPanel() : BasePanel({.style = 2}) {}

protected:
    void build() override;
    void onEnter() override;

private:
    void showBossTip(int place);

    Handle<Node> tip_;
    bool holdsRoom_ = false;
};
