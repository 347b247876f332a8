#include "ui/basics/FaceFrames.h"

#include <cmath>

#include "ui/text/Labels.h"

namespace {

/// The frame of a face that the table does not know; with the air, a caption keeps 7 px from its edges.
constexpr float UNKNOWN_FRAME = 4;
/// Between a caption in words and the frame.
constexpr float AIR = 3;
/// Around words that have no face: the room that a button of words alone takes for them.
constexpr float BARE_MARGIN = UNKNOWN_FRAME + AIR;

/// The faces' frames, measured across the middle of each picture, from its edge to the last pixel of the fine line
/// inside the rim. Real art whose faces have other frames says so here.
struct FaceFrame {
    std::string_view pictures;  ///< a name, or the start of the names that share the frame
    float depth;
};
constexpr FaceFrame FACE_FRAMES[] = {
    {"#common/btn_", 7},        // buttons: outline and gilt rim 6 px, then the face's own fine line
    {"#common/tab", 6},         // tabs (tab1 to tab4, tab_3): outline and rim 3 px, the fine line at 5
    {"#common/n3.png", 6},      // the upright tabs on a window's edge, drawn as the others
    {"#common/n4.png", 6},      //
    {"#common/menuBtn", 6},     // the tabs of menus and of the chat's channels
    {"#common/channelbtn", 6},  //
    {"#common/celbg1_", 2},     // list cells: an outline and a fine edge
    {"#common/listBg", 2},      //
};

}  // namespace

namespace ui {

float faceFrame(std::string_view picture) {
    if (picture.empty()) return 0;
    for (const FaceFrame& frame : FACE_FRAMES)
        if (picture.starts_with(frame.pictures)) return frame.depth;
    return UNKNOWN_FRAME;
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
