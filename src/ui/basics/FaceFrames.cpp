#include "ui/basics/FaceFrames.h"

#include <cmath>

#include "engine/SpriteFrameCache.h"
#include "engine/files/Atlas.h"
#include "ui/text/Labels.h"

namespace {

/// The frame of a face whose art does not say how deep it is; with the air, a caption keeps 7 px from its edges.
constexpr float UNKNOWN_FRAME = 4;
/// Between a caption in words and the frame.
constexpr float AIR = 3;
/// Around words that have no face: the room that a button of words alone takes for them.
constexpr float BARE_MARGIN = UNKNOWN_FRAME + AIR;

}  // namespace

namespace ui {

float faceFrame(std::string_view picture) {
    if (picture.empty()) return 0;
    const float depth = SpriteFrameCache::getInstance().marksOf(picture).faceFrame;
    return depth > 0 ? depth : UNKNOWN_FRAME;
}

float captionInset(std::string_view picture) {
    return picture.empty() ? BARE_MARGIN : faceFrame(picture) + AIR;
}

Rect captionRoom(const Sprite& face, bool isPicture) {
    const float width = face.getWidth();
    const float corner = std::floor(face.getSpriteFrame().size.width / 3);
    const float squeeze = corner > 0 && 2 * corner > width ? width / (2 * corner) : 1;
    const std::string& picture = face.getPicture();
    const float inset = std::min((isPicture ? faceFrame(picture) : captionInset(picture)) * squeeze, width / 2);
    return {inset, 0, width - 2 * inset, face.getHeight()};
}

void fitCaption(Label& caption, const Sprite& face) {
    shrinkToFit(caption, captionRoom(face).width);
}

void fitCaption(Sprite& caption, const Sprite& face) {
    shrinkToFit(caption, captionRoom(face, true).width);
}

}  // namespace ui
