#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Geometry.h"
#include "base/Lifetime.h"
#include "base/Singleton.h"

class Node;

/// Who keeps its place when two floating windows want the same room: the higher rank; the lower moves aside.
enum class RoomRank {
    Caption = 0,  ///< a line of words about what the role does (fighting by itself); it moves for anything
    /// A state window that stands for long, too large to find room among the screen's own parts (the falling boxes'):
    /// it stands over those parts (the left icons among them), the notices rise over it and the captions make way; it
    /// keeps clear of the other windows above it.
    Standing = 1,
    Strip = 2,   ///< a row of icons that may stand anywhere clear (the pushes)
    Notice = 3,  ///< where short notices rise for a second (the toasts' lane); what waits for a tap stands first
    Prompt = 4,  ///< a small box that offers something and waits for a tap (a quick use)
    Offer = 5,   ///< a window that holds its place until it is answered (the level gift); the banners' rows
    Dialog = 6,  ///< what the player talks through now (a quest's or an NPC's dialog); the others make way
    /// A part of the screen that moves aside for the side panels alone (the left icons); the windows below keep clear
    /// of it as of the screen's own parts.
    Part = 7,
    /// A panel at the screen's edge that tells of the map (an instance's, a boss map's, the quest tracker): it keeps
    /// the place where its opener puts it (`Hold::keepsItsPlace`), and all else stands aside.
    Side = 8,
};

/// The rooms that a screen keeps for what comes and goes on it by itself, asked for by name.
namespace rooms {
inline constexpr char TOASTS[] = "toasts";
/// Where a toast stands alone, without rising, while the screen has no room for their lane.
inline constexpr char TOAST_ALONE[] = "toastAlone";
inline constexpr char BROADCAST_STRIP[] = "broadcastStrip";
inline constexpr char BROADCAST_BOX[] = "broadcastBox";
}  // namespace rooms

/// The room of the screen that floating windows ask for, in place of fixed spots. A screen lists the rectangles that
/// stand still on it (the main screen its icons, its chat box and its boxes); a floating window holds room for as long
/// as it stands, and is placed as near the place that it wishes as it can be without covering any of them, nor a
/// window that keeps its place before it. A window for which there is no room waits unseen until there is. A side
/// panel holds the room where it stands, at the highest rank, so that a part of the screen that it would cover steps
/// aside for it as the windows do.
class ScreenRoom : public Singleton<ScreenRoom>, public Owner {
public:
    ScreenRoom();

    /// Adds the rectangles, in world space, that cover what must stay in sight and within reach.
    using Taken = std::function<void(std::vector<Rect>&)>;

    struct Hold {
        /// Where the window would stand, in world space; asked anew at every arrangement.
        std::function<Rect()> wish;
        /// The box of what the window draws now, in world space, for one whose pictures reach beyond its own box
        /// (icons that bob, a pointer on one of them); its wish is then a box of what it draws too.
        std::function<Rect()> drawn;
        RoomRank rank = RoomRank::Prompt;
        /// Windows of one rank that stack stand on each other, the newest on top, as prompts of one corner do.
        bool stacks = false;
        /// How far from its wish the window may stand, in world space; farther, it rather waits.
        float reach = std::numeric_limits<float>::infinity();
        /// Told whether there is room; without it, the window is shown only while there is.
        std::function<void(bool)> onRoom;
        /// Whether it is wanted now: of a kept room for what stands there only now and then, or of a part that hides.
        /// While it is not, it takes no place, and what it would cover stands there; who fills it or shows it tells
        /// `moved` as it comes and goes.
        std::function<bool()> wanted;
        /// It stands where its owner puts it and holds that room, over the way it still slides (`sweptBox`), while it
        /// is shown: a side panel, which moves for nothing. Its wish is not asked, and it is never hidden.
        bool keepsItsPlace = false;
    };

    /// Until the subscription ends, `taken` is asked at every arrangement.
    Subscription addTaken(Taken taken);
    /// Places the window now and at every arrangement for as long as it lives. The others are arranged again as it
    /// comes and goes.
    void hold(Node& window, Hold hold);
    /// Keeps room, placed as a window of its rank is, for what stands there only now and then (a toast, a banner),
    /// for as long as the subscription lasts. What comes there asks `roomOf` where to stand.
    Subscription reserve(std::string name, Hold hold);
    /// Where the room of that name stands, arranged first if that is due; none if it is not kept or has no place.
    std::optional<Rect> roomOf(std::string_view name);
    /// Whether a room of that name is kept, with a place or without.
    bool keeps(std::string_view name) const;
    /// The rank at which the window holds room; none if it holds none.
    std::optional<RoomRank> rankOf(const Node& window) const;

    /// Until the window goes, it stands in front of the floating windows as the open panels of the stack do: a window
    /// that holds room below `Dialog` and would be drawn over it keeps clear of it (a window drawn under it is covered,
    /// as the panel is in front), and so do the toasts' rooms, which rise over a panel but not over the words of an
    /// alert. For every window of the alert layer, which asks to be read now (`ui::addInFront`); what stands in front
    /// is what it shows within its box. Its coming and going make the arrangement due, so that many that open in one
    /// frame are arranged once. Without `overToasts`, the toasts rise over it as over a panel: a window to answer
    /// beside the stack, which the toasts tell about (the relive dialog).
    void standInFront(Node& window, bool overToasts = true);

    /// Places every held window again, the higher ranks first. The open panels of the stack hold no room, but a window
    /// below `Dialog` that would be drawn over one keeps clear of it (one drawn under it is covered, as the panel is in
    /// front); a panel that opens or closes makes the arrangement due.
    void arrange();
    /// Until the subscription ends, `then` is called after every arrangement.
    Subscription afterArranging(std::function<void()> then);
    /// What a notice that comes and goes by itself must keep clear of now: the rectangles that the screen keeps clear,
    /// each held window that is seen but the standing ones, which it rises over, and each kept room but those named.
    std::vector<Rect> occupied(std::initializer_list<std::string_view> except = {}) const;
    /// The one signal that the screen's rectangles changed: its parts send it whenever what they keep clear comes,
    /// goes, grows or ends a slide. The held windows are arranged again once, at the end of the frame's tick, before
    /// it is drawn, however many parts moved in it (or sooner, when a room is asked for meanwhile).
    void moved() {
        if (!arranging_) due_ = true;
    }

    /// Slides the part in a straight line to `to` (in its parent) over `seconds`, as the action of that tag, then calls
    /// `then` and tells `moved`. Meanwhile `sweptBox` stretches what it holds over the whole way there, and the
    /// arrangement is due at once, so that no floating window takes a place where it is heading.
    void slide(Node& part, Vec2 to, float seconds, int tag, std::function<void()> then = {});
    /// The world box of the node, stretched over the way still to go of the slides of it and of the nodes that hold
    /// it: what a screen lists of a part that slides.
    Rect sweptBox(const Node& node) const;

    /// The rectangles that the screen keeps clear, without the floating windows.
    std::vector<Rect> keptClear() const;
    /// Whether the point, in world space, is on what stands in sight beside a dialog: a part that the screen keeps
    /// clear and shows, or a window held below `Dialog` that is seen. A dialog that takes every touch leaves those
    /// touches to them, since the windows stepped aside for it to be reached.
    bool isBesideDialogs(Vec2 point) const;
    /// Whether the held window has room, arranged first if that is due.
    bool hasRoom(const Node& window);

    /// The nearest place to `wish` of its size within `bounds` that meets none of `obstacles`, at most `reach` from it;
    /// none if there is none. Obstacles of no size or measure meet nothing. It ends soon whatever it is given: among
    /// more than a screen ever holds (hundreds of piled windows), it gives the nearest of the places that it had time
    /// to try, or none.
    static std::optional<Rect> findRoom(const Rect& wish, const Rect& bounds, const std::vector<Rect>& obstacles,
                                        float reach = std::numeric_limits<float>::infinity());
    /// The world box that the node would have at `position` in its parent.
    static Rect boxAt(const Node& node, Vec2 position);
    /// The box, in world space, of the pictures and words that the node and those below it show; none if they show
    /// none.
    static std::optional<Rect> drawnBox(const Node& node);
    /// A window that wishes to stand where it stands now.
    static std::function<Rect()> whereItIs(const Node& window);
    /// A window placed by what it draws (`Hold::drawn`) that wishes to stand at `home` in its parent: the box that it
    /// would draw there.
    static std::function<Rect()> drawnAt(const Node& window, std::function<Vec2()> home, std::function<Rect()> drawn);
    /// A window that wishes to stand in the middle of the visible screen.
    static std::function<Rect()> inTheMiddle(const Node& window);

private:
    struct Holder;
    struct Obstacle;
    struct Front;
    void place(Holder& holder, const std::vector<Obstacle>& obstacles, std::vector<Obstacle>& placedOfRank,
               const std::vector<Front>& fronts);
    /// The open panels of the stack and the windows that stand in front, as they are shown now.
    std::vector<Front> fronts() const;
    const Holder* keptRoom(std::string_view name) const;

    std::vector<std::pair<int, Taken>> takens_;
    std::vector<std::pair<int, std::function<void()>>> afterArranging_;
    std::vector<std::shared_ptr<Holder>> holders_;
    struct InFront {
        int id;
        Handle<Node> window;
        bool overToasts;
    };
    std::vector<InFront> inFront_;
    /// The open panels at the last arrangement: a panel that opens or closes makes it due.
    std::vector<const Node*> panelsArranged_;
    struct Slide {
        int id;
        Handle<Node> part;
        Vec2 to;
        int tag;
    };
    std::vector<Slide> slides_;
    int nextId_ = 0;
    bool arranging_ = false;
    bool due_ = false;
};
