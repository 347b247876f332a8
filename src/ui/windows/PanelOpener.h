#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/Singleton.h"
#include "engine/Node.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"

/// What an open request does to a panel that is open already.
enum class WhenOpen { Keep, BringToFront, Rebuild, Close };

/// The loose pictures that a panel's first page will show of what the client knows now, by the request that opens it
/// (the tab that it names): a function of the request, or of nothing where every request shows the same page.
class BaseLayer;

class PicturesAhead {
public:
    using List = std::vector<std::string>;

    PicturesAhead() = default;
    template <class Of>
    requires std::is_invocable_r_v<List, Of&, const OpenCloseRequest&> PicturesAhead(Of of) : of_(std::move(of)) {}
    template <class Of>
    requires std::is_invocable_r_v<List, Of&> PicturesAhead(Of of)
        : of_([of = std::move(of)](const OpenCloseRequest&) mutable { return of(); }) {}

    List operator()(const OpenCloseRequest& request) const { return of_ ? of_(request) : List{}; }
    /// Whether the panel says anything: a list said empty differs from none said.
    explicit operator bool() const { return static_cast<bool>(of_); }

private:
    std::function<List(const OpenCloseRequest&)> of_;
};

struct PanelRules {
    /// Loaded for as long as the panel lives; if one cannot be loaded, nothing opens.
    std::vector<std::string> atlases;
    /// Loaded by the panel's pages as they are built, such as a tab's own atlas: decoded ahead with `atlases` while
    /// an opener is on screen.
    std::vector<std::string> pageAtlases;
    /// What the panel also shows grey of the atlases above. An atlas ("allPlist/x.plist" or "x") is decoded ahead in
    /// both kinds; a picture ("#x/button.png") has its atlas decoded ahead plain, with a small grey copy of the
    /// pictures so named beside it. A picture drawn grey that is named nowhere here still draws grey, from the whole
    /// grey copy made when it is first drawn so.
    std::vector<std::string> shownGrey;
    /// The loose pictures that its first page will show of what the client knows now, such as the icons of the goods
    /// that a bag's first rows hold: decoded ahead while an opener is on screen, in its turn with the atlases, by the
    /// request that the opener makes (`PanelsAhead::mayOpen`). While the panel is open, what its next showing needs,
    /// asked with the request that opened it: a page about to show, or the panel's next opening.
    PicturesAhead picturesAhead;
    /// Of `atlases` and `pageAtlases`, those that its first page draws, by the request that opens it: decoded ahead
    /// with that page's pictures, the others after every panel's first pictures, where the room still holds them.
    /// Unsaid, its first page draws them all. It may also name a page's own atlas that neither list holds, as a hub
    /// whose pages a registry gives after its rules were made: that is decoded ahead as a page atlas of the opening. A
    /// tab's button offers its page (`PanelsAhead::mayOpen` with the request that shows it), whose atlases and pictures
    /// are then asked for while the panel is open.
    PicturesAhead atlasesAhead;
    /// The texts that its first page draws for the request, made aside as its view makes them (labels in their
    /// styles, `ui::newTitleAside`) and let go after: their glyphs are rasterised in spare time while an opener is on
    /// screen or while the panel is to open by its own doing (`PanelsAhead::opensSoon`), so that its first frame
    /// rasterises none. Unsaid, nothing is made.
    std::function<std::unique_ptr<Node>(const OpenCloseRequest&)> textsAhead;
    WhenOpen whenOpen = WhenOpen::Keep;
    /// May refuse an open request: to say why, or to ask the server first and call `openPending` on its reply.
    std::function<bool(const OpenCloseRequest&)> gate;
    /// A layer of `LayerManager` for a view that stays off the panel stack. The point `screenAnchor` of the view
    /// lies `offset` from the same point of the layer.
    Node& (*layer)() = nullptr;
    int zOrder = 0;
    Vec2 screenAnchor = anchor::CENTER;
    Vec2 offset;
    /// Added to `offset` as the view is placed, for a place that follows the size of the screen at that moment.
    Vec2 (*offsetNow)() = nullptr;
    /// However it left: by its event, a cleared stack or its own doing.
    std::function<void()> onClosed;
};

/// The part of `PanelOpener` that needs no knowledge of the view's class.
class PanelSlot : public Owner {
public:
    /// The name of the view's class.
    const std::string& getName() const { return name_; }
    std::optional<EventType> getEvent() const { return event_; }
    Node* getNode() const { return node_.get(); }
    /// Also while it waits off screen for its pictures.
    bool isOpen() const { return static_cast<bool>(node_); }
    /// Built, and waiting off screen until its pictures are decoded.
    bool isWaitingForPictures() const { return waiting_ != nullptr; }
    const std::vector<std::string>& getAtlases() const { return rules_.atlases; }
    const std::vector<std::string>& getPageAtlases() const { return rules_.pageAtlases; }
    std::vector<std::string> getPicturesAhead(const OpenCloseRequest& request) const {
        return rules_.picturesAhead(request);
    }
    /// The texts of its first page for the request, made aside (`PanelRules::textsAhead`); null where it says none.
    std::unique_ptr<Node> makeTextsAhead(const OpenCloseRequest& request) const {
        return rules_.textsAhead ? rules_.textsAhead(request) : nullptr;
    }
    bool saysTextsAhead() const { return static_cast<bool>(rules_.textsAhead); }
    /// The atlases that its first page draws for the request: all of them where its rules say nothing.
    std::vector<std::string> getAtlasesAhead(const OpenCloseRequest& request) const;
    /// The request that it was last opened with.
    const OpenCloseRequest& getRequest() const { return request_; }
    /// Whether the panel shows the atlas grey too, whichever way either names it.
    bool showsGrey(std::string_view atlas) const;
    /// The pictures that it names as shown grey, by their frames' names (without "#").
    std::vector<std::string> getGreyPictures() const;

    /// Opens or closes as the request says, by the rules.
    void handle(const OpenCloseRequest& request);
    /// Opens without asking the gate.
    void open(const OpenCloseRequest& request = {});
    /// Opens with the request that the gate last refused, if it has not been answered or closed since.
    void openPending();
    void close();

protected:
    using Factory = std::function<std::unique_ptr<Node>(const OpenCloseRequest&)>;

    void enrol(const std::type_info& view, std::optional<EventType> event, PanelRules rules, Factory factory);

private:
    /// The layer that the view is shown on.
    Node& layerOf() const;
    /// Places the view on its layer as it is shown there.
    void placeAsShown(Node& view) const;
    void show(std::unique_ptr<Node> view);
    /// Shows the view once the pictures that its first drawing needs are decoded on worker threads, or at once; a few
    /// small ones its first frame decodes itself (`Stage::decodeWaitedFor`).
    void showWhenDecoded(std::unique_ptr<Node> view);
    /// The view as a window that must be answered or left, off the stack and taking every touch; null otherwise.
    BaseLayer* modalWindow(Node& view) const;
    void takeBackKey(BaseLayer& modal);

    std::string name_;
    std::optional<EventType> event_;
    PanelRules rules_;
    Factory factory_;
    Handle<Node> node_;
    std::optional<OpenCloseRequest> pending_;
    OpenCloseRequest request_;
    std::unique_ptr<Node> waiting_;
    uint64_t openings_ = 0;
};

/// A controller's hold on one panel: it loads the atlases, builds, pushes, pops and releases. The view is constructed
/// from the open request if it takes one. The controller's header need only declare the class.
template <class View>
class PanelOpener : public PanelSlot {
public:
    void opensOn(EventType event, PanelRules rules = {}) { enrol(typeid(View), event, std::move(rules), create); }
    template <size_t N>
    void opensOn(EventType event, const char (&atlas)[N]) {
        opensOn(event, PanelRules{.atlases = {atlas}});
    }
    /// For a panel that no event opens, only `open`.
    void define(PanelRules rules = {}) { enrol(typeid(View), std::nullopt, std::move(rules), create); }

    /// Null while it is closed.
    View* get() const { return static_cast<View*>(getNode()); }

private:
    static std::unique_ptr<Node> create([[maybe_unused]] const OpenCloseRequest& request) {
        if constexpr (std::is_constructible_v<View, const OpenCloseRequest&>) {
            return std::make_unique<View>(request);
        } else {
            return std::make_unique<View>();
        }
    }
};

/// Every panel that has an opener, for tools and tests that visit them all.
class PanelRegistry : public Singleton<PanelRegistry> {
public:
    /// In the order of registration.
    static std::vector<PanelSlot*> all();
    static PanelSlot* find(std::string_view name);
    /// The panel that the event opens; null when none does.
    static PanelSlot* findByEvent(EventType event);

private:
    friend class PanelSlot;
    std::vector<Handle<PanelSlot>> slots_;
};
