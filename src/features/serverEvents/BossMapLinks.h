#pragma once

#include <functional>
#include <memory>
#include <string>

class HtmlLabel;

namespace serverEvents {

/// The links to the three maps where the random bosses roam. A tap asks "是否前往？": walking there or teleporting
/// there, the panel closing by `closePanel` on the way, and the map's NPC talked to on arrival. `alertTag` names the
/// question for a test or a guide.
std::unique_ptr<HtmlLabel> newBossMapLinks(std::function<void()> closePanel, std::string alertTag = "");

}  // namespace serverEvents
