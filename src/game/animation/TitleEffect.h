#pragma once

#include <cstdint>
#include <memory>

class AnimationView;
class Node;

namespace AnimationManager {

/// The looping banner of a title. Null for an unknown title and for one whose effect is not on the device.
std::unique_ptr<AnimationView> showTitleEffect(int64_t titleId);

/// Lays the title's own picture, if it has one, on an effect.
void addTitlePicture(Node& effect, int64_t titleId);

}  // namespace AnimationManager
