#pragma once

#include "ui/windows/BaseLayer.h"

struct NoThroughOptions {
    Size size;
    bool outclose = false;                ///< a touch outside removes the layer
    std::function<void()> closeCallBack;  ///< runs before that
    std::string layout;
};

/// A transparent layer that lets no touch through, anywhere on the screen: the base of pop-up lists and tips.
class NoThroughLayer : public BaseLayer {
public:
    explicit NoThroughLayer(NoThroughOptions options = {});

    /// Whether a touch outside removes it, as a menu or a tip: what a player taps beside it only closes it.
    bool closesOnATouchOutside() const { return options_.outclose; }

protected:
    bool onTouchBegan(const Touch& touch) override;

private:
    NoThroughOptions options_;
};

namespace ui {
std::unique_ptr<NoThroughLayer> newNoThroughLayer(NoThroughOptions options = {});
}
