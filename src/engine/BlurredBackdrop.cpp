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
    if (!screen_) {
        const Image behind = painter.captureBehind();
        const Image small = shrunk(behind, std::max(behind.height / COPY_HEIGHT, 1));
        screen_ =
            std::make_shared<Texture>(blurred(blurred(small, BLUR_RADIUS), BLUR_RADIUS / 2));  // twice, or it is boxy
    }
    painter.drawScreenCopy(*screen_, {{}, getContentSize()});
}
