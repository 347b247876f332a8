#pragma once

#include "base/Geometry.h"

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
Node& topLayer();        ///< tips and effects above every panel, at the panels' scale
Node& fullLayer();       ///< 1280 x 720, stretched over the whole screen: toasts and login-time views
Node& alertLayer();      ///< the spinner, alerts and toasts, at the panels' scale

/// The window layer, or the layer that holds `opener` where that one is drawn above it: what a node opens then shows
/// over the node, and not beneath the dialog that holds it.
Node& layerAbove(const Node& opener);

/// Whether the node lies on the window layer or one above it, as a panel's parts do; the layers are not built for it.
bool isInAPanel(const Node& node);

/// The point of the layer that a view standing at `screenAnchor` of the screen has there, in the layer's space: on
/// the layers above the panels, which are scaled about the screen's centre as the panels are, that point of the
/// screen itself, so that what keeps to an edge or a corner of the screen keeps to it on a narrow screen, drawn
/// smaller, as the main screen's parts do; on the others, that point of the layer's own box (on the window layer, a
/// view reads the scaled layer's edge, as the panels' frames do).
Vec2 pointOfScreen(const Node& layer, Vec2 screenAnchor);

/// The scale of the window layer, and of the top and alert layers above it. What lies on them and must cover the
/// screen lays a backdrop behind itself (`ui::dimScreenBehind`), which follows the screen whatever the scale.
float windowScale();
/// 1 divided by the smaller scale factor of the full layer.
float fullScale();
/// The scale at which the screen's parts around `node` are drawn, for what opens beside it on a layer of its own:
/// that of the panels and of the layers over them, or of the main screen, which all shrink on a narrow screen.
float scaleAround(const Node& node);

}  // namespace LayerManager
