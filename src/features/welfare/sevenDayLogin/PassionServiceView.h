#pragma once

#include "game/widgets/hall/EventHall.h"

/// The server-opening celebration: the seven-day login, the opening-days offers, the king-city owner's rewards and
/// the ranking races of a new server, a tab each.
class PassionServiceView : public EventHall {
public:
    explicit PassionServiceView(const OpenCloseRequest& request);

protected:
    void build() override;
};
