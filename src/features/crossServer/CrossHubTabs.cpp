#include "features/crossServer/CrossHubTabs.h"

#include "engine/Node.h"
#include "ui/basics/Atlases.h"

std::unique_ptr<Node> CrossHubTabs::build(const CrossHubPage& page, const OpenCloseRequest& request) {
    std::string atlas = page.atlas;
    if (!atlas.empty() && !ui::addPlist(atlas)) {
        atlas = page.fallbackAtlas;
        if (atlas.empty() || !ui::addPlist(atlas)) return nullptr;
    }
    auto built = page.create(request);
    if (!atlas.empty()) {
        if (built) ui::usePlist(*built, atlas);
        ui::removePlist(atlas);
    }
    return built;
}
