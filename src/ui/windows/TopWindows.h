#pragma once

#include <concepts>
#include <memory>

#include "runtime/screen/LayerManager.h"
#include "ui/basics/Nodes.h"
#include "ui/windows/BackKey.h"
#include "ui/windows/BaseLayer.h"

namespace ui {

/// Opens a small window beside the panel stack, centred on the top layer, as a panel's button opens a popup of its own
/// (a donation, a notice to edit). While it stands in front, the back key closes it as its close button would, and not
/// the panel behind it.
template <std::derived_from<BaseLayer> T>
T& openOnTop(std::unique_ptr<T> window) {
    T& shown = addCentered(LayerManager::topLayer(), std::move(window));
    answerBackKey(shown, [&shown] { return shown.closeByBackKey(); });
    return shown;
}

}  // namespace ui
