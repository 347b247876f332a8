#include "game/widgets/sidePanel/HudScale.h"

#include "engine/Stage.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/layout/ScreenRoom.h"

namespace ui {

void followHudScale(Node& panel, std::function<bool()> applies) {
    panel.addEnterListener([&panel] {
        panel.setScale(VisibleRect::hudScale());
        // The screen's floating windows that keep clear of the panel make way for its new size.
        ScreenRoom::getInstance().moved();
    });
    Stage::getInstance().visibleRectChanged.connect(panel, [&panel, applies = std::move(applies)] {
        if (!applies || applies()) panel.setScale(VisibleRect::hudScale());
    });
}

}  // namespace ui
