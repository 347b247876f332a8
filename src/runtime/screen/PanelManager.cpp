/*
 * Keeps the open panels in a list, bottom first, beside the window layer that owns their nodes.
 * Pushing a view records it, hands the node to the layer and then tells the tutorial; popping
 * undoes this in reverse. The functions reach the list through `stack()`, which first drops
 * entries whose node is gone, so they can use the remaining handles without a null check.
 */
#include "runtime/screen/PanelManager.h"

#include "base/ClassName.h"
#include "base/Containers.h"
#include "base/Log.h"
#include "engine/Stage.h"
#include "runtime/Hook.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/sound/GameMusicManager.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Reports.h"
#include "tables/voicePanel.h"

namespace PanelManager {
namespace {

struct Stacked {
    Handle<Node> view;
    std::string name;
};

struct Stack : Singleton<Stack>, Owner {
    Stack() {
        Stage::getInstance().visibleRectChanged.connect(*this, [this] { followCenter(); });
    }

    void followCenter() {
        // Moves the panels by the change of the centre instead of centring them again, which keeps
        // `win_offset_x` and any move made since: a centre going from 640 to 800 takes a panel at
        // 690 to 850.
        const Vec2 shift = VisibleRect::center() - std::exchange(center, VisibleRect::center());
        for (Node* view : views()) view->setPosition(view->getPosition() + shift);
    }

    std::vector<Stacked> panels;
    Vec2 center = VisibleRect::center();
};

void renumber(const std::vector<Stacked>& panels) {
    // Orders run without gaps from 101, which `getNextOrder` relies on. The handles are used
    // unchecked, so entries without a node must be gone by now.
    int order = PANEL_Z_BASE;
    for (const Stacked& panel : panels) panel.view->setZOrder(++order);
}

/// The stack, without the panels that were removed behind its back.
std::vector<Stacked>& stack() {
    auto& panels = Stack::getInstance().panels;
    const auto gone = std::erase_if(panels, [](const Stacked& panel) {
        if (!panel.view && gameGlobal().isDebug) {
            gprint("刚刚打开的界面{}通过pushView加入，但是通过其他途径已经移除了", panel.name);
        }
        return !panel.view;
    });
    if (gone > 0) renumber(panels);
    return panels;
}

/// False when the view was not on the stack.
bool takeOff(const Node& view) {
    auto& panels = stack();
    const bool found = std::erase_if(panels, [&](const Stacked& panel) { return panel.view.get() == &view; }) > 0;
    renumber(panels);
    return found;
}

void playOpeningVoice(const std::string& code) {
    if (code.empty()) return;
    std::string voice;
    // The loop does not stop at a match: where several rows carry the code, the last one decides.
    for (const auto row : gameconfig::voicePanel()) {
        if (row.open_class_mobile() == code) voice = row.open_voice();
    }
    if (!voice.empty()) GameMusicManager::playEffect2(voice);
}

}  // namespace

std::string panelManagerTag(const Node& view) {
    const auto* entry = dynamic_cast<const PanelEntry*>(&view);
    return entry && !entry->viewName.empty() ? entry->viewName : classNameOf(typeid(view));
}

void centre(Node& view) {
    const auto* entry = dynamic_cast<const PanelEntry*>(&view);
    view.setAnchorPoint(anchor::CENTER);
    view.setPosition(VisibleRect::center() + Vec2(entry ? entry->win_offset_x : 0, 0));
}

Node& pushNode(std::unique_ptr<Node> owned, Guide guide) {
    Node& view = *owned;
    // Built before the name is read, so that a `viewName` set while building counts.
    view.ensureBuilt();
    auto* entry = dynamic_cast<PanelEntry*>(&view);
    const std::string name = panelManagerTag(view);
    if (entry) playOpeningVoice(entry->openClassName);
    GameUtil::sendShenHeLog(name);

    centre(view);
    // Taken before the view joins the stack: with two panels open it gets 103, the same number
    // `renumber` would give the third.
    view.setZOrder(getNextOrder());
    // On the stack before it enters the screen, where it may already open another panel or close itself.
    stack().push_back({view, name});
    LayerManager::windowLayer().addChild(std::move(owned));
    // A view that closed itself on entering is not registered with the tutorial.
    if (view.isRemoved()) return view;

    // `Guide::Skip` leaves out only the view's anchors; the `registerView` hook is called either
    // way.
    if (entry && guide == Guide::Register) entry->setGuideObject();
    if (entry) entry->sortBlackLayerByOrder();
    callHook(PanelGuide::getInstance().registerView, view, name);
    return view;
}

void popView(Node* view) {
    if (!view || view->isRemoved()) return;
    if (const auto& unregisterView = PanelGuide::getInstance().unregisterView) {
        unregisterView(*view, panelManagerTag(*view));
        dispatchEvent<EventType::POP_VIEW>();
        // The hook or a listener of `POP_VIEW` may have removed the view already.
        if (view->isRemoved()) return;
    }
    // A view that was never pushed is logged, but still removed from its parent.
    if (!takeOff(*view)) gprint("{}界面，没有用pushView添加，但是使用了popview进行移除", classNameOf(typeid(*view)));
    view->removeFromParent();
}

void brintToFront(Node* view) {
    auto& panels = stack();
    // The other panels keep their relative order: A, B, C with A brought forward becomes B, C, A.
    // A view not on the stack changes nothing.
    std::ranges::stable_partition(panels, [&](const Stacked& panel) { return panel.view.get() != view; });
    renumber(panels);
}

void popViewNormal() {
    if (!hasView()) return;
    Node& top = *stack().back().view;
    takeOff(top);
    top.removeFromParent();
    gprint("pop后，当前还有{}层界面", stack().size());
}

bool closeTopByBackKey() {
    if (!hasView()) return false;
    Node* top = stack().back().view.get();
    auto* entry = dynamic_cast<PanelEntry*>(top);
    // A panel that answers true has dealt with the key itself, so it is not popped here.
    if (!entry || !entry->closeByBackKey()) popView(top);
    return true;
}

void clearView() {
    // The list is emptied before the first removal, so code that runs while a panel leaves finds
    // an empty stack and cannot change the list being walked. A handle may turn null on the way if
    // one removal takes another panel with it.
    for (const Stacked& panel : std::exchange(stack(), {})) {
        if (panel.view) panel.view->removeFromParent();
    }
}

int getNextOrder() {
    return PANEL_Z_BASE + static_cast<int>(stack().size()) + 1;
}

Node* getView(int tag) {
    const Stacked* found = findIf(stack(), [&](const Stacked& panel) { return panel.view->getTag() == tag; });
    return found ? found->view.get() : nullptr;
}

Node* getViewByViewName(std::string_view name) {
    const Stacked* found = findIf(stack(), [&](const Stacked& panel) { return panel.name == name; });
    return found ? found->view.get() : nullptr;
}

bool isViewExist(int tag) {
    return getView(tag) != nullptr;
}

bool isViewExist(std::string_view name) {
    return getViewByViewName(name) != nullptr;
}

bool hasView() {
    return !stack().empty();
}

// Returns a copy of the list, so a caller may open or close panels while walking it; the pointers
// do not keep the nodes alive.
std::vector<Node*> views() {
    std::vector<Node*> open;
    for (const Stacked& panel : stack()) open.push_back(panel.view.get());
    return open;
}

}  // namespace PanelManager
