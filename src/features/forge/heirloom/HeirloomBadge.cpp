/*
 * Finds the badge by its child name, so repeated calls on a node reuse the one made first.
 */
#include "features/forge/heirloom/HeirloomBadge.h"

#include "ui/basics/Nodes.h"
#include "ui/basics/RedPoint.h"

namespace heirloom {

void showBadge(Node& node, bool shown) {
    auto* badge = dynamic_cast<RedPoint*>(node.getChildByName("noticeN"));
    if (!badge) {
        // Placed from the node's size at the first call; later calls do not move it.
        const Size size = node.getContentSize();
        badge = &ui::addChild(node, ui::newRedPoint("N"), {size.width - 8, size.height - 8}, anchor::CENTER, 10);
        badge->setName("noticeN");
    }
    badge->setString(shown ? "N" : "");
    badge->setVisible(shown);
}

}  // namespace heirloom
