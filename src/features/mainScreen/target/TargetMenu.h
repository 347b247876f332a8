#pragma once

#include "base/Geometry.h"
#include "game/social/SocialEvents.h"

/// Opens the actions on another player that the current map allows, if there are any.
void showTargetMenu(const OtherRole& role, Vec2 topLeft);
