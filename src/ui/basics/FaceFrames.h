#pragma once

#include <string_view>

#include "engine/Label.h"
#include "engine/Sprite.h"

// The room that a face (a button's, a tab's, a list cell's) leaves its caption inside its opaque frame.
namespace ui {

/// How deep a face's frame is at its left and right edges, in its picture's pixels: the outline, the rim and the fine
/// line inside it, as its atlas entry says (`FrameMarks`). A face whose art does not say is taken to have a thin one,
/// and no picture none.
float faceFrame(std::string_view picture);
/// How far in from those edges a face keeps a caption in words: past the frame, with a little air so that the
/// words' outline stays off it. Words with no face keep a plain margin.
float captionInset(std::string_view picture);
/// Where a caption may lie on `face`, in the face's space. A face stretches between its corners, a third of its
/// picture each, which keep their pixels until it is drawn narrower than the two together and they are squeezed with
/// the frame in them. A picture of words brings its own air, so it may come up to the frame.
Rect captionRoom(const Sprite& face, bool isPicture = false);
/// Scales a caption down whole, never up, so that it is no wider than the face's room; the caption stays where it is
/// anchored, the face's middle for a centred one.
void fitCaption(Label& caption, const Sprite& face);
void fitCaption(Sprite& caption, const Sprite& face);

}  // namespace ui
