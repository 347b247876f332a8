#pragma once

class Node;

/// A rule of the panel stack: a full-window panel (`BasePanel` of style 1) with another full-window panel above it
/// that covers its frame draws nothing and takes no tap, and is back as it was once that one closes or goes below it.
/// Its side tabs, which reach out of its frame, would stand beside the page over it, looking live and taking no tap;
/// and what lies wholly under another needs no drawing. Only what the rule hid is shown again.
namespace CoveredPanels {

/// Hides and shows again by the rule, as the stack is now; `leaving` is a panel on its way off it. A full-window panel
/// asks for it as it enters and leaves the screen, and the stack's order changes through `PanelSlot`.
void apply(const Node* leaving = nullptr);

}  // namespace CoveredPanels
