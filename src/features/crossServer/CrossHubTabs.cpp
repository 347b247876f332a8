/*
 * Builds a hub page together with its atlas, and names ahead the atlas and pictures of the tab
 * that a request will show.
 */
#include "features/crossServer/CrossHubTabs.h"

#include "engine/Node.h"
#include "ui/basics/Atlases.h"

std::unique_ptr<Node> CrossHubTabs::build(const CrossHubPage& page, const OpenCloseRequest& request) {
    std::string atlas = page.atlas;
    // An empty name skips loading altogether; null comes back only after the fallback is missing
    // or fails too, or from create itself.
    if (!atlas.empty() && !ui::addPlist(atlas)) {
        atlas = page.fallbackAtlas;
        if (atlas.empty() || !ui::addPlist(atlas)) return nullptr;
    }
    auto built = page.create(request);
    if (!atlas.empty()) {
        // Ties the atlas to the page before this function's own load is undone below, which
        // happens even when create gave null.
        if (built) ui::usePlist(*built, atlas);
        ui::removePlist(atlas);
    }
    return built;
}

std::vector<std::string> CrossHubTabs::atlasesAt(const OpenCloseRequest& request) {
    const CrossHubPage* page = findAt(request);
    // Names the first choice only, never the fallback.
    return page && !page->atlas.empty() ? std::vector<std::string>{page->atlas} : std::vector<std::string>{};
}

std::vector<std::string> CrossHubTabs::picturesAt(const OpenCloseRequest& request) {
    const CrossHubPage* page = findAt(request);
    return page && page->picturesAhead ? page->picturesAhead() : std::vector<std::string>{};
}
