#pragma once

#include "ui/windows/BaseLayer.h"

/// The strip of the first summons: the screen dims and takes every touch while its bar fills for two seconds; then
/// the summon icon flies to the main screen's pet button and the pet is called out.
class SummonZhanshenView : public BaseLayer {
public:
    SummonZhanshenView() : BaseLayer({.touches = Touches::Everywhere}) {}

    /// Adds the strip to the top layer, once.
    static void show();

protected:
    void build() override;
    void onExit() override;

private:
    static void flyIcon();
};
