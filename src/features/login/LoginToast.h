#pragma once

#include "runtime/screen/LayerManager.h"
#include "ui/notices/NotifyOnScreen.h"

namespace login {

/// A toast in rich text, above the screens of the login.
inline void toast(const Markup& markup) {
    NotifyOnScreen::add(markup, {.bgImage = "other/tishitiaoBJ.png", .parent = &LayerManager::fullLayer()});
}

}  // namespace login
