#pragma once

#include "ui/windows/BasePanel.h"

/// The rules of the premium-mount dungeon, or of the dungeon whose map the request's `id` names.
class JiPingZuoJiTipslView : public BasePanel {
public:
    explicit JiPingZuoJiTipslView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    int64_t mapId_;
};
