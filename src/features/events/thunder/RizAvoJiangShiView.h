#pragma once

#include "game/widgets/hall/EventHall.h"

/// The thunder event's window "雷霆降世": a tab for each of the act's activities, whose page shows the event's span,
/// the activity's rules and its content.
class RizAvoJiangShiView : public EventHall {
public:
    explicit RizAvoJiangShiView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void updateMenu();

    int index_;
};
