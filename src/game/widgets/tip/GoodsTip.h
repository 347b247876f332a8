#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GoodsModel;
class Node;
using GoodsPtr = std::shared_ptr<GoodsModel>;

/// A button that the caller adds to a tip. Like the others, it closes the tip after its action.
struct GoodsTipExtraButton {
    std::string label;
    std::function<void(const GoodsPtr&)> onClick;
    /// The face of a button without a label: the name of a picture of the common atlas.
    std::string picture{};
    /// When it holds, a guide points at the button.
    std::function<bool()> isShowGuide{};
    /// What that guide says.
    std::string guideText = "显示引导";
};

struct GoodsTipOptions {
    bool hideButtons = false;  ///< none of the buttons that follow from where the item lies
    bool noCompare = false;    ///< no worn item beside it
    std::vector<GoodsTipExtraButton> extraButtons;
    bool isGuildDepot = false;
    Node* parent = nullptr;  ///< the window layer unless given
    /// What was tapped: a tip of an item in a dialog above the panels opens above that dialog.
    const Node* opener = nullptr;
};

namespace GoodsTip {

/// Opens the pop-up that describes an item as it is now. It stays, above all panels, until one of its buttons is
/// tapped. Null and an unknown item open nothing.
void showGoodsTip(const GoodsPtr& goods, const GoodsTipOptions& options = {});

/// While `cell`, whose tap opens the tip of `goods`, is on screen, builds that tip once off the screen in spare time,
/// where the window decodes pictures in the background, so that what its first frame would do first is done: the
/// tables its sections read, the layouts and effects it shows, and the glyphs of its words rasterised; the tips' atlas
/// is decoded ahead meanwhile. Each kind of goods is prepared once; a cell that leaves the screen before its turn is
/// passed over.
void prepareAhead(Node& cell, const GoodsPtr& goods);
/// How many kinds of goods have had their tip prepared ahead so far.
size_t preparedAheadCount();

}  // namespace GoodsTip
