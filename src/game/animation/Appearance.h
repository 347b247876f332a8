#pragma once

#include <optional>

#include "game/animation/AnimationManager.h"
#include "game/animation/RoleSkin.h"

namespace AnimationManager {

/// One layer of a figure. Without a name there is no such layer.
struct PartSkin {
    std::string name;
    /// What stands in when the skin's sheets turn out to be unusable.
    std::string fallback;
    std::string typeName = TYPE_PLAYER;

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const PartSkin&) const = default;
};

struct Appearance {
    PartSkin weapon, body, mount, wing, light;
};

/// The skins that a role is drawn in, with stand-ins for those that are not on the device.
Appearance appearanceOf(int sex, const RoleSkin& skin);
/// A role's look named by its skins rather than by worn items, as a sale names what it offers: each stands in for
/// itself, with the common clothes and weapon of the sex where it is missing. A 0 weapon is none.
Appearance appearanceOfSkins(int sex, int64_t clothesSkin, int64_t weaponSkin);
/// The sheets of that appearance, for the loading screen.
std::vector<SheetFiles> preload_something(int sex, const RoleSkin& skin);

/// An item's `s5picName`; empty when it has none or is unknown.
std::string pictureOfItem(int64_t itemId);
/// The picture of an item that a figure wears (`what` it is, for the report); none for 0. An item that the table lacks
/// is reported as a missing animation, for its figure cannot show it.
std::string pictureOfWornItem(int64_t itemId, std::string_view what);
/// Mounts whose id begins with 99 are a costume of the rider's, not a figure of their own.
bool isCostumeMount(int64_t mountId);
/// The skin of a mount that is one figure with its rider.
std::optional<std::string> CheckRoleAndHorseInOne(int64_t mountId, int sex = 1);

}  // namespace AnimationManager
