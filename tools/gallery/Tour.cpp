#include "gallery/Tour.h"

#include "base/ClassName.h"
#include "base/Containers.h"
#include "base/Text.h"
#include "devserver/core/Player.h"
#include "devserver/domains/Peers.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "gallery/Holdings.h"
#include "gallery/Inspection.h"
#include "gallery/Screen.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "runtime/Census.h"
#include "runtime/Hook.h"
#include "runtime/net/ProtoManager.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "ui/Toolkit.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/ScrollView.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/BackKey.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/NoThroughLayer.h"
#include "ui/windows/PanelOpener.h"

namespace gallery {
namespace {

/// Long enough for a view to slide in and for its requests to be answered.
constexpr double OPENING_SECONDS = 0.6;
/// Long enough for toasts and closing effects to end.
constexpr double FADING_SECONDS = 6;
/// How often a closing like one before it looks whether the client is back where that one left it.
constexpr double SETTLING_STEP = 0.25;
/// Long enough for a refused tab's toast or dialog to come, from the client or from the server's answer.
constexpr double REFUSAL_SECONDS = 0.2;
/// Long enough for a request that takes the role elsewhere to bring it onto another map, or its refusal.
constexpr double MOVING_SECONDS = 2;

/// Every layer but the map's, where things come and go by themselves.
std::vector<Node*> overlayLayers() {
    using namespace LayerManager;
    return {&sceneMaskLayer(), &uiLayer(), &windowLayer(), &topLayer(), &fullLayer(), &alertLayer()};
}

/// The views on those layers, toasts aside.
std::vector<Node*> overlayViews() {
    std::vector<Node*> views;
    for (Node* layer : overlayLayers()) {
        for (Node* view : layer->getChildren()) {
            if (view->getName() != "toast") views.push_back(view);
        }
    }
    return views;
}

/// The views with an opener on the map's layer: effects over the map, such as a rain of petals, which end by
/// themselves after their time.
std::vector<PanelSlot*> mapEffects() {
    std::vector<PanelSlot*> effects;
    for (PanelSlot* slot : PanelRegistry::all()) {
        if (slot->isOpen() && slot->getNode()->isWithin(LayerManager::sceneLayer())) effects.push_back(slot);
    }
    return effects;
}

/// The nodes of those views, and the layers, that run an action: a delayed call or an effect.
size_t actingNodes() {
    auto acting = static_cast<size_t>(
        std::ranges::count_if(overlayLayers(), [](Node* layer) { return layer->getNumberOfRunningActions() > 0; }));
    for (Node* view : overlayViews()) {
        view->forEachNode([&](Node& node) {
            if (node.getNumberOfRunningActions() > 0) ++acting;
        });
    }
    return acting;
}

/// The toasts, shown or waiting for room, and the views of the overlay layers at one moment: what tells a player
/// why a tap did nothing comes after it.
class Notices {
public:
    Notices() {
        Stage::getInstance().getRoot().forEachNode([this](Node& node) {
            if (node.getName() == "toast") seen_.emplace_back(&node);
        });
        for (Node* view : overlayViews()) seen_.emplace_back(view);
    }

    bool anyNewSince() const {
        bool found = false;
        Stage::getInstance().getRoot().forEachNode(
            [&](Node& node) { found = found || (node.getName() == "toast" && isNew(node)); });
        return found || std::ranges::any_of(overlayViews(), [this](Node* view) { return isNew(*view); });
    }

private:
    bool isNew(const Node& node) const {
        return !findIf(seen_, [&](const Handle<Node>& each) { return each.get() == &node; });
    }

    std::vector<Handle<Node>> seen_;
};

/// Whether what takes a touch first is a window of its own over the tab's, such as a dialog or a menu.
bool isDialogOver(const Node& front, const Node& tab) {
    return enclosingWindow(front) != enclosingWindow(tab);
}

/// Whether what takes a touch first is a menu or a tip that a touch beside it closes, as a drop-down list does, and
/// the tab lies beside it: a player's tap on the tab only closes it.
bool isMenuOver(const Node& front, const Node& tab) {
    for (const Node* node = &front; node; node = node->getParent()) {
        const auto* layer = dynamic_cast<const NoThroughLayer*>(node);
        if (layer && layer->closesOnATouchOutside() && !tab.isWithin(*layer)) return true;
    }
    return false;
}

/// Whether what takes a touch first lies on a layer over the button that claims every touch, as a drawer with its shade
/// does: while it is out the button is not offered.
bool isModalOver(const Node& front, const Node& button) {
    for (const Node* node = &front; node; node = node->getParent()) {
        const auto* layer = dynamic_cast<const BaseLayer*>(node);
        if (layer && layer->takesEveryTouch() && !button.isWithin(*layer)) return true;
    }
    return false;
}

/// What keeps a touch at `point` from all behind it, as the dispatcher says: what lets a touch on, such as a pointer
/// of the guide, covers nothing. A window over everything that lets some touches through (an unfolded console whose
/// texts lie there) is first moved aside by a touch beside everything, as a player would.
const Node* frontAt(Vec2 point) {
    if (screen::moveAsidePassingCover(point)) LocalWorld::advance(0.1);
    return TouchDispatcher::reach(Stage::getInstance().getRoot(), point).keeper;
}

/// How a player tells a button: by its words, else by its place's name, else by its picture.
std::string nameOf(UIButton& button) {
    const std::string& caption = button.getString();
    if (!caption.empty() && !caption.ends_with(".png")) return caption;
    return button.getName().empty() ? caption : button.getName();
}

/// The buttons of the view of these kinds that take a touch, in drawing order.
std::vector<Handle<UIButton>> buttonsIn(Node& view, std::initializer_list<ButtonKind> kinds) {
    std::vector<Handle<UIButton>> found;
    screen::walkVisible(view, [&](Node& node) {
        // A bar's tabs are turned as tabs.
        if (dynamic_cast<TabBar*>(&node)) return false;
        auto* button = dynamic_cast<UIButton*>(&node);
        if (button && contains(kinds, button->getKind()) && button->isEnabled()) found.emplace_back(button);
        return true;
    });
    return found;
}

/// Those that lead to another view.
std::vector<Handle<UIButton>> waysIn(Node& view) {
    return buttonsIn(view, {ButtonKind::ShowsAView, ButtonKind::ReplacesPanel});
}

/// Those that claim, buy or change something on the server.
std::vector<Handle<UIButton>> deedsIn(Node& view) {
    return buttonsIn(view, {ButtonKind::Claims, ButtonKind::Buys, ButtonKind::Changes});
}

/// Whether a deed of this kind leaves the page: it closes its panel, or takes the role elsewhere.
bool leaves(ButtonKind kind) {
    return kind == ButtonKind::Closes || kind == ButtonKind::MovesRole;
}

/// The deeds of the page and then the buttons that leave it, which come last.
std::vector<Handle<UIButton>> deedsThenLeavingIn(Node& view) {
    std::vector<Handle<UIButton>> found = deedsIn(view);
    for (const Handle<UIButton>& button : buttonsIn(view, {ButtonKind::Closes, ButtonKind::MovesRole}))
        found.push_back(button);
    return found;
}

/// Counts the requests that take the role elsewhere (`moves_role` in the schema) while it lives, passing each on to
/// whoever heard them before.
class MovesSent {
public:
    MovesSent() : before_(MoveHooks::getInstance().sent.function()) {
        MoveHooks::getInstance().sent = [this](const MessageKind& request) {
            ++count_;
            if (before_) before_(request);
        };
    }
    MovesSent(const MovesSent&) = delete;
    MovesSent& operator=(const MovesSent&) = delete;
    ~MovesSent() { MoveHooks::getInstance().sent = before_; }

    int count() const { return count_; }

private:
    std::function<void(const MessageKind&)> before_;
    int count_ = 0;
};

/// Whether the local server holds another player beside the role: one of its peers (a guild member, a partner, a team
/// mate), or another client in the game.
bool anotherPlayerIsThere(devserver::Server& server, const devserver::Player& me) {
    return std::ranges::any_of(server.players(), [&](const devserver::Player* other) {
        if (other->id == me.id) return false;
        const auto peerOf = other->counters.find(devserver::Peers::PEER_OF);
        return (peerOf != other->counters.end() && peerOf->second == me.id) || server.isInGame(*other);
    });
}

/// The views that the back key rightly leaves where they stand, by class, and why.
struct KeptByTheBackKey {
    const char* view;
    const char* why;
};
constexpr KeptByTheBackKey KEEPS_THE_BACK_KEY[] = {
    {"TeamBossDropView", "its close asks first whether to give up the roll, and the back key does as its close"},
    {"FactionNpcView", "its close asks first whether to leave without a faction, and the back key does as its close"},
    {"RewardConfirmView", "it stays until the reward is claimed: its close says 您还未领取奖励！"},
    {"HallOfFameFinishView", "a stage's result, which its buttons or its count-down of 30 seconds end"},
    {"HallOfFameFailView", "a stage's result, which its buttons or its count-down of 30 seconds end"},
    {"SummonZhanshenView", "the first summon's strip, which holds every touch for its two seconds and goes by itself"},
    {"ErrorView", "the error console in the corner, which its arrow folds; touches beside its texts go on to the game"},
};

/// Why the back key leaves the view, where it is meant to; null where it is not.
const char* keepsTheBackKey(const Node& view) {
    const std::string name = classNameOf(typeid(view));
    const auto* kept = findIf(KEEPS_THE_BACK_KEY, [&](const KeptByTheBackKey& each) { return name == each.view; });
    return kept ? kept->why : nullptr;
}

/// Whether the view covers the screen as a window that the player must be able to leave: a layer that claims every
/// touch beside it (the panels of the stack among them), on any layer but the login's screens', where the back key asks
/// whether to leave the game.
bool coversTheScreen(const Node& view) {
    const auto* layer = dynamic_cast<const BaseLayer*>(&view);
    return layer && layer->takesEveryTouch() && !view.isWithin(LayerManager::fullLayer());
}

/// Whether the back key goes to one of the views, and is not meant to be kept there: the window that it would go to
/// first is one of them, or lies in one.
bool backKeyGoesTo(const std::vector<Handle<Node>>& views) {
    const Node* front = ui::backKeyWindow();
    return front && std::ranges::any_of(views, [front](const Handle<Node>& view) {
               return view && view->isOnScreen() && (front->isWithin(*view) || view->isWithin(*front)) &&
                      !keepsTheBackKey(*view);
           });
}

/// Whether the role is on its way somewhere, on foot.
bool isUnderWay() {
    const MyPlayer* me = ElementsManager::justGetMyPlayer();
    return me && me->isUnderWay();
}

/// Whether the button shows that its deed is done: gone, hidden, greyed or with other words.
bool hasTurned(const Handle<UIButton>& button, const std::string& caption) {
    return !button || !button->isShown() || !button->isEnabled() || button->isGrey() || button->getString() != caption;
}

/// How many nodes lie above it.
int depthOf(const Node* node) {
    int depth = 0;
    for (const Node* above = node->getParent(); above; above = above->getParent()) ++depth;
    return depth;
}

/// Brings the node into the view of the lists that hold it, as a finger would scroll to it.
void bringIntoView(Node& node) {
    for (Node* above = node.getParent(); above; above = above->getParent()) {
        if (auto* list = dynamic_cast<ScrollView*>(above)) list->reveal(node);
    }
}

}  // namespace

/// What the client holds at one moment.
struct Tour::Stock {
    Stock() {
        for (Node* view : overlayViews()) {
            views.emplace_back(view);
            view->forEachNode([this](Node&) { ++nodes; });
        }
    }

    bool holds(const Node& view) const {
        return findIf(views, [&](const auto& each) { return each && view.isWithin(*each); }) != nullptr;
    }

    std::vector<Handle<Node>> views;
    size_t nodes = 0;
    size_t listeners = Census::listeners();
    size_t timers = Census::repeatingTimers();
    std::vector<std::string> atlases = SpriteFrameCache::getInstance().getLoadedAtlases();
    std::int64_t timersAdded = Census::timersAdded();
    size_t acting = actingNodes();
    std::vector<PanelSlot*> effects = mapEffects();
};

Tour::Tour(Sample sample) : sample_(std::move(sample)), own_(std::in_place), world_(*own_) {}

Tour::Tour(Sample sample, LocalWorld& arrived)
    : sample_(std::move(sample)), world_(arrived), arrived_(sharedArrival(sample_)) {
    if (arrived_ == Shared::None) throw std::logic_error(sample_.name + " arrives in a way of its own");
}

Tour::Shared Tour::sharedArrival(const Sample& sample) {
    if (sample.beforeLogin || !sample.role.veteran || sample.role.level || sample.role.prepare) return Shared::None;
    return sample.map != 0 ? Shared::Entered : Shared::InTheCity;
}

void Tour::arriveAt(LocalWorld& world, Shared point) {
    if (point == Shared::None) return;
    world.enter();
    if (point == Shared::InTheCity) waitOutToasts(world);
}

void Tour::arrive() {
    if (arrived_ == Shared::None && !sample_.beforeLogin) world_.enter(sample_.role);
    if (sample_.map != 0) world_.goTo(sample_.map);
    if (arrived_ != Shared::InTheCity) waitOutToasts(world_);
    if (sample_.prepare) sample_.prepare(world_);
    LocalWorld::settle();
    // The idle nudge would appear half-way through a tour, and count as left behind.
    playerGuide().isGuideShow = false;
    playerGuide().removeGuideAni();
}

std::vector<std::string> Tour::run() {
    arrive();
    const Stock before;
    // Such a view belongs to the screen or the map, and is not ours to open and close.
    const bool standing = findView() != nullptr;
    // Its buttons are the screen's own, whose panels are samples of their own.
    followsWays_ = !standing;
    if (!standing || sample_.open) open();
    if (sample_.then) {
        sample_.then(world_);
        LocalWorld::advance(OPENING_SECONDS);
        // The toast that a step raises, as a claim's, would lie over the first picture.
        if (!sample_.picturesToasts) waitOutToasts(world_);
    }
    view_ = findView();
    if (!view_) {
        throw std::runtime_error(fmt::format("no {} is on the screen, which shows {}", viewName(),
                                             text::join(screen::texts(Stage::getInstance().getRoot()), " | ")));
    }

    show(sample_.name);
    visitTabs(sample_.name, {});
    if (!standing && view_) {
        // A player leaves the view by the back key as well, and what it brought with it.
        std::vector<Handle<Node>> opened;
        for (Node* view : overlayViews()) {
            if (!before.holds(*view) && view->isShown()) opened.emplace_back(view);
        }
        leaveByBackKey(opened, sample_.name);
        checkLeftovers(before);
    }
    return findings_;
}

void Tour::leaveByBackKey(const std::vector<Handle<Node>>& opened, const std::string& page) {
    for (size_t pressed = 0; pressed <= opened.size() && backKeyGoesTo(opened); ++pressed) {
        const Stock held;
        Stage::getInstance().pressKey(Key::Back);
        world_.pass(OPENING_SECONDS);
        // What a press brings, such as the question whether to leave the game, is a finding, and goes again.
        for (Node* view : overlayViews()) {
            if (held.holds(*view)) continue;
            note(page, fmt::format("the back key brings {} {}", classNameOf(typeid(*view)), view->getName()));
            close(*view);
        }
    }
    for (const Handle<Node>& view : opened) {
        if (!view || !view->isShown() || !coversTheScreen(*view) || keepsTheBackKey(*view)) continue;
        note(page, fmt::format("the back key leaves {} {} on the screen", classNameOf(typeid(*view)), view->getName()));
    }
}

std::string Tour::viewName() const {
    return sample_.view.empty() ? panelName() : sample_.view;
}

Node* Tour::findView() const {
    const std::string name = viewName();
    Node* foremost = nullptr;
    screen::walkVisible(Stage::getInstance().getRoot(), [&](Node& node) {
        if (node.getName() == name || classNameOf(typeid(node)) == name) foremost = &node;
        return true;
    });
    return foremost;
}

void Tour::requestOpening() {
    PanelSlot* slot = PanelRegistry::find(panelName());
    const auto event = slot ? slot->getEvent() : std::nullopt;
    if (sample_.open) {
        sample_.open(world_);
    } else if (event) {
        openPanel(*event, sample_.request);
    } else if (slot) {
        slot->open(sample_.request);
    }
}

void Tour::open() {
    requestOpening();
    LocalWorld::advance(OPENING_SECONDS);
}

bool Tour::openAgain() {
    requestOpening();
    // Only what the closing after it leaves is looked at.
    world_.pass(OPENING_SECONDS);
    if (findView()) return true;
    // The closings after it would then compare with nothing opened between them: the sample's opening must bring the
    // view by itself, the steps that lead to it included.
    note(sample_.name, fmt::format("no {} comes back when it is opened again", viewName()));
    return false;
}

std::vector<Node*> Tour::overlays() {
    return overlayViews();
}

void Tour::close(Node& view) {
    const auto slots = PanelRegistry::all();
    const auto* slot = findIf(slots, [&](const PanelSlot* each) { return each->getNode() == &view; });
    if (const auto event = slot ? (*slot)->getEvent() : std::nullopt) {
        closePanel(*event);
    } else {
        ui::dismiss(view);
    }
}

/// Turns to every tab of the bars that are new on this page, and from each to the bars that it brings.
void Tour::visitTabs(const std::string& page, std::vector<Handle<TabBar>> passed) {
    if (!view_ || !followWays(page) || !doDeeds(page)) return;
    std::vector<TabBar*> found;
    for (TabBar* bar : TabBar::findAll(*view_)) {
        if (!findIf(passed, [&](const auto& each) { return each.get() == bar; })) found.push_back(bar);
    }
    // A bar deeper in the view stands on a page of one nearer its top, whatever the order of their nodes: a hall's
    // menu built after its page is still the outer bar.
    std::ranges::stable_sort(found, {}, depthOf);
    std::vector<Handle<TabBar>> fresh(found.begin(), found.end());
    passed.insert(passed.end(), fresh.begin(), fresh.end());

    // Inner bars first: turning an outer one takes them away.
    for (size_t depth = fresh.size(); depth-- > 0;) {
        Handle<TabBar> bar = fresh[depth];
        if (!bar) continue;
        const std::vector<std::string> captions = captionsOf(*bar);
        const int first = bar->getSelectedIndex();
        for (int index = 1; index <= std::ssize(captions); ++index) {
            if (!bar) {
                // The choice before rebuilt the bar, as a menu from the server does: its tabs go on in the new one.
                bar = findBar(captions);
                if (!bar) {
                    note(page, fmt::format("the tabs after \"{}\" are out of reach: choosing it took its bar away",
                                           captions.at(index - 2)));
                    break;
                }
                passed.push_back(bar);
            }
            // A greyed tab says by itself that it is not offered.
            if (index == first || !bar->isTabVisible(index) || !bar->getButtonAtIndex(index).isEnabled()) continue;
            const std::string tabPage = fmt::format("{}-{}{}", page, std::string(depth, '_'), index);
            if (!turnTo(*bar, index, tabPage)) continue;
            if (!view_) {
                note(tabPage, fmt::format("the view is gone once tab \"{}\" is chosen", captions.at(index - 1)));
                return;
            }
            if (!bar) {
                bar = findBar(captions);
                if (bar) passed.push_back(bar);
            }
            show(tabPage);
            // A tab that opens may still say something in a toast, as the private chat's does while no one is chosen:
            // it belongs to this page's picture, not to those of the pages after it.
            waitOutToasts(world_);
            visitTabs(tabPage, passed);
        }
    }
}

std::vector<std::string> Tour::captionsOf(TabBar& bar) {
    std::vector<std::string> captions;
    for (int index = 1; index <= bar.getTabCount(); ++index)
        captions.push_back(bar.getButtonAtIndex(index).getString());
    return captions;
}

TabBar* Tour::findBar(const std::vector<std::string>& captions) const {
    if (!view_) return nullptr;
    for (TabBar* bar : TabBar::findAll(*view_)) {
        if (captionsOf(*bar) == captions) return bar;
    }
    return nullptr;
}

bool Tour::turnTo(TabBar& bar, int index, const std::string& page) {
    const Handle<TabBar> held(&bar);
    UIButton& tab = bar.getButtonAtIndex(index);
    const std::string caption = tab.getString();
    // As a finger would: the tab is brought into its bar's view and tapped there, unless a dialog that the sample
    // opened lies over it, which the tap would close.
    bar.reveal(tab);
    const Vec2 middle = tab.getWorldBox().center();
    const Node* front = frontAt(middle);
    // A menu that the sample opened closes at the first tap, and the tab is tapped again: the pages after this one
    // show the tab as a player sees it.
    if (front && isMenuOver(*front, tab)) {
        Stage::getInstance().tap(middle);
        LocalWorld::advance(REFUSAL_SECONDS);
        if (!held) return false;
        front = frontAt(middle);
    }
    const Notices before;
    bool chosen = false;
    if (front && !front->isWithin(tab) && isDialogOver(*front, tab)) {
        chosen = bar.select(index);
    } else {
        Stage::getInstance().tap(middle);
        chosen = !held || held->getSelectedIndex() == index;
        if (!chosen && !before.anyNewSince() && held->select(index)) {
            chosen = true;
            note(page, fmt::format("tab \"{}\" cannot be tapped: {}", caption,
                                   front ? "it is covered by " + classNameOf(typeid(*front)) + " " + front->getName()
                                         : "nothing takes a touch there"));
        }
    }
    if (chosen) {
        LocalWorld::advance(OPENING_SECONDS);
        return true;
    }
    // A tab that is not open yet says why, in a toast or a dialog.
    LocalWorld::advance(REFUSAL_SECONDS);
    if (!before.anyNewSince()) note(page, fmt::format("tab \"{}\" is refused without a word", caption));
    // That toast would lie over the pictures of the tabs after it.
    waitOutToasts(world_);
    return false;
}

bool Tour::followWays(const std::string& page) {
    if (!followsWays_) return true;
    int followed = 0;
    // A way that put another panel in this one's place opened it anew: its ways are looked for again.
    for (const Node* scanned = nullptr; view_ && view_.get() != scanned;) {
        scanned = view_.get();
        for (const Handle<UIButton>& way : waysIn(*view_)) {
            if (!way || !way->isShown() || contains(followed_, nameOf(*way))) continue;
            followed_.push_back(nameOf(*way));
            const std::string wayPage = fmt::format("{}~{}", page, followed + 1);
            if (follow(*way, page, wayPage)) ++followed;
            if (view_.get() != scanned) break;
        }
    }
    return static_cast<bool>(view_);
}

bool Tour::reach(UIButton& button, const std::string& page) {
    bringIntoView(button);
    const Vec2 middle = button.getWorldBox().center();
    const Node* front = frontAt(middle);
    if (front && front->isWithin(button)) return true;
    // A dialog that the sample opened over it is left in place.
    if (front && (isDialogOver(*front, button) || isModalOver(*front, button))) return false;
    note(page, fmt::format("button \"{}\" cannot be tapped: {}", nameOf(button),
                           front ? "it is covered by " + classNameOf(typeid(*front)) + " " + front->getName()
                                 : "nothing takes a touch there"));
    return false;
}

bool Tour::follow(UIButton& button, const std::string& page, const std::string& wayPage) {
    const std::string name = nameOf(button);
    if (!reach(button, page)) return false;
    const Notices before;
    const Stock held;
    const std::vector<std::string> looks = screen::texts(*view_);
    Stage::getInstance().tap(button.getWorldBox().center());
    world_.pass(OPENING_SECONDS);
    std::vector<Handle<Node>> opened;
    for (Node* view : overlayViews()) {
        if (!held.holds(*view)) opened.emplace_back(view);
    }
    if (!view_) {
        if (opened.empty()) {
            note(page, fmt::format("the view is gone once button \"{}\" is tapped", name));
            return false;
        }
        // A panel that takes this one's place, as two that are never shown together do: that one is left again, and
        // this one opened anew for the ways and tabs after it.
        for (const Handle<Node>& view : opened) {
            if (view) close(*view);
        }
        world_.pass(OPENING_SECONDS);
        if (!openAgain()) return false;
        view_ = findView();
        return true;
    }
    if (opened.empty()) {
        if (screen::texts(*view_) != looks) {
            // Another view of this one: a page of its own. A toast that came with it would lie over the pages after.
            show(wayPage);
            waitOutToasts(world_);
            return true;
        }
        if (!before.anyNewSince()) note(page, fmt::format("button \"{}\" does nothing to be seen", name));
        waitOutToasts(world_);
        return false;
    }
    // A sub-panel, or a dialog: looked at, and left again as a player would leave it, by the back key first, which
    // closes it before the panel behind.
    for (const Handle<Node>& view : opened) {
        if (view) {
            for (const std::string& finding : inspectLayout(*view)) note(wayPage, finding);
        }
    }
    leaveByBackKey(opened, wayPage);
    if (!view_) {
        note(wayPage, fmt::format("the back key closes the panel behind what \"{}\" opened", name));
        if (!openAgain()) return false;
        view_ = findView();
        return true;
    }
    for (const Handle<Node>& view : opened) {
        if (view) close(*view);
    }
    for (double waited = 0; waited < FADING_SECONDS &&
                            std::ranges::any_of(opened, [](const auto& view) { return view && view->isOnScreen(); });
         waited += SETTLING_STEP) {
        world_.pass(SETTLING_STEP);
    }
    waitOutToasts(world_);
    return true;
}

bool Tour::doDeeds(const std::string& page) {
    if (!followsWays_) return true;
    // A deed that closes its panel, as a claim of the one gift that it offers may: the view is opened anew for the
    // deeds after it.
    for (const Node* scanned = nullptr; view_ && view_.get() != scanned;) {
        scanned = view_.get();
        for (const Handle<UIButton>& deed : deedsThenLeavingIn(*view_)) {
            if (!deed || !deed->isShown() || !deed->isEnabled()) continue;
            const std::string key = fmt::format("{}:{}", static_cast<int>(deed->getKind()), nameOf(*deed));
            if (contains(followed_, key)) continue;
            followed_.push_back(key);
            if (deed->needsAnotherPlayer() &&
                (sample_.beforeLogin || !anotherPlayerIsThere(world_.server(), world_.player()))) {
                note(page,
                     fmt::format("button \"{}\" needs another player, and the local server has none", nameOf(*deed)));
                continue;
            }
            if (leaves(deed->getKind())) {
                leave(*deed, page);
            } else {
                answer(*deed, page, *view_);
            }
            if (view_) continue;
            if (!openAgain()) return false;
            view_ = findView();
            break;
        }
    }
    return static_cast<bool>(view_);
}

void Tour::answer(UIButton& button, const std::string& page, Node& panel) {
    const std::string name = nameOf(button);
    const std::string caption = button.getString();
    const ButtonKind kind = button.getKind();
    if (!reach(button, page)) return;
    const Handle<UIButton> tapped(&button);
    const Handle<Node> shown(&panel);
    const Notices before;
    const Stock held;
    const Holdings had = Holdings::now();
    const std::vector<std::string> looks = screen::texts(panel);
    Stage::getInstance().tap(button.getWorldBox().center());
    world_.pass(OPENING_SECONDS);
    // What arrived may be shown only once an effect ends, as a wheel's spin: the panel is given the time of one, in
    // frames of their ordinary length, which an effect that moves a step a frame needs.
    const auto showsIt = [&] { return hasTurned(tapped, caption) || (shown && screen::texts(*shown) != looks); };
    for (double waited = OPENING_SECONDS; waited < FADING_SECONDS && compare(had, Holdings::now()).any() && !showsIt();
         waited += SETTLING_STEP) {
        LocalWorld::advance(SETTLING_STEP);
    }

    std::vector<Handle<Node>> opened;
    for (Node* view : overlayViews()) {
        if (!held.holds(*view)) opened.emplace_back(view);
    }
    // A dialog that asks first, as a purchase's of how many: its own button of the same kind is what pays or claims.
    Handle<UIButton> confirm;
    Handle<Node> dialog;
    for (const Handle<Node>& view : opened) {
        for (const Handle<UIButton>& inner : view ? deedsIn(*view) : std::vector<Handle<UIButton>>{}) {
            if (confirm || !inner || inner->getKind() != kind) continue;
            confirm = inner;
            dialog = view;
        }
    }
    if (confirm) {
        answer(*confirm, page + "~" + name, *dialog);
    } else {
        judge({.kind = kind, .name = name, .caption = caption, .page = page}, compare(had, Holdings::now()),
              before.anyNewSince(), shown && screen::texts(*shown) != looks, hasTurned(tapped, caption),
              numbersIn(looks));
    }
    // What the tap opened, a reward's dialog or a question, is looked at and left as a player would leave it.
    for (const Handle<Node>& view : opened) {
        if (!view) continue;
        for (const std::string& finding : inspectLayout(*view)) note(page + "~" + name, finding);
        close(*view);
    }
    world_.pass(OPENING_SECONDS);
    waitOutToasts(world_);
}

void Tour::leave(UIButton& button, const std::string& page) {
    const std::string name = nameOf(button);
    const ButtonKind kind = button.getKind();
    if (!reach(button, page)) return;
    const Node* window = enclosingWindow(button);
    const Handle<const Node> panel(window ? window : view_.get());
    const Notices before;
    const Stock held;
    const int64_t mapBefore = gameGlobal().map.mapId;
    {
        const MovesSent moves;
        Stage::getInstance().tap(button.getWorldBox().center());
        world_.pass(OPENING_SECONDS);
        // A request that takes the role elsewhere is answered by a map of its own, or refused.
        if (moves.count() > 0)
            LocalWorld::advanceUntil([&] { return gameGlobal().map.mapId != mapBefore; }, MOVING_SECONDS);
        const bool travels = moves.count() > 0 || isUnderWay() || gameGlobal().map.mapId != mapBefore;
        if (kind == ButtonKind::Closes && panel && panel->isOnScreen()) {
            note(page, fmt::format("button \"{}\" does not close its panel", name));
        } else if (kind == ButtonKind::MovesRole && !travels && !before.anyNewSince()) {
            note(page, fmt::format("button \"{}\" takes the role nowhere and says nothing", name));
        }
    }
    // The role is brought back to where the tour stands, for the deeds and tabs after it.
    if (MyPlayer* me = ElementsManager::justGetMyPlayer(); me && me->isUnderWay()) me->forceWay();
    if (gameGlobal().map.mapId != mapBefore) {
        world_.goTo(mapBefore);
        LocalWorld::advanceUntil([&] { return gameGlobal().map.mapId == mapBefore; }, FADING_SECONDS);
    }
    for (Node* view : overlayViews()) {
        if (!held.holds(*view) && view != view_.get()) close(*view);
    }
    world_.pass(OPENING_SECONDS);
    waitOutToasts(world_);
}

void Tour::judge(const Deed& deed, const HoldingsChange& change, bool told, bool redrawn, bool turned,
                 const std::vector<int64_t>& prices) {
    const std::string& name = deed.name;
    if (deed.kind == ButtonKind::Claims) {
        if (change.arrived && !turned && !redrawn) {
            note(deed.page, fmt::format("claim \"{}\" brings its reward, but its button stays as it was", name));
        } else if (!change.arrived && !told) {
            note(deed.page, fmt::format("claim \"{}\" brings nothing and says nothing", name));
        }
    } else if (deed.kind == ButtonKind::Buys) {
        const bool priced = std::ranges::any_of(change.spent, [&](int64_t spent) { return contains(prices, spent); });
        if (!change.spent.empty() && !priced) {
            note(deed.page,
                 fmt::format("purchase \"{}\" costs {}, which the panel does not show", name, change.spent.front()));
        }
        // What is bought may be no goods but a right that the panel then shows held, as a cornucopia bought.
        if (!change.spent.empty() && !change.arrived && !turned && !redrawn) {
            note(deed.page, fmt::format("purchase \"{}\" costs, but nothing arrives", name));
        } else if (change.spent.empty() && !told) {
            note(deed.page, fmt::format("purchase \"{}\" costs nothing and says nothing", name));
        }
    } else if (!change.any() && !told && !redrawn && !turned) {
        note(deed.page, fmt::format("button \"{}\" changes nothing to be seen", name));
    }
}

void Tour::show(const std::string& page) {
    if (!view_) return;
    const Image shot = Stage::getInstance().screenshot();
    if (onPage) onPage(page, shot);
    for (const std::string& finding : inspectDrawn(*view_)) note(page, finding);
    for (const std::string& finding : inspectLayout(*view_)) note(page, finding);
    for (const std::string& finding : inspectSidePanel(*view_)) note(page, finding);
    for (const std::string& finding : inspectSidePanelValues()) note(page, finding);
    for (const std::string& finding : inspectScale(*view_)) note(page, finding);
    for (const std::string& finding : inspectFlights(*view_)) note(page, finding);
    for (const std::string& finding : inspectContrast(*view_, shot)) note(page, finding);
}

Tour::Stock Tour::closeAll(const Stock& before, const Stock* settled) {
    if (Node* view = findView()) close(*view);
    if (sample_.open || sample_.then) {
        // The views that the sample passed through on its way.
        for (const Handle<Node>& other : Stock().views) {
            if (dynamic_cast<BaseLayer*>(other.get()) && !before.holds(*other)) close(*other);
        }
    }
    // An effect that the opening started over the map (the petals of a low-key proposal) may last longer than the
    // wait below; it is closed as the views are, and what its closing leaves is a finding.
    for (PanelSlot* effect : mapEffects()) {
        if (!contains(before.effects, effect)) effect->close();
    }
    if (!settled) {
        world_.pass(FADING_SECONDS);
        return {};
    }
    // A closing like one before it, whose wait ran its full length: this one has settled once the client is back
    // where that one left it, with nothing more to come from the opening (a timeout it set, an action running), and
    // the rest of the wait would change nothing. It still waits as long as an opening's answers take.
    world_.pass(OPENING_SECONDS);
    for (double waited = OPENING_SECONDS; waited < FADING_SECONDS && !backTo(*settled); waited += SETTLING_STEP) {
        world_.pass(SETTLING_STEP);
    }
    return {};
}

bool Tour::backTo(const Stock& settled) const {
    if (!std::ranges::all_of(overlayViews(), [&](Node* view) { return settled.holds(*view); })) return false;
    for (const std::string& atlas : SpriteFrameCache::getInstance().getLoadedAtlases()) {
        if (!contains(settled.atlases, atlas)) return false;
    }
    return Census::repeatingTimers() <= settled.timers && !Census::timeOutsWaitSince(settled.timersAdded) &&
           actingNodes() <= settled.acting;
}

void Tour::checkLeftovers(const Stock& before) {
    const Stock after = closeAll(before);
    for (const Handle<Node>& view : after.views) {
        if (before.holds(*view)) continue;
        note(sample_.name, fmt::format("node {} {} is left", classNameOf(typeid(*view)), view->getName()));
    }
    for (const std::string& atlas : after.atlases) {
        if (atlas.starts_with("allPlist/") && !contains(before.atlases, atlas)) {
            note(sample_.name, "atlas " + atlas + " is left");
        }
    }
    if (after.timers > before.timers) note(sample_.name, "a timer is left");

    // The first opening may rightly start a model, with its listeners. Only what grows every time is a leak.
    if (!openAgain()) return;
    const Stock second = closeAll(before, &after);
    if (second.listeners <= after.listeners && second.nodes <= after.nodes) return;
    if (!openAgain()) return;
    const Stock third = closeAll(before, &after);
    if (third.listeners > second.listeners) note(sample_.name, "a listener is left by each opening");
    if (third.nodes > second.nodes) note(sample_.name, "a node is left by each opening");
}

void Tour::note(const std::string& page, const std::string& finding) {
    const auto excuses = [&](const std::string& piece) { return text::contains(finding, piece); };
    if (std::ranges::none_of(sample_.tolerated, excuses)) findings_.push_back(page + ": " + finding);
}

}  // namespace gallery
