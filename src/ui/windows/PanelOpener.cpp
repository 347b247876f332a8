#include "ui/windows/PanelOpener.h"

#include "base/ClassName.h"
#include "engine/Stage.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/Toolkit.h"
#include "ui/basics/Atlases.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/windows/BackKey.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/CoveredPanels.h"
#include "ui/windows/InFront.h"
#include "ui/windows/PanelsAhead.h"

bool PanelSlot::showsGrey(std::string_view atlas) const {
    const std::string path = ui::plistPath(atlas);
    return std::ranges::any_of(rules_.shownGrey, [&](const std::string& grey) {
        return !grey.starts_with('#') && ui::plistPath(grey) == path;
    });
}

std::vector<std::string> PanelSlot::getAtlasesAhead(const OpenCloseRequest& request) const {
    if (rules_.atlasesAhead) return rules_.atlasesAhead(request);
    std::vector<std::string> all = rules_.atlases;
    all.insert(all.end(), rules_.pageAtlases.begin(), rules_.pageAtlases.end());
    return all;
}

std::vector<std::string> PanelSlot::getGreyPictures() const {
    std::vector<std::string> pictures;
    for (const std::string& grey : rules_.shownGrey) {
        if (grey.starts_with('#')) pictures.push_back(grey.substr(1));
    }
    return pictures;
}

void PanelSlot::enrol(const std::type_info& view, std::optional<EventType> event, PanelRules rules, Factory factory) {
    if (factory_) return;  // a controller's init may run again
    name_ = classNameOf(view);
    event_ = event;
    rules_ = std::move(rules);
    factory_ = std::move(factory);
    if (event) listenPanel(this, *event, [this](const OpenCloseRequest& request) { handle(request); });
    PanelRegistry::getInstance().slots_.emplace_back(this);
}

void PanelSlot::handle(const OpenCloseRequest& request) {
    if (request.closes() || (isOpen() && rules_.whenOpen == WhenOpen::Close)) return close();
    if (rules_.gate && !rules_.gate(request)) {
        pending_ = request;
    } else {
        open(request);
    }
}

void PanelSlot::open(const OpenCloseRequest& request) {
    pending_.reset();
    if (waiting_ && rules_.whenOpen != WhenOpen::Rebuild) {
        // Asked for again while it waits for its pictures: shown now, its first frames drawing what is still on its
        // way, so that a wait whose answer never comes (a decoding cancelled with its picture) cannot keep it shut.
        ++openings_;
        return show(std::move(waiting_));
    }
    if (isOpen() && !waiting_ && rules_.whenOpen == WhenOpen::BringToFront) {
        PanelManager::brintToFront(getNode());
        CoveredPanels::apply();
    }
    if (isOpen() && rules_.whenOpen != WhenOpen::Rebuild) return;

    Subscription atlases = ui::borrowPlists(rules_.atlases);
    if (!atlases) return;
    close();
    request_ = request;
    auto view = factory_(request);
    // Until the view is freed, not only while it is shown: its counts and callbacks may draw in its closing frame.
    view->keepUntilFreed(std::move(atlases));
    if (auto* layer = dynamic_cast<BaseLayer*>(view.get()); layer && event_ && !layer->hasCloseEvent()) {
        layer->setCloseEvent(*event_);
    }
    // Held from here on, so that a view may close itself while it is being built.
    node_ = *view;
    PanelsAhead::opened(*this);
    // Where it will be shown, so that the pictures that its pages and it are surveyed for, as it is built and while it
    // waits off screen, lie where they will be drawn: else those of what lies off the screen there are missed.
    placeAsShown(*view);
    view->ensureBuilt();
    if (!node_) return;
    if (Stage::getInstance().decodesInBackground()) return showWhenDecoded(std::move(view));
    show(std::move(view));
}

Node& PanelSlot::layerOf() const {
    return rules_.layer ? rules_.layer() : LayerManager::windowLayer();
}

namespace {

/// Where the rules set the view's `screenAnchor` on its layer now.
Vec2 placeOnLayer(Node& (*layerOf)(), Vec2 screenAnchor, Vec2 offset, Vec2 (*offsetNow)()) {
    const Node& layer = layerOf();
    // The main screen's parts shrink on a narrow screen, and so does the distance from them.
    const float scale = layerOf == LayerManager::uiLayer ? VisibleRect::hudScale() : 1;
    return LayerManager::pointOfScreen(layer, screenAnchor) + offset * scale + (offsetNow ? offsetNow() : Vec2{});
}

/// Keeps a view beside the main screen's parts as the screen changes, drawn at their scale, and by as far as it has
/// moved itself since (a side panel slid away).
void followHudParts(Node& view, const PanelRules& rules) {
    ui::drawBesideHudParts(view);
    Stage::getInstance().visibleRectChanged.connect(
        view, [&view, layer = rules.layer, anchor = rules.screenAnchor, offset = rules.offset,
               offsetNow = rules.offsetNow, was = view.getPosition()]() mutable {
            const Vec2 now = placeOnLayer(layer, anchor, offset, offsetNow);
            view.setPosition(view.getPosition() + now - was);
            was = now;
        });
}

}  // namespace

void PanelSlot::placeAsShown(Node& view) const {
    if (!rules_.layer) return PanelManager::centre(view);
    view.setAnchorPoint(rules_.screenAnchor);
    view.setPosition(placeOnLayer(rules_.layer, rules_.screenAnchor, rules_.offset, rules_.offsetNow));
}

void PanelSlot::showWhenDecoded(std::unique_ptr<Node> view) {
    // The frames go on meanwhile; the screen stays as it was until the panel can be drawn whole.
    Node& built = *view;
    waiting_ = std::move(view);
    const uint64_t opening = ++openings_;
    const bool waits = Stage::getInstance().decodeWaitedFor(built, &layerOf(), guard([this, opening] {
                                                                if (opening != openings_ || !waiting_) return;
                                                                std::unique_ptr<Node> ready = std::move(waiting_);
                                                                if (node_) show(std::move(ready));
                                                            }));
    if (!waits) return show(std::move(waiting_));
    PanelsAhead::waited(*this);
}

void PanelSlot::show(std::unique_ptr<Node> view) {
    if (rules_.onClosed) view->addExitListener(guard(rules_.onClosed));
    if (!rules_.layer) {
        PanelManager::pushView(std::move(view));
        return;
    }
    placeAsShown(*view);
    if (rules_.layer == LayerManager::uiLayer) followHudParts(*view, rules_);
    // What opens onto the alert layer is read before it is answered, as an alert is.
    Node& shown = rules_.layer == LayerManager::alertLayer ? ui::addInFront(std::move(view), rules_.zOrder)
                                                           : rules_.layer().addChild(std::move(view), rules_.zOrder);
    if (BaseLayer* modal = modalWindow(shown)) {
        // It must be answered (a relive dialog, a question): the floating windows, a quick use that comes meanwhile
        // among them, keep clear of it as of an open panel of the stack, or wait; the toasts rise over it as over one.
        ScreenRoom::getInstance().standInFront(*modal, false);
        takeBackKey(*modal);
    }
}

BaseLayer* PanelSlot::modalWindow(Node& view) const {
    // A view off the stack that takes every touch of the screen is a window the player must answer or leave. The
    // login's screens on the full layer are no windows to leave, and alerts stand in front and take the key by
    // themselves.
    auto* modal = dynamic_cast<BaseLayer*>(&view);
    if (!modal || !modal->takesEveryTouch() || rules_.layer == LayerManager::fullLayer ||
        rules_.layer == LayerManager::alertLayer) {
        return nullptr;
    }
    return modal;
}

void PanelSlot::takeBackKey(BaseLayer& modal) {
    // The back key closes it as its close button would, when it is the frontmost window that answers the key.
    Node& view = modal;
    ui::answerBackKey(view, [this, modal = &modal] {
        if (node_.get() != modal) return false;
        if (!modal->closeByBackKey()) close();
        return true;
    });
}

void PanelSlot::openPending() {
    if (const auto request = std::exchange(pending_, std::nullopt)) open(*request);
}

void PanelSlot::close() {
    pending_.reset();
    if (waiting_) {
        // It was never shown: it goes without its closing.
        node_ = nullptr;
        waiting_.reset();
        if (rules_.onClosed) rules_.onClosed();
        return;
    }
    if (const auto view = std::exchange(node_, nullptr)) ui::dismiss(*view);
}

std::vector<PanelSlot*> PanelRegistry::all() {
    std::vector<PanelSlot*> slots;
    for (const auto& slot : getInstance().slots_) {
        if (slot) slots.push_back(slot.get());
    }
    return slots;
}

PanelSlot* PanelRegistry::findByEvent(EventType event) {
    const auto* slot =
        findIf(getInstance().slots_, [event](const auto& held) { return held && held->getEvent() == event; });
    return slot ? slot->get() : nullptr;
}

PanelSlot* PanelRegistry::find(std::string_view name) {
    const auto* slot =
        findIf(getInstance().slots_, [name](const auto& held) { return held && held->getName() == name; });
    return slot ? slot->get() : nullptr;
}
