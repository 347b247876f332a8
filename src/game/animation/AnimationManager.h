#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/animation/AnimationConstants.h"

class AnimationView;

/// The registry of sprite sheets: it loads a skin once, counts the views that use it, and frees unused skins when the
/// texture cache has grown large. Effects.h, CombatText.h and Appearance.h hold the rest of the namespace.
namespace AnimationManager {

/// The files of one of a skin's sheets, and the key that all of them are registered under.
struct SheetFiles {
    std::string plist;
    std::string texture;
    std::string key;

    bool operator==(const SheetFiles&) const = default;
};

SheetFiles sheetFiles(std::string_view typeName, std::string_view skin, int index);
/// The textures of all of a skin's sheets, for decoding them ahead of its first showing: none where its package is
/// still to be downloaded or it has no descriptor.
std::vector<std::string> sheetTextures(std::string_view typeName, std::string_view skin);
/// Whether the skin's package is still to be downloaded.
bool isSkinMissing(std::string_view typeName, std::string_view skin);
/// Reports a skin that was asked for and cannot be shown (`Failure::Kind::MissingAnimation`), unless its package is
/// merely still to be downloaded: such a skin is replaced by its kind's default, as on a device that lacks it.
void reportMissingSkin(std::string_view typeName, std::string_view skin, std::string_view why);
/// The folder of an element kind's skins.
std::string getUnitType(int elementKind);

void init();

std::unique_ptr<AnimationView> getAnimation(std::string typeName, std::string skin);
/// Whether this client has read the skin's descriptor already (`descriptorOf`), so that a view of it reads no file.
bool isDescriptorRead(std::string_view typeName, std::string_view skin);

/// True when the view may play at once. Otherwise it gets `loadResourceFinished` or `loadResourceFailed` later.
bool registerAnimation(AnimationView& view);
void unRegisterAnimation(AnimationView& view);
/// Has the sheets that a registered view still waits for decoded at the frame's priority, before what is decoded in
/// case it is shown: a figure that a shown panel draws.
void hurrySheets(const AnimationView& view);
/// Records a sheet that the caller has loaded, so that views find it ready and it can be freed like any other.
void manulRegister(const std::string& key, const std::string& texture, const std::string& plist);
bool hasResource(const std::string& key);

/// What the frames of the skins that no view uses may hold of the heap (`freeResource`): some ten skins of 200 frames.
constexpr size_t UNUSED_SKINS_BOUND = 512 * 1024;
/// A skin that no view has used for so long is let go within the bound too: three minutes, in which a player who
/// left a map for a panel, the next map or a fight comes back to it.
constexpr int64_t UNUSED_SKIN_MS = 3 * 60 * 1000;

/// Starts the timer of `freeResource`.
void delayToFree();
/// One step of freeing: at most one skin where the texture cache is crowded; else the skins that no view uses,
/// those left longest ago first, until their frames hold no more than a bound of the heap and none was left more than
/// `UNUSED_SKIN_MS` ago.
void freeResource();
/// Queues every skin that no view uses, whatever the size of the texture cache.
void freeall();
/// What the frames of the skins that no view uses hold of the heap, as `freeResource` counts them.
size_t unusedSkinBytes();

}  // namespace AnimationManager
