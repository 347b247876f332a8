#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Singleton.h"

class Node;

/// What a view may tell the panel stack. A node that is pushed need not derive from this.
class PanelEntry {
public:
    virtual ~PanelEntry() = default;

    std::string viewName;       ///< its name on the stack; empty means its class name
    std::string openClassName;  ///< its code in the table of opening voices
    float win_offset_x = 0;     ///< how far right of the centre it stands

    /// Registers the view's anchors with the tutorial.
    virtual void setGuideObject() {}
    /// Called once the view has its z-order.
    virtual void sortBlackLayerByOrder() {}
    /// Takes the back key while it is the top panel, as its close button would; false leaves it to the stack.
    virtual bool closeByBackKey() { return false; }
    /// True for a panel that follows the role onto another map; the others that it was sent from close on arrival.
    virtual bool staysOverMapChange() const { return false; }
};

/// Filled in by the tutorial, which wants to know the open panels by name.
struct PanelGuide : Singleton<PanelGuide> {
    std::function<void(Node& view, const std::string& name)> registerView;
    std::function<void(Node& view, const std::string& name)> unregisterView;
};

/// The stack of open panels on the window layer. A panel that was removed by other means has left the stack.
/// Functions that take a pointer do nothing for null, so they can be given `handle.get()`.
namespace PanelManager {

inline constexpr int PANEL_Z_BASE = 100;
/// The z-order on the window layer of a view off the stack that stands in front of every open panel.
inline constexpr int ABOVE_PANELS_Z = 1000;

enum class Guide : bool { Register, Skip };

Node& pushNode(std::unique_ptr<Node> view, Guide guide);
/// Places the view where `pushView` shows it, on the window layer: centred, `win_offset_x` to the right.
void centre(Node& view);

/// Centres the view on top of the stack.
template <class View>
View& pushView(std::unique_ptr<View> view, Guide guide = Guide::Register) {
    return static_cast<View&>(pushNode(std::move(view), guide));
}

void popView(Node* view);
void brintToFront(Node* view);

// These two tell neither the tutorial nor the listeners of POP_VIEW.
void popViewNormal();
void clearView();
/// What the back key does: closes the top panel, and says whether there was one.
bool closeTopByBackKey();

/// The z-order that the next panel would get: above all open ones.
int getNextOrder();

Node* getView(int tag);
Node* getViewByViewName(std::string_view name);
bool isViewExist(int tag);
bool isViewExist(std::string_view name);
bool hasView();
/// The open panels, bottom first.
std::vector<Node*> views();

/// The view's name on the stack: its `viewName`, or else its class name.
std::string panelManagerTag(const Node& view);

}  // namespace PanelManager
