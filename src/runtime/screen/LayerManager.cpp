/*
 * Builds a scene node with its child layers under the stage root and keeps their size and scale in
 * step with the visible rect. The `Layers` singleton fits them when it is made and again at each
 * `visibleRectChanged`. The free functions hand out a layer, or climb a node's parents until they
 * meet one, to tell where or at which scale to open something.
 */
#include "runtime/screen/LayerManager.h"

#include "engine/Stage.h"
#include "runtime/screen/VisibleRect.h"

namespace LayerManager {
namespace {

struct Layers : Singleton<Layers>, Owner {
    Layers() {
        fit();
        Stage::getInstance().visibleRectChanged.connect(*this, [this] { fit(); });
    }

    Node& addLayer(std::string name) {
        Node& layer = zeviScene->add();
        layer.setName(std::move(name));
        return layer;
    }

    void fit() const {
        const Size visible = VisibleRect::size();
        // `full` is left out because it keeps the design size and is stretched by its scale
        // instead.
        for (const auto& layer : {zeviScene, scene, sceneMask, ui, window, top, alert}) layer->setContentSize(visible);

        // The panels shrink about the screen's centre on a narrow screen, and so do the tips, dialogs and alerts that
        // stand over them, so that what a panel opens above itself is drawn at its scale.
        const float panels = std::min(1.f, visible.width / Stage::DESIGN_SIZE.width);
        // At a design width of 1280, a visible width of 960 gives 0.75, while 1600 is capped at 1.
        for (const auto& layer : {window, top, alert}) {
            layer->setAnchorPoint(anchor::CENTER);
            layer->setPosition(VisibleRect::center());
            layer->setScale(panels);
        }

        full->setContentSize(Stage::DESIGN_SIZE);
        full->setScale(visible.width / Stage::DESIGN_SIZE.width, visible.height / Stage::DESIGN_SIZE.height);
    }

    // Members are initialised in the order of declaration: `zeviScene` must come first, since
    // `addLayer` adds to it, and the order of the rest is the order in which they are added to the
    // scene.
    Handle<Node> zeviScene = Stage::getInstance().getRoot().add();
    Handle<Node> scene = addLayer("sceneLayer");
    Handle<Node> sceneMask = addLayer("sceneMaskLayer");
    Handle<Node> ui = addLayer("uiLayer");
    Handle<Node> window = addLayer("windowLayer");
    Handle<Node> top = addLayer("topLayer");
    Handle<Node> full = addLayer("fullLayer");
    Handle<Node> alert = addLayer("alertLayer");
};

}  // namespace

Node& layerAbove(const Node& opener) {
    const Layers& layers = Layers::getInstance();
    // The walk starts at the opener itself, so a layer passed in is found too. A node that is not
    // attached yet ends at the window layer.
    for (const Node* node = &opener; node; node = node->getParent()) {
        for (const auto& layer : {layers.top, layers.full, layers.alert})
            if (node == layer.get()) return *layer;
    }
    return *layers.window;
}

bool isInAPanel(const Node& node) {
    const Layers* layers = Layers::existing();
    if (!layers) return false;
    // Starts at the parent, so a layer does not count as lying in itself.
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        for (const auto& layer : {layers->window, layers->top, layers->full, layers->alert})
            if (above == layer.get()) return true;
    }
    return false;
}

Node& createLayers() {
    return *Layers::getInstance().zeviScene;
}
Node& sceneLayer() {
    return *Layers::getInstance().scene;
}
Node& sceneMaskLayer() {
    return *Layers::getInstance().sceneMask;
}
Node& uiLayer() {
    return *Layers::getInstance().ui;
}
Node& windowLayer() {
    return *Layers::getInstance().window;
}
Node& topLayer() {
    return *Layers::getInstance().top;
}
Node& fullLayer() {
    return *Layers::getInstance().full;
}
Node& alertLayer() {
    return *Layers::getInstance().alert;
}

Vec2 pointOfScreen(const Node& layer, Vec2 screenAnchor) {
    const Layers& layers = Layers::getInstance();
    if (&layer != layers.top.get() && &layer != layers.alert.get())
        return {layer.getWidth() * screenAnchor.x, layer.getHeight() * screenAnchor.y};
    // With a visible rect from 0 to 960 and a scale of 0.75, the layer's own box covers only 120
    // to 840 of the screen, so the screen's left edge is x = -160 in the layer's space.
    const Rect screen = VisibleRect::getVisibleRect();
    return layer.convertToNodeSpace(screen.origin() +
                                    Vec2{screen.width * screenAnchor.x, screen.height * screenAnchor.y});
}

float windowScale() {
    return windowLayer().getScale();
}

float scaleAround(const Node& node) {
    const Layers& layers = Layers::getInstance();
    for (const Node* above = &node; above; above = above->getParent()) {
        if (above == layers.full.get()) return std::min(above->getScaleX(), above->getScaleY());
        if (above == layers.window.get() || above == layers.top.get() || above == layers.alert.get())
            return windowScale();
    }
    return VisibleRect::hudScale();
}

float fullScale() {
    // Reads the visible rect and not the layer, so it does not build the layers.
    return 1 / Display::scale();
}

}  // namespace LayerManager
