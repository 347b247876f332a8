#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gallery/Holdings.h"
#include "gallery/Samples.h"
#include "platform/window/Image.h"
#include "ui/controls/UIButton.h"

class Node;
class TabBar;

namespace gallery {

/// Takes a booted client through one sample: opens its view, turns to each of its tabs and closes it again.
class Tour {
public:
    /// Where a sample's arrival may start from a world that others share: none, for a role or a login of its own;
    /// where the role has just entered the world, for a sample on a map of its own; or standing in the main city with
    /// the arrival's toasts gone, for all others.
    enum class Shared { None, Entered, InTheCity };
    static Shared sharedArrival(const Sample& sample);
    /// Brings a world to that point, as the arrival of each of its samples would.
    static void arriveAt(LocalWorld& world, Shared point);

    /// Arrives in a world of its own.
    explicit Tour(Sample sample);
    /// Goes on from a world that `arriveAt` brought to the sample's `sharedArrival`.
    Tour(Sample sample, LocalWorld& arrived);

    /// Called while each page is on the screen, with a name for it ("BagView", "BagView-2", "BagView-2-3") and the
    /// picture of the screen that the inspections read.
    std::function<void(const std::string& page, const Image& shot)> onPage;

    /// What is wrong with the view: faults of layout, and whatever closing it left behind. Throws when it does not
    /// open. Caught errors and missing pictures or positions go to `Failures` as ever.
    std::vector<std::string> run();

    /// The first steps of `run` alone: to where the view can be opened, and the call that opens it.
    void arrive();
    void requestOpening();
    /// The view on the screen, the foremost of its name; null where it is not shown.
    Node* findView() const;
    /// The views on every layer but the map's, toasts aside.
    static std::vector<Node*> overlays();
    /// Closes a view as a player would: a panel by its event, any other by dismissing it.
    void close(Node& view);
    /// The world that the tour goes on in, its own or the one it was given.
    LocalWorld& world() { return world_; }

private:
    struct Stock;

    std::string panelName() const { return sample_.name.substr(0, sample_.name.find('.')); }
    std::string viewName() const;
    void open();
    /// Opens the view again, to see what the closing after it leaves; false, and a finding, when it does not show.
    bool openAgain();
    void visitTabs(const std::string& page, std::vector<Handle<TabBar>> passed);
    static std::vector<std::string> captionsOf(TabBar& bar);
    /// The bar of the view with these tabs, as a choice may have built it anew.
    TabBar* findBar(const std::vector<std::string>& captions) const;
    /// Taps the tab as a player would, and waits for its page; false, having looked at why, when the tab refuses.
    bool turnTo(TabBar& bar, int index, const std::string& page);
    /// Taps, once each, the buttons on this page that lead to another view (`UIButton::leadsToAView`): a sub-panel
    /// is looked at and closed again, another view of this one is looked at as a page. False when the view is gone.
    bool followWays(const std::string& page);
    /// False when the button cannot be tapped, is gone, or the tap did nothing to see.
    bool follow(UIButton& button, const std::string& page, const std::string& wayPage);
    /// False, and a finding unless a dialog that the sample opened lies over it, when a finger cannot reach it.
    bool reach(UIButton& button, const std::string& page);
    /// Taps, once each, the claims, purchases and changes on this page (`ButtonKind`), and then the buttons that close
    /// it or move the role, and looks for what each promises: a claim brings its reward and turns, a purchase costs the
    /// price shown and brings its goods, a change shows; or a toast or dialog says why not. A button that needs another
    /// player is tapped only with one on the local server. False when the view is gone.
    bool doDeeds(const std::string& page);
    /// Taps one of them; `panel` shows its price and what it changes.
    void answer(UIButton& button, const std::string& page, Node& panel);
    /// Taps a button that leaves the page, and looks for what it promises: one that closes closes its panel, one that
    /// moves the role sets it on its way or sends the request that takes it elsewhere; or a toast or dialog says why
    /// not. The role is then brought back.
    void leave(UIButton& button, const std::string& page);
    struct Deed {
        ButtonKind kind;
        std::string name;
        std::string caption;
        std::string page;
    };
    /// What is wrong with what a deed's tap brought: `told`, a toast or dialog came; `redrawn`, the panel's texts
    /// changed; `turned`, the button went or changed; `prices`, the numbers that the panel showed before.
    void judge(const Deed& deed, const HoldingsChange& change, bool told, bool redrawn, bool turned,
               const std::vector<int64_t>& prices);
    void show(const std::string& page);
    /// Presses the back key as a player leaves what the opening brought (`opened`: the view and the popups that came
    /// with it), once for each of them while the key goes to one, and notes a window that it leaves on the screen;
    /// those that the key is meant to leave stand in `KEEPS_THE_BACK_KEY` with the reason. What is left is closed after
    /// as before.
    void leaveByBackKey(const std::vector<Handle<Node>>& opened, const std::string& page);
    /// Closes what the tour opened and waits for the closing to end; with `settled`, what a closing like it left at the
    /// end of its full wait, only until the client is back there.
    Stock closeAll(const Stock& before, const Stock* settled = nullptr);
    bool backTo(const Stock& settled) const;
    void checkLeftovers(const Stock& before);
    void note(const std::string& page, const std::string& finding);

    Sample sample_;
    std::optional<LocalWorld> own_;
    LocalWorld& world_;
    Shared arrived_ = Shared::None;
    Handle<Node> view_;
    bool followsWays_ = false;
    /// The ways already followed, by what a player tells them by: one row of a list stands for all.
    std::vector<std::string> followed_;
    std::vector<std::string> findings_;
};

}  // namespace gallery
