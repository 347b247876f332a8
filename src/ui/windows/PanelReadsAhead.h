#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/events/EventType.h"

class Node;
class PanelSlot;
struct OpenCloseRequest;

namespace ui {

/// While an opener of the panel of `event` is on screen, `read` is called in spare time, a step of its own once a
/// round of that panel's wants (`PanelsAhead`): it reads what the panel's first page reads of what the client knows
/// now, beside its pictures (the descriptions of the figures that it stands), so that the tap reads none of it. What
/// it reads is kept, so a second call finds it read and costs little.
void readsAhead(EventType event, std::function<void()> read);

/// Once a round of wants, for a closed panel that an opener on screen offers (`PanelsAhead`): its readers are called,
/// and the texts of its first page for the request made aside and asked for, in a step of their own, unless they are
/// due already.
void readAheadFor(const PanelSlot& panel, const OpenCloseRequest& request);

/// Asks for the glyphs of every label below `parts`, in the styles that they draw, to be rasterised in spare time:
/// `parts` are what a panel will show, made aside as it makes them and let go after.
void prepareTextsAhead(Node& parts);

/// A panel's title as `BasePanel::setTitleTxt` draws it, at the size it is given there, made aside for
/// `prepareTextsAhead`.
std::unique_ptr<Node> newTitleAside(std::string text, int fontSize = 26);

/// A view's texts as `BaseLayer::setText` places them by the layout `view` (a view's name or "View.section"), made
/// aside for `prepareTextsAhead`: those that the layout spells out, and `texts`, each by the name of its element, in
/// the looks that the layout gives it.
std::unique_ptr<Node> newLayoutTextsAside(const std::string& view,
                                          const std::vector<std::pair<std::string, std::string>>& texts);

/// For a reader that makes a panel's parts aside once a round: whether the texts are to be asked for again, the first
/// time, once they changed, and once the glyphs started afresh.
class TextsAsked {
public:
    bool due(std::string texts);

private:
    std::string texts_;
    uint64_t generation_ = 0;
    bool asked_ = false;
};

}  // namespace ui
