#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Color.h"
#include "ui/basics/Colors.h"
#include "ui/controls/Buttons.h"
#include "ui/text/HtmlUtil.h"

class HtmlLabel;

struct BossMapLinksOptions {
    /// Closes the panel that offers the links, on the way to the map.
    std::function<void()> closePanel;
    /// Names the question for a test or a guide.
    std::string alertTag;
    /// Stands before the links on their line.
    Markup caption;
    int fontSize = 20;
    Color color = ui::color::green;
    float width = 560;
    /// The face of the question's two buttons; none: the alert's own.
    std::optional<ui::ThemeButton> buttonFace;
};

namespace ui {

/// The links to the three maps where the random bosses roam, which the server events and the celebration offer. A tap
/// asks "是否前往？": walking there or teleporting there, the panel closing on the way, and the map's NPC talked to on
/// arrival.
std::unique_ptr<HtmlLabel> newBossMapLinks(const BossMapLinksOptions& options);

}  // namespace ui
