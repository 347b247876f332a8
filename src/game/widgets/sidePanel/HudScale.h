#pragma once

#include <functional>

class Node;

namespace ui {

/// A panel that is a part of the main screen is drawn smaller with the screen's other parts on a narrower screen: it
/// takes their scale as it enters, and again whenever the screen changes while `applies` holds (a panel that folds
/// away by its scale keeps it while folded).
void followHudScale(Node& panel, std::function<bool()> applies = nullptr);

}  // namespace ui
