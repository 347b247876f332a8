#pragma once

#include "ui/windows/BasePanel.h"

class TabHost;

/// The alchemist's window: re-roll, segment, specialisation and ranking, on side tabs. Without a specialisation only
/// the specialisation tab opens.
class AlchemistView : public BasePanel {
public:
    enum Tab { RINSE = 1, SEGMENT = 2, SPECIALIZATION = 3, RANKING = 4 };

    explicit AlchemistView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    OpenCloseRequest param_;
};
