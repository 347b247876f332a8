#pragma once

#include "base/Lifetime.h"

class Node;
class ParticleSystem;

/// What reward views play. All of it removes itself.
namespace GameEffects {

/// A big coin flies from the middle of the screen into its bottom left corner.
void showGoldEffect();
/// The same in silver, spinning.
void showSliverEffect();

/// Coins or snow fall from the top of a node, for `seconds` and across `width`. Null for a node that is gone.
ParticleSystem* showDropSilverEffect(const Handle<Node>& node, float seconds = 0.7f, float width = 1000);
ParticleSystem* showDropSnowEffect(const Handle<Node>& node, float seconds = 0.7f, float width = 1000);

}  // namespace GameEffects
