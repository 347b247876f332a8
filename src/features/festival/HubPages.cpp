/*
 * Keeps the hub's rows in one shared map and builds a page's frame, the background and the title
 * bar, before the page's own content.
 */
#include "features/festival/HubPages.h"

#include "base/Containers.h"
#include "ui/basics/Nodes.h"

void HubPages::add(int64_t activityId, HubPageRow row) {
    // A second row for the same id replaces the first.
    getInstance().rows_.insert_or_assign(activityId, std::move(row));
}

const HubPageRow* HubPages::find(int64_t activityId) {
    return findIn(getInstance().rows_, activityId);
}

HubPage::HubPage(const TabPageOptions& options, LayerOptions layer) : BaseLayer(std::move(layer)), options_(options) {}

void HubPage::build() {
    setContentSize(options_.size);
    if (const auto& art = options_.ext_param) {
        // Depths -2 and -1 keep the background and the bar behind content added at 0 or above; an
        // empty name leaves its picture out.
        if (!art->bgRes.empty()) {
            ui::addChild(*this, ui::new9Spr(art->bgRes, options_.size), {0, 0}, anchor::BOTTOM_LEFT, -2);
        }
        if (!art->barRes.empty()) {
            ui::addChild(*this, ui::newSpr(art->barRes), {options_.size.width / 2, options_.size.height}, anchor::TOP,
                         -1);
        }
    }
    buildPage();
}
