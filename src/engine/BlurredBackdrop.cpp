#include "engine/BlurredBackdrop.h"

#include "engine/render/Filters.h"
#include "engine/render/Painter.h"

namespace {

constexpr int COPY_HEIGHT = 180;
constexpr int BLUR_RADIUS = 2;

}  // namespace

BlurredBackdrop::BlurredBackdrop(Size size) : Node(size) {
    setAnchorPoint(anchor::CENTER);
}

std::unique_ptr<BlurredBackdrop> BlurredBackdrop::create(Size size) {
    return make<BlurredBackdrop>(size);
}

void BlurredBackdrop::draw(Painter& painter) {
    if (painter.isSurveying()) return;  // what lies behind is not yet drawn
    if (!screenHolds_) {
        // Drawn small at once: a blur keeps nothing of the detail that a full copy would cost.
        const Image small = painter.captureBehind(COPY_HEIGHT);
        screen_ =
            std::make_shared<Texture>(blurred(blurred(small, BLUR_RADIUS), BLUR_RADIUS / 2));  // twice, or it is boxy
        // Taken after a page grew in this painting, the copy shows what lay behind sampled wrongly; the frame is
        // painted again, and the copy taken again with it.
        screenHolds_ = !painter.pagesChanged();
    }
    painter.drawScreenCopy(*screen_, {{}, getContentSize()});
}
