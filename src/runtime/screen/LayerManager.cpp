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
        for (const auto& layer : {zeviScene, scene, sceneMask, ui, window, top, alert}) layer->setContentSize(visible);

        window->setAnchorPoint(anchor::CENTER);
        window->setPosition(VisibleRect::center());
        window->setScale(std::min(1.f, visible.width / Stage::DESIGN_SIZE.width));

        full->setContentSize(Stage::DESIGN_SIZE);
        full->setScale(visible.width / Stage::DESIGN_SIZE.width, visible.height / Stage::DESIGN_SIZE.height);
    }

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
    for (const Node* node = &opener; node; node = node->getParent()) {
        for (const auto& layer : {layers.top, layers.full, layers.alert})
            if (node == layer.get()) return *layer;
    }
    return *layers.window;
}

bool isInAPanel(const Node& node) {
    const Layers* layers = Layers::existing();
    if (!layers) return false;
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

float windowScale() {
    return windowLayer().getScale();
}

float scaleAround(const Node& node) {
    const Layers& layers = Layers::getInstance();
    for (const Node* above = &node; above; above = above->getParent()) {
        if (above == layers.top.get() || above == layers.alert.get()) return 1;
        if (above == layers.full.get()) return std::min(above->getScaleX(), above->getScaleY());
        if (above == layers.window.get()) return windowScale();
    }
    return VisibleRect::hudScale();
}

float fullScale() {
    return 1 / Display::scale();
}

}  // namespace LayerManager
