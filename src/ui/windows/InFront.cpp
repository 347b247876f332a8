/*
 * Hands a window to the chosen layer, the alert layer by default, then registers the added node
 * with ScreenRoom.
 */
#include "ui/windows/InFront.h"

#include "engine/Node.h"
#include "runtime/screen/LayerManager.h"
#include "ui/layout/ScreenRoom.h"

namespace ui {

Node& addInFront(std::unique_ptr<Node> window, int zOrder, Node* layer) {
    Node& shown = (layer ? *layer : LayerManager::alertLayer()).addChild(std::move(window), zOrder);
    ScreenRoom::getInstance().standInFront(shown);
    return shown;
}

}  // namespace ui
