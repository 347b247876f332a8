#include "ui/windows/NoThroughLayer.h"

#include "ui/Toolkit.h"
#include "ui/windows/BackKey.h"

NoThroughLayer::NoThroughLayer(NoThroughOptions options)
    : BaseLayer({.layout = options.layout, .size = options.size, .touches = Touches::Everywhere}),
      options_(std::move(options)) {
    // What a touch outside closes, the back key closes too, before the panels below hear of it.
    if (options_.outclose) {
        ui::closeOnBackKey(*this, [this] {
            if (options_.closeCallBack) options_.closeCallBack();
            ui::dismiss(*this);
        });
    }
}

bool NoThroughLayer::onTouchBegan(const Touch& touch) {
    if (options_.outclose && !hitTest(touch.location)) {
        if (options_.closeCallBack) options_.closeCallBack();
        ui::dismiss(*this);
    }
    return true;
}

std::unique_ptr<NoThroughLayer> ui::newNoThroughLayer(NoThroughOptions options) {
    return Node::make<NoThroughLayer>(std::move(options));
}
