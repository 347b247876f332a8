#include "game/animation/Appearance.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "game/animation/AnimationDescriptor.h"
#include "tables/itemVO.h"

namespace AnimationManager {
namespace {

constexpr int64_t FIRST_MONSTER_SKIN = 10001;
constexpr char UNDRESSED_PICTURE[] = "1021029", RIDING_PICTURE[] = "1021001";
constexpr char FALLBACK_CLOTHES[] = "1021002", FALLBACK_WEAPON[] = "1000101", FALLBACK_WING[] = "1230001";

// The check for a missing skin comes first, so no descriptor is asked for when the skin is already
// known to be absent.
bool isUsable(std::string_view typeName, const std::string& skin) {
    if (isSkinMissing(typeName, skin)) return false;
    const auto descriptor = descriptorOf(typeName, skin);
    return descriptor && descriptor->sheetCount > 0;
}

// The prefix goes before picture and fallback alike: "1" with a usable "1021005" gives "11021005",
// backed by "11021002" for clothes. An empty picture takes the fallback without a report, since it
// either was reported by `pictureOfWornItem` or was left empty on purpose.
PartSkin part(const std::string& prefix, const std::string& picture, const std::string& fallback,
              const char* typeName = TYPE_PLAYER) {
    const bool usable = !picture.empty() && isUsable(typeName, prefix + picture);
    if (!usable && !picture.empty()) reportMissingSkin(typeName, prefix + picture, "no descriptor with sheets");
    return {prefix + (usable ? picture : fallback), prefix + fallback, typeName};
}

// The order of the tests matters: a monster's shape needs bare clothes but wins over a mount, and
// a mount wins over clothes.
PartSkin bodyOf(const std::string& sex, const RoleSkin& skin) {
    if (skin.clothes == 0 && skin.skinid >= FIRST_MONSTER_SKIN) {
        return part("", std::to_string(skin.skinid), std::to_string(MONSTER_SKIN_NOBOSS), TYPE_MONSTER);
    }
    if (skin.mounts != 0) {
        // For sex 1, costume mount 9901 asks for "h19901"; other mounts take the common riding
        // body "h11021001".
        return part("h" + sex, isCostumeMount(skin.mounts) ? std::to_string(skin.mounts) : "", RIDING_PICTURE);
    }
    if (skin.clothes == 0) return {sex + UNDRESSED_PICTURE, sex + FALLBACK_CLOTHES};
    return part(sex, pictureOfWornItem(skin.clothes, "clothes"), FALLBACK_CLOTHES);
}

}  // namespace

Appearance appearanceOf(int sex, const RoleSkin& skin) {
    const std::string digit = sex == 2 ? "2" : "1";
    const bool riding = skin.mounts != 0, costume = isCostumeMount(skin.mounts);
    Appearance parts{.body = bodyOf(digit, skin)};
    if (!riding && skin.weapon != 0)
        parts.weapon = part(digit, pictureOfWornItem(skin.weapon, "weapon"), FALLBACK_WEAPON);
    if (riding && !costume) {
        // Rider and mount in one picture replace the body, so no mount layer is added. The skin's
        // name is complete and takes no prefix, but its fallback is the plain riding body.
        if (const auto both = CheckRoleAndHorseInOne(skin.mounts, sex)) {
            parts.body = part("", *both, "h" + digit + RIDING_PICTURE);
        } else {
            parts.mount = part("", pictureOfWornItem(skin.mounts, "mount"), FALLBACK_MOUNT);
        }
    }
    if (skin.fashion_wing != 0 && !costume) {
        parts.wing = part(riding ? "h" : "", pictureOfWornItem(skin.fashion_wing, "wings"), FALLBACK_WING);
    }
    if (!skin.light_code.empty() && skin.light_code.front() == 1) {
        const std::string light = sex == 1 ? "rizavognan" : "rizavognv";
        if (isUsable(TYPE_PLAYER, light)) parts.light = {light, light};
    }
    return parts;
}

Appearance appearanceOfSkins(int sex, int64_t clothesSkin, int64_t weaponSkin) {
    const std::string digit = sex == 2 ? "2" : "1";
    Appearance parts{.body = {std::to_string(clothesSkin), digit + FALLBACK_CLOTHES}};
    if (weaponSkin != 0) parts.weapon = {std::to_string(weaponSkin), digit + FALLBACK_WEAPON};
    return parts;
}

std::vector<SheetFiles> preload_something(int sex, const RoleSkin& skin) {
    const Appearance parts = appearanceOf(sex, skin);
    std::vector<SheetFiles> sheets;
    for (const PartSkin& layer : {parts.weapon, parts.body, parts.mount, parts.wing, parts.light}) {
        // A layer without a name or descriptor yields null, which ends the inner loop before its
        // first turn.
        const auto descriptor = layer ? descriptorOf(layer.typeName, layer.name) : nullptr;
        for (int index = 0; descriptor && index < descriptor->sheetCount; ++index) {
            sheets.push_back(sheetFiles(layer.typeName, layer.name, index));
        }
    }
    return sheets;
}

std::string pictureOfWornItem(int64_t itemId, std::string_view what) {
    if (itemId == 0) return "";
    std::string picture = pictureOfItem(itemId);
    if (picture.empty()) reportMissingSkin(TYPE_PLAYER, "", fmt::format("no picture for the {} {}", what, itemId));
    return picture;
}

std::string pictureOfItem(int64_t itemId) {
    const auto row = gameconfig::itemVO().find(itemId);
    return row ? std::string(row->s5picName()) : "";
}

bool isCostumeMount(int64_t mountId) {
    // The test is on the decimal digits: 9901 is a costume, 1990 is not, and neither is 0, so it
    // can be asked without a mount.
    return std::to_string(mountId).starts_with("99");
}

std::optional<std::string> CheckRoleAndHorseInOne(int64_t mountId, int sex) {
    const auto row = gameconfig::itemVO().find(mountId);
    if (!row || !row->isRoleMount()) return std::nullopt;
    const auto& skins = row->tipsshow2();
    const auto* skin = nth(skins, sex);
    return skin ? std::optional(*skin) : std::nullopt;
}

}  // namespace AnimationManager
