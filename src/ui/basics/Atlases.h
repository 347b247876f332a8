#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Lifetime.h"

class Node;

// An atlas is named by its path, "allPlist/bag.plist", or just "bag". Loads are counted.
namespace ui {

/// The atlas file of either name: "allPlist/bag.plist" for "bag".
std::string plistPath(std::string_view atlas);
/// The picture that the atlas file of either name names; empty when there is no such file. Every lookup of an
/// atlas's picture goes through here, so that a name spelt the other way finds the same picture.
std::string atlasTexture(std::string_view atlas);
/// False when the atlas cannot be loaded, as when its package has not been downloaded yet.
bool addPlist(std::string_view atlas);
void removePlist(std::string_view atlas);
/// Loads all of them or none.
bool addPlistArray(const std::vector<std::string>& atlases);
void removePlistArray(const std::vector<std::string>& atlases);

/// Loads the atlases for as long as the result is kept; it tests false when they cannot be loaded.
Subscription borrowPlists(std::vector<std::string> atlases);
/// Loads the atlas until `node` is freed: past its removal, through the rest of that frame, in which a count or a
/// callback of the node may still set a picture of it.
bool usePlist(Node& node, std::string atlas);
/// Loads the atlas for as long as `owner` lives.
bool usePlist(Owner& owner, std::string atlas);

/// Declares, beside a widget that any panel may show as it opens and that loads an atlas of its own (the guide's
/// pointing hand), that atlas: once in the world, the panels' room ahead decodes each so declared before the panels'
/// own, so that no panel's rules need name it. Made at namespace scope where the widget is defined:
///     const ui::AtlasOfAnyPanel GLOW{ui::GUIDE_TIP_ATLAS};
class AtlasOfAnyPanel {
public:
    explicit AtlasOfAnyPanel(std::string atlas);
    /// Those declared, in the order they were.
    static const std::vector<std::string>& all();

private:
    static std::vector<std::string>& declared();
};

}  // namespace ui
