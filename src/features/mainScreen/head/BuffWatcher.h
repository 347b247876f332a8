#pragma once

#include "base/Lifetime.h"
#include "features/mainScreen/MainUIEvents.h"
#include "proto/role.pb.h"
#include "runtime/Listening.h"

/// Follows the own role's buffs: passes each change on to the views, and tells the player when a protection ends.
/// What a buff looks like on the figure is the battle's business.
class BuffWatcher : public Listening<Owner> {
public:
    BuffWatcher();

private:
    void updateRoleBuffs();

    BuffMap p_actor_buffs_;
};
