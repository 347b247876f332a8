/*
 * Turns either spelling of an atlas name into one path and loads or releases it through
 * SpriteFrameCache. borrowPlists pairs a load with its release in a Subscription, and both forms
 * of usePlist hand that loan to a node or an owner to keep. AtlasOfAnyPanel gathers names in one
 * shared list and loads nothing itself.
 */
#include "ui/basics/Atlases.h"

#include "engine/Node.h"
#include "engine/SpriteFrameCache.h"

namespace ui {

std::string plistPath(std::string_view atlas) {
    return atlas.ends_with(".plist") ? std::string(atlas) : "allPlist/" + std::string(atlas) + ".plist";
}

std::string atlasTexture(std::string_view atlas) {
    return SpriteFrameCache::texturePathOf(plistPath(atlas));
}

bool addPlist(std::string_view atlas) {
    return SpriteFrameCache::getInstance().addSpriteFrames(plistPath(atlas));
}

void removePlist(std::string_view atlas) {
    // existing() rather than getInstance(), so that a loan that ends when there is no cache does
    // not ask for one.
    if (auto* cache = SpriteFrameCache::existing()) cache->removeSpriteFramesAndTexture(plistPath(atlas));
}

bool addPlistArray(const std::vector<std::string>& atlases) {
    for (auto atlas = atlases.begin(); atlas != atlases.end(); ++atlas) {
        if (addPlist(*atlas)) continue;
        // When the third of four fails, the first two are released; the fourth has not been tried.
        removePlistArray({atlases.begin(), atlas});
        return false;
    }
    return true;
}

void removePlistArray(const std::vector<std::string>& atlases) {
    for (const auto& atlas : atlases) removePlist(atlas);
}

Subscription borrowPlists(std::vector<std::string> atlases) {
    // The empty Subscription tests false, and no atlas of the list stays loaded on its account.
    if (!addPlistArray(atlases)) return {};
    return Subscription([atlases = std::move(atlases)] { removePlistArray(atlases); });
}

bool usePlist(Node& node, std::string atlas) {
    Subscription loan = borrowPlists({std::move(atlas)});
    if (!loan) return false;
    node.keepUntilFreed(std::move(loan));
    return true;
}

bool usePlist(Owner& owner, std::string atlas) {
    Subscription loan = borrowPlists({std::move(atlas)});
    if (!loan) return false;
    owner.keep(std::move(loan));
    return true;
}

AtlasOfAnyPanel::AtlasOfAnyPanel(std::string atlas) {
    declared().push_back(std::move(atlas));
}

const std::vector<std::string>& AtlasOfAnyPanel::all() {
    return declared();
}

// Made on first use, so that a declaration made as the program starts finds it, whatever the order of the files.
std::vector<std::string>& AtlasOfAnyPanel::declared() {
    static std::vector<std::string> atlases;
    return atlases;
}

}  // namespace ui
