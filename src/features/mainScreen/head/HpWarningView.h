#pragma once

#include "engine/Action.h"
#include "game/animation/Effects.h"
#include "runtime/state/GameGlobal.h"

/// Red edges around the screen while the role's life is low.
class HpWarningView : public Node {
public:
    HpWarningView() : Node({GameGlobal::designResolutionW, GameGlobal::designResolutionH}) {
        setName("HpWarningView");
        AnimationManager::showEffect("canxue", *this, {.position = getCenter(), .zOrder = 4, .needblend = true});
        runAction(act::repeatForever(act::sequence(act::fadeTo(0.6f, 110), act::fadeIn(0.6f))));
    }
};
