#pragma once

class Node;

/// The seven full-screen layers, so that map, overlays, panels, tips and alerts always stack the same way.
/// They are built on first use and follow the window's shape.
namespace LayerManager {

/// The scene that holds them.
Node& createLayers();

// From the bottom to the top.
Node& sceneLayer();      ///< the map
Node& sceneMaskLayer();  ///< between map and overlays
Node& uiLayer();         ///< the main screen
Node& windowLayer();     ///< the panels of PanelManager; shrunk about its centre on a narrow screen
Node& topLayer();        ///< tips and effects above every panel
Node& fullLayer();       ///< 1280 x 720, stretched over the whole screen: toasts and login-time views
Node& alertLayer();      ///< the spinner and alerts

/// The window layer, or the layer that holds `opener` where that one is drawn above it: what a node opens then shows
/// over the node, and not beneath the dialog that holds it.
Node& layerAbove(const Node& opener);

/// Whether the node lies on the window layer or one above it, as a panel's parts do; the layers are not built for it.
bool isInAPanel(const Node& node);

/// The scale of the window layer. What lies on it and must cover the screen scales itself by the inverse.
float windowScale();
/// 1 divided by the smaller scale factor of the full layer.
float fullScale();
/// The scale at which the screen's parts around `node` are drawn, for what opens beside it on a layer of its own:
/// that of the panels and the main screen, which shrink on a narrow screen, or 1 on the top and alert layers, whose
/// dialogs keep their size.
float scaleAround(const Node& node);

}  // namespace LayerManager
