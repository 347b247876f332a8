#pragma once

#include "ui/windows/BaseLayer.h"

/// A boss panel's tab of the month-card bosses: one boss for each of the three cards, growing with the role's rebirth
/// tier, the challenges left today, and the way in, or to the month cards for a role without one.
class PrerogativeBossView : public BaseLayer {
public:
    PrerogativeBossView() : BaseLayer({.touches = Touches::Inside}) {}

protected:
    void build() override;

private:
    void buildCard(int tier, int64_t bossId);
    void enter();
};
