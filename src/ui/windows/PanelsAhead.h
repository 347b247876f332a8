#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Singleton.h"
#include "engine/TextureCache.h"
#include "platform/window/PixelRect.h"
#include "runtime/events/EventArgs.h"
#include "runtime/events/EventType.h"
#include "ui/controls/Buttons.h"

class Node;
class PanelSlot;

/// What a tap opens: the panel of `event`, at the page that `request` names (its tab). An opener keeps this one value,
/// from which its tap opens the panel (`open`) and the room ahead decodes that page (`PanelsAhead::mayOpen`), so that
/// the two cannot differ: an icon, a menu's entry, a jump, a link, a line of the quest tracker.
struct PanelOpening {
    EventType event{};
    OpenCloseRequest request{};

    void open() const;
};

/// Decodes ahead, in spare time and on worker threads, the atlases of the panels that what is on screen can open, so
/// that a tap on a button shows its panel at once. Only where the stage decodes in the background.
class PanelsAhead : public Singleton<PanelsAhead>, public Owner {
public:
    /// How often what the screen offers is looked at again, in frames: buttons come and go with the panels.
    static constexpr long FRAMES_BETWEEN_LOOKS = 30;

    PanelsAhead();

    /// Where an opener stands decides which panels go first when not all fit.
    enum class Place {
        Screen,  ///< the interface: icons, menus, panels' buttons
        Map,     ///< an NPC whose function opens a panel: after all of the screen's, and only while on the screen
    };

    /// How an opener opens its panel.
    struct Offer {
        Place place = Place::Screen;
        /// The request that a tap sends, which chooses the panel's first page (the tab that it names), and so the
        /// pictures that its rules name for it (`PanelRules::picturesAhead`).
        OpenCloseRequest request{};
    };
    /// While `opener` is on screen, a tap on it may open the panel of `event`: an icon, a menu's button, an NPC's
    /// function, a panel's button that opens another. Said twice of one opener and event, it counts once, with the
    /// request said last.
    static void mayOpen(Node& opener, EventType event, Offer offer);
    static void mayOpen(Node& opener, EventType event) { mayOpen(opener, event, Offer{}); }
    static void mayOpen(Node& opener, const PanelOpening& opening, Place place = Place::Screen) {
        mayOpen(opener, opening.event, {.place = place, .request = opening.request});
    }
    /// `opener` no longer opens what it offered: a list's row shown for another line, a button given another errand.
    static void opensNothing(const Node& opener);
    /// While `screen` is shown, a message from the server may open `panel` by itself, with no tap: a challenge's
    /// count-down and its result. The panel's atlases are then asked for as an opener's panel's are.
    static void mayShow(Node& screen, PanelSlot& panel);
    /// The same, while the panel `screen` is open, whichever view it opens each time: a map's bar over which the
    /// battle's end comes.
    static void mayShow(PanelSlot& screen, PanelSlot& panel);
    /// The player has chosen `opener`, which opens its panel once the role has walked up to it: an NPC tapped on the
    /// map. Its panel is asked for before all others while the role walks; null once the player does something else.
    static void chosen(Node* opener);
    /// Whether an opener on screen may open the panel of `event`; with `tab`, at that tab (an opener that names none
    /// opens the first).
    static bool offers(EventType event, std::optional<int> tab = std::nullopt);
    /// The same at the page that `page` names, by its tab and its type (the merged server's pages are chosen by type):
    /// an opener that names neither opens the first.
    static bool offersPage(EventType event, const OpenCloseRequest& page);
    /// The open panel's next showing needs more than it did: what its rules name now (`PanelRules::picturesAhead`,
    /// asked with the request that opened it) is decoded at once, as a page about to show needs it, and kept for its
    /// next opening as every round of wants asks again. A panel whose model has just changed what it will show says so.
    static void nextShowingChanged(const PanelSlot& panel);
    /// The panel opens in a moment by its own doing, with this request and no tap: one whose design puts its opening
    /// off. Its atlases and the pictures that its rules name for the request are asked for before all others, and its
    /// readers called, in the spare time of the wait, until it opens.
    static void opensSoon(PanelSlot& panel, const OpenCloseRequest& request);
    /// Whether `panel` is to open in a moment by its own doing (`opensSoon`) and has not opened yet: the frames
    /// meanwhile are the wait that its design asks for.
    static bool isOpeningSoon(const PanelSlot& panel);
    /// `panel` has opened: where it was to open by its own doing (`opensSoon`), it no longer is, even if it closes
    /// again before the next round of wants looks, as the loading screen does on a quick entry into the world.
    static void opened(const PanelSlot& panel);
    /// `panel` opened waiting for pictures that were not decoded ahead: until another panel waits so, it goes before
    /// the screen's other panels in the room, as the one that the player has tapped and is likelier to tap again than
    /// those never tapped, and that the smallest first left without room.
    static void waited(PanelSlot& panel);
    /// `panel` will not open after all (the login that was to open it refused): what `opensSoon` asked for is let go
    /// of and not asked for again; a round of wants that follows asks again for what the screen's openers offer.
    static void opensNoMore(const PanelSlot& panel);
    /// Says that a widget may show this picture of an atlas that the world keeps in use grey, on any panel: of the
    /// atlas that every panel shares, a button that cannot be pressed yet, the cell of goods that cannot be had; of the
    /// main screen's, a function that is locked yet. Once in the world such pictures are greyed ahead in a small copy
    /// of their atlas's own, the shared atlas's first; one that no widget names still draws grey, its panel waiting
    /// for the whole grey copy when it first shows it. Said by the widget's owner as it starts, "#common/x.png" or
    /// "common/x.png": the folder names the atlas.
    static void showsSharedGrey(std::string_view picture);
    /// Asks for the atlases of the panels that the openers on screen open, the nearest to the front first. Called
    /// in spare time; false once there is nothing to ask for.
    bool wantPictures();

private:
    struct Opener {
        Handle<Node> node;
        EventType event;
        Place place;
        OpenCloseRequest request;
        /// A panel that no event opens, shown by a message.
        bool byMessage = false;
        Handle<PanelSlot> panel;
        /// For a panel shown by a message while this one is open, in place of `node`.
        Handle<PanelSlot> over;
        /// The frame in which it was offered: those of the newest frame are the nearest, a panel's own buttons.
        long offered = 0;

        bool gone() const { return !over && !node; }
        /// What stands on screen for it now, if anything: an NPC off the screen, which the player cannot tap, has
        /// nothing there.
        Node* shown() const;
    };

    struct Atlas {
        /// The picture that the atlas file names; empty when there is none. Of an atlas cut into parts, the picture
        /// of the small pictures that its pages share, the one decoded ahead.
        std::string texture;
        /// What it takes decoded.
        size_t bytes = 0;
        /// The pictures of its parts, each a large picture that one of its pages shows: decoded once the panel is
        /// open, but for those that its rules name for its first page (`picturesAhead`), which come with it.
        std::vector<std::string> parts;
    };
    /// What a panel that an opener on screen opens asks to have decoded ahead.
    struct Need {
        const PanelSlot* slot = nullptr;
        /// The request that opens it, for the round.
        const OpenCloseRequest* request = nullptr;
        struct Picture {
            const std::string* texture;
            /// Its grey copy is wanted too.
            bool grey;
            /// Else, the regions of it that the panel names as shown grey, greyed in a small copy of their own.
            const std::vector<PixelRect>* greyParts;
            /// What it and that small copy take decoded.
            size_t bytes, greyPartsBytes;
        };
        /// Its atlases' pictures.
        std::vector<Picture> atlases;
        /// The loose pictures that its first page shows (`PanelRules::picturesAhead`): those too large to share a page,
        /// such as a boss's figure's sheet, are asked for with the atlases, the small ones in a room of their own.
        std::vector<std::string> large;
        std::vector<std::string> small;
        /// The parts of its atlases that its first page does not name, the backdrops of its other pages, and the
        /// atlases that only those pages draw (`PanelRules::atlasesAhead`): asked for after every panel's first
        /// pictures, where the room still holds them.
        std::vector<const std::string*> otherParts;
        /// What its atlases and large pictures add to the room of a round, grey copies included: nothing for those
        /// in use already, such as the screen's own atlas that a panel names too.
        size_t bytes = 0;
        /// What its atlases alone add: all that the page that a tap on its opener shows waits for, where its large
        /// pictures (a boss's figure's sheets) are played once the page is on the screen.
        size_t atlasBytes = 0;
        /// Offered in the newest frame that offered any on screen.
        bool inFront = false;
        /// A panel of the screen's or the map's, neither in front nor the one that waited last, that shows large
        /// pictures beside atlases within a share of the room: it is ranked by its atlases and has them in its turn,
        /// its large pictures after every panel's first pictures, where the room still holds them.
        bool atlasesAlone = false;

        /// What ranks it among the screen's panels, the smallest first.
        size_t rankedBytes() const { return atlasesAlone ? atlasBytes : bytes; }
    };

    const Atlas& atlasOf(std::string_view atlas);
    /// Whether `opener` stands on the shown view of the open `panel` and opens that panel: one of its tabs' buttons.
    static bool isTabOf(const PanelSlot& panel, const Node& opener);
    /// A loose picture's size decoded, and whether it is small enough to share a page; read once.
    struct Loose {
        size_t bytes = 0;
        bool small = true;
    };
    const Loose& looseOf(const std::string& picture);
    /// The regions of an atlas's picture that a panel names as shown grey, and what their small grey copy takes; read
    /// once.
    struct GreyPartsOf {
        std::vector<PixelRect> regions;
        size_t bytes = 0;
    };
    const GreyPartsOf& greyPartsOf(const PanelSlot& slot, const std::string& atlas, const std::string& texture);
    /// Where the pictures of an atlas in use that panels draw grey lie in its picture, once it is loaded.
    static std::vector<PixelRect> regionsDrawnGrey(const std::string& texture, const std::vector<std::string>& names);
    /// Has the small grey copies of the atlases in use made ahead, the shared atlas's first.
    void wantGreyInUse();
    /// The panels that the openers on screen open, the nearest to the front first, after what the open panels' next
    /// showings need.
    std::vector<Need> neededOnScreen();
    /// What the panel needs to be decoded ahead for its first page, that of the request.
    Need needOf(const PanelSlot& slot, const OpenCloseRequest& request, bool inFront);
    /// The loose pictures that the panel's rules name for the request, sorted into `need` by their size.
    void addPicturesAhead(Need& need, const OpenCloseRequest& request);
    /// Wants the loose pictures that `need` names, each decoded first where `need` is in front.
    static void wantLoose(const Need& need);
    /// Its atlases and large pictures, asked for together where they fit whole, else one by one after every other
    /// panel's.
    std::vector<TextureCache::WantedPicture> wholeSet(const Need& need);
    /// Its atlases alone, as `wholeSet` gives them.
    static std::vector<TextureCache::WantedPicture> atlasSet(const Need& need);
    /// The part of the room for wants above which a panel is asked for after the others.
    static size_t shareOfTheRoom();
    /// The picture of the part of one of the panel's atlases that holds a frame that its first page shows
    /// ("#dir/name.png"); empty where none does.
    std::string partHolding(const PanelSlot& slot, std::string_view frame);
    /// Has the parts of the open panels' atlases decoded behind the frames, in the room that they take in use, once
    /// the panel shows what it waited for.
    void decodePartsOfOpenPanels();

    std::vector<Opener> openers_;
    /// The NPC that the role walks up to, chosen by the player.
    Handle<Node> chosen_;
    /// The panel that opens in a moment by its own doing, and its request.
    Handle<PanelSlot> soon_;
    OpenCloseRequest soonRequest_;
    /// The panel that waited last for its pictures at its opening.
    Handle<PanelSlot> waited_;
    /// The pictures of atlases in use that widgets show grey, as their frames are named, by the atlas: its folder.
    std::map<std::string, std::vector<std::string>, std::less<>> sharedGrey_;
    /// The atlas files are read once: the picture that each names, and its size.
    std::map<std::string, Atlas, std::less<>> atlases_;
    std::map<std::string, Loose, std::less<>> loose_;
    std::map<std::pair<const PanelSlot*, std::string>, GreyPartsOf> greyParts_;
    /// The part's picture that holds a frame that a panel names, read once; empty where none of its atlases' does.
    std::map<std::pair<const PanelSlot*, std::string>, std::string> parts_;
    bool scheduled_ = false;
    bool changed_ = false;
};

namespace ui {

/// Has a tap on the button open the panel of `event`, whose pictures are decoded ahead while the button is on screen:
///     place("shop", ui::opensPanel(ui::newBlueButton("帮派商店"), EventType::OPEN_CLOSE_FAMILY_SHOP_VIEW));
ButtonPtr opensPanel(ButtonPtr button, EventType event, OpenCloseRequest request = {});

}  // namespace ui
