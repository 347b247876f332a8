#include "ui/windows/PanelsAhead.h"

#include <limits>
#include <utility>

#include "engine/GreyParts.h"
#include "engine/IdleWork.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Atlases.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelReadsAhead.h"

namespace {

/// The atlas that every panel shares, whose greyed buttons (what cannot be afforded or claimed yet) many panels show.
constexpr std::string_view SHARED_ATLAS = "allPlist/common.plist";
/// The folder of its pictures' names, "#common/x.png".
constexpr std::string_view SHARED_FOLDER = "common";
/// A panel whose atlases take more than this part of the room for wants is asked for after the others.
constexpr size_t SHARES_OF_THE_ROOM = 2;

}  // namespace

void PanelOpening::open() const {
    openPanel(event, request);
}

PanelsAhead::PanelsAhead() {
    Stage::getInstance().frameStarted.connect(*this, [this](float) {
        Stage& stage = Stage::getInstance();
        if (scheduled_ || !TextureCache::decodesAhead() || (openers_.empty() && !soon_)) return;
        if (!changed_ && stage.getFrameCount() % FRAMES_BETWEEN_LOOKS != 0) return;
        changed_ = false;
        scheduled_ = true;
        IdleWork::add(*this, [this] { return scheduled_ = wantPictures(); });
    });
}

void PanelsAhead::mayOpen(Node& opener, EventType event, Offer offer) {
    PanelsAhead& ahead = getInstance();
    // Those that have gone leave here too: the looks that also drop them run only where pictures are decoded in the
    // background, and every map's NPCs and every panel's buttons come anew.
    std::erase_if(ahead.openers_, [](const Opener& each) { return each.gone(); });
    const auto known = std::ranges::find_if(
        ahead.openers_, [&](const Opener& each) { return each.node.get() == &opener && each.event == event; });
    if (known != ahead.openers_.end()) {
        known->request = std::move(offer.request);
        return;
    }
    ahead.openers_.push_back({opener, event, offer.place, std::move(offer.request)});
    ahead.openers_.back().offered = Stage::getInstance().getFrameCount();
    ahead.changed_ = true;
}

void PanelsAhead::opensNothing(const Node& opener) {
    std::erase_if(getInstance().openers_, [&opener](const Opener& each) {
        return each.gone() || (!each.byMessage && each.node.get() == &opener);
    });
}

void PanelsAhead::mayShow(Node& screen, PanelSlot& panel) {
    PanelsAhead& ahead = getInstance();
    std::erase_if(ahead.openers_, [](const Opener& each) { return each.gone(); });
    const bool known = std::ranges::any_of(ahead.openers_, [&](const Opener& each) {
        return !each.over && each.node.get() == &screen && each.panel.get() == &panel;
    });
    if (known) return;
    ahead.openers_.push_back({screen, EventType{}, Place::Screen, {}, true, panel});
    ahead.openers_.back().offered = Stage::getInstance().getFrameCount();
    ahead.changed_ = true;
}

void PanelsAhead::mayShow(PanelSlot& screen, PanelSlot& panel) {
    PanelsAhead& ahead = getInstance();
    std::erase_if(ahead.openers_, [](const Opener& each) { return each.gone(); });
    const bool known = std::ranges::any_of(
        ahead.openers_, [&](const Opener& each) { return each.over.get() == &screen && each.panel.get() == &panel; });
    if (known) return;
    Opener opener{{}, EventType{}, Place::Screen, {}, true, panel};
    opener.over = screen;
    opener.offered = Stage::getInstance().getFrameCount();
    ahead.openers_.push_back(std::move(opener));
    ahead.changed_ = true;
}

bool PanelsAhead::isTabOf(const PanelSlot& panel, const Node& opener) {
    const Node* view = panel.getNode();
    if (!view || !view->isShown() || panel.isWaitingForPictures()) return false;
    for (const Node* node = &opener; node; node = node->getParent()) {
        if (node == view) return true;
    }
    return false;
}

Node* PanelsAhead::Opener::shown() const {
    Node* shown = over ? over->getNode() : node.get();
    if (!shown || !shown->isShown()) return nullptr;
    // An NPC stands on the map, which reaches far beyond the screen: one is tapped only where the screen shows it, or
    // walked up to once chosen, when the screen follows the role to it.
    if (place == Place::Map && shown != getInstance().chosen_.get() &&
        !VisibleRect::getVisibleRect().contains(shown->convertToWorldSpace({})))
        return nullptr;
    return shown;
}

void PanelsAhead::chosen(Node* opener) {
    PanelsAhead& ahead = getInstance();
    if (ahead.chosen_.get() == opener) return;
    ahead.chosen_ = opener;
    ahead.changed_ = true;
}

void PanelsAhead::showsSharedGrey(std::string_view picture) {
    if (picture.starts_with('#')) picture.remove_prefix(1);
    const size_t folder = picture.find('/');
    if (folder == std::string_view::npos) return;
    std::vector<std::string>& shown = getInstance().sharedGrey_[std::string(picture.substr(0, folder))];
    if (std::ranges::find(shown, picture) == shown.end()) shown.emplace_back(picture);
}

bool PanelsAhead::offers(EventType event, std::optional<int> tab) {
    return std::ranges::any_of(getInstance().openers_, [event, tab](const Opener& opener) {
        return !opener.byMessage && opener.event == event && opener.shown() &&
               (!tab || opener.request.index.value_or(1) == *tab);
    });
}

bool PanelsAhead::offersPage(EventType event, const OpenCloseRequest& page) {
    return std::ranges::any_of(getInstance().openers_, [&](const Opener& opener) {
        return !opener.byMessage && opener.event == event && opener.shown() &&
               opener.request.index.value_or(1) == page.index.value_or(1) && opener.request.type == page.type;
    });
}

void PanelsAhead::nextShowingChanged(const PanelSlot& panel) {
    PanelsAhead& ahead = getInstance();
    ahead.changed_ = true;
    if (!panel.isOpen()) return;
    Need need{.slot = &panel, .inFront = true};
    ahead.addPicturesAhead(need, panel.getRequest());
    wantLoose(need);
}

void PanelsAhead::opensSoon(PanelSlot& panel, const OpenCloseRequest& request) {
    PanelsAhead& ahead = getInstance();
    ahead.soon_ = panel;
    ahead.soonRequest_ = request;
    ahead.changed_ = true;
}

bool PanelsAhead::isOpeningSoon(const PanelSlot& panel) {
    const PanelsAhead& ahead = getInstance();
    return ahead.soon_.get() == &panel && !panel.isOpen();
}

void PanelsAhead::opened(const PanelSlot& panel) {
    PanelsAhead* ahead = existing();
    if (!ahead || ahead->soon_.get() != &panel) return;
    ahead->soon_ = nullptr;
    ahead->changed_ = true;
}

void PanelsAhead::waited(PanelSlot& panel) {
    PanelsAhead* ahead = existing();
    if (!ahead || ahead->waited_.get() == &panel) return;
    ahead->waited_ = panel;
    ahead->changed_ = true;
}

void PanelsAhead::opensNoMore(const PanelSlot& panel) {
    PanelsAhead& ahead = getInstance();
    if (ahead.soon_.get() != &panel) return;
    ahead.soon_ = nullptr;
    ahead.changed_ = true;
    if (panel.isOpen()) return;
    TextureCache& textures = TextureCache::getInstance();
    const Need need = ahead.needOf(panel, ahead.soonRequest_, true);
    for (const Need::Picture& atlas : need.atlases) textures.unwant(*atlas.texture);
    for (const auto* pictures : {&need.large, &need.small}) {
        for (const std::string& picture : *pictures) textures.unwant(picture);
    }
}

PanelsAhead::Need PanelsAhead::needOf(const PanelSlot& slot, const OpenCloseRequest& request, bool inFront) {
    Need need{.slot = &slot, .request = &request, .inFront = inFront};
    // By their pictures, as the rules may spell an atlas either way.
    std::vector<std::string> drawn, listed;
    const std::vector<std::string> ahead = slot.getAtlasesAhead(request);
    for (const std::string& atlas : ahead) drawn.push_back(atlasOf(atlas).texture);
    for (const auto* atlases : {&slot.getAtlases(), &slot.getPageAtlases()}) {
        for (const std::string& atlas : *atlases) listed.push_back(atlasOf(atlas).texture);
    }
    // The atlas of a page that a registry gives the panel after its rules were made (a hub's mode adds its page),
    // which only the request names: a page atlas of this opening.
    std::vector<std::string> own;
    for (const std::string& atlas : ahead) {
        if (std::ranges::find(listed, atlasOf(atlas).texture) == listed.end()) own.push_back(atlas);
    }
    for (const std::vector<std::string>* atlases : {&slot.getAtlases(), &slot.getPageAtlases(), &std::as_const(own)}) {
        for (const std::string& atlas : *atlases) {
            const Atlas& known = atlasOf(atlas);
            for (const std::string& part : known.parts) need.otherParts.push_back(&part);
            if (known.texture.empty()) continue;
            // An atlas that only its other pages draw comes with their backdrops.
            if (std::ranges::find(drawn, known.texture) == drawn.end()) {
                need.otherParts.push_back(&known.texture);
                continue;
            }
            const bool grey = slot.showsGrey(atlas);
            const GreyPartsOf& parts = greyPartsOf(slot, atlas, known.texture);
            need.atlases.push_back({&known.texture, grey, &parts.regions, known.bytes, parts.bytes});
        }
    }
    addPicturesAhead(need, request);
    // The parts that its first page names come with its first pictures.
    std::erase_if(need.otherParts, [&need](const std::string* part) {
        return std::ranges::find(need.large, *part) != need.large.end();
    });
    need.bytes = TextureCache::getInstance().roomTakenBy(wholeSet(need));
    need.atlasBytes = TextureCache::getInstance().roomTakenBy(atlasSet(need));
    return need;
}

std::vector<TextureCache::WantedPicture> PanelsAhead::atlasSet(const Need& need) {
    std::vector<TextureCache::WantedPicture> set;
    for (const Need::Picture& atlas : need.atlases) {
        set.push_back(
            {.path = *atlas.texture, .bytes = atlas.bytes, .grey = atlas.grey, .greyParts = atlas.greyPartsBytes});
    }
    return set;
}

std::vector<TextureCache::WantedPicture> PanelsAhead::wholeSet(const Need& need) {
    std::vector<TextureCache::WantedPicture> set = atlasSet(need);
    for (const std::string& picture : need.large) set.push_back({.path = picture, .bytes = looseOf(picture).bytes});
    return set;
}

size_t PanelsAhead::shareOfTheRoom() {
    return TextureCache::getInstance().getRoomForAtlases() / SHARES_OF_THE_ROOM;
}

void PanelsAhead::addPicturesAhead(Need& need, const OpenCloseRequest& request) {
    for (std::string& picture : need.slot->getPicturesAhead(request)) {
        // A frame of an atlas cut into parts, such as the backdrop of the day that a login page shows: its part.
        if (picture.starts_with('#')) {
            picture = partHolding(*need.slot, picture);
            if (picture.empty()) continue;
        }
        (looseOf(picture).small ? need.small : need.large).push_back(std::move(picture));
    }
}

void PanelsAhead::wantLoose(const Need& need) {
    TextureCache& textures = TextureCache::getInstance();
    for (const auto* pictures : {&need.large, &need.small}) {
        for (const std::string& picture : *pictures) {
            if (textures.wantLoose(picture) && need.inFront) textures.decodeFirst(picture);
        }
    }
}

std::vector<PanelsAhead::Need> PanelsAhead::neededOnScreen() {
    std::vector<Need> needs;
    // The openers offered last stand in front, unless all of them came at once: a screen's own.
    long newest = 0, oldest = std::numeric_limits<long>::max();
    for (const Opener& opener : openers_) {
        if (!opener.shown()) continue;
        newest = std::max(newest, opener.offered);
        oldest = std::min(oldest, opener.offered);
    }
    // The newest openers are the front ones: a panel's buttons over the screen's icons, and those over the map. The
    // NPCs come after them, the nearest to the screen's centre, where the role stands, first; and the one that the
    // role walks up to before all.
    std::vector<const Opener*> inTurn;
    for (const Place place : {Place::Screen, Place::Map}) {
        for (auto opener = openers_.rbegin(); opener != openers_.rend(); ++opener) {
            if (opener->place == place && opener->shown()) inTurn.push_back(&*opener);
        }
    }
    const Vec2 centre = VisibleRect::center();
    const auto distance = [&centre](const Opener* opener) {
        return opener->place == Place::Screen ? 0.f : opener->shown()->convertToWorldSpace({}).distanceTo(centre);
    };
    std::ranges::stable_sort(inTurn, std::less{}, distance);
    std::ranges::stable_partition(inTurn, [this](const Opener* opener) { return opener->shown() == chosen_.get(); });
    // The screen's openers come before the map's.
    size_t screens = 0;
    // The tabs' buttons of the open panels: the pages that they show.
    std::vector<Need> tabs;
    for (const Opener* opener : inTurn) {
        PanelSlot* slot = opener->byMessage ? opener->panel.get() : PanelRegistry::findByEvent(opener->event);
        if (slot && slot->isOpen() && !opener->byMessage && isTabOf(*slot, *opener->shown()))
            tabs.push_back(needOf(*slot, opener->request, false));
        const auto asked = [slot](const Need& need) { return need.slot == slot; };
        if (!slot || slot->isOpen() || std::ranges::any_of(needs, asked)) continue;
        if (opener->place == Place::Screen) screens = needs.size() + 1;
        const bool inFront = opener->shown() == chosen_.get() || (opener->offered == newest && newest != oldest);
        // The pictures of the page that the opener opens, the tab that its request names.
        needs.push_back(needOf(*slot, opener->request, inFront));
    }
    // The screen's icons stand side by side, none nearer than another: the smallest first, so that the most of them
    // open at once in the room; but before them the panel that waited last at its tap: the smallest first left it
    // without room, and the player has shown that they open it.
    // A panel ranks by what the page that its tap shows waits for: the cross-server hub, whose first page plays its
    // boss's figures once it is shown, by the page's atlas, not with the figures' sheets, which put it after all the
    // smaller panels, where the room held nothing of it.
    for (Need& need : needs) {
        need.atlasesAlone = !need.inFront && need.slot != waited_.get() && need.atlasBytes < need.bytes &&
                            need.atlasBytes <= shareOfTheRoom();
    }
    const auto rank = [this](const Need& need) {
        if (need.inFront) return std::pair(0, size_t{0});
        if (need.slot == waited_.get()) return std::pair(1, size_t{0});
        return std::pair(2, need.rankedBytes());
    };
    std::stable_sort(needs.begin(), needs.begin() + static_cast<std::ptrdiff_t>(screens),
                     [&rank](const Need& a, const Need& b) { return rank(a) < rank(b); });
    // Before them all, what the open panels say that their next showing needs: a page that the player is about to
    // see, and what their next opening shows. Their atlases are in use already.
    std::vector<Need> open;
    // And before those, a panel about to open by its own doing, with no tap.
    if (soon_ && soon_->isOpen()) soon_ = nullptr;
    if (soon_) open.push_back(needOf(*soon_, soonRequest_, true));
    for (PanelSlot* slot : PanelRegistry::all()) {
        const Node* node = slot->getNode();
        if (!node || !node->isShown() || slot->isWaitingForPictures()) continue;
        Need& need = open.emplace_back(Need{.slot = slot, .inFront = true});
        addPicturesAhead(need, slot->getRequest());
        if (need.large.empty() && need.small.empty()) open.pop_back();
    }
    // Then the pages that the open panels' tabs show, which the player looks at before the screen behind them.
    open.insert(open.end(), std::make_move_iterator(tabs.begin()), std::make_move_iterator(tabs.end()));
    needs.insert(needs.begin(), std::make_move_iterator(open.begin()), std::make_move_iterator(open.end()));
    return needs;
}

bool PanelsAhead::wantPictures() {
    std::erase_if(openers_, [](const Opener& opener) { return opener.gone(); });
    TextureCache& textures = TextureCache::getInstance();
    textures.startWanting();
    const std::vector<Need> needs = neededOnScreen();
    // First, since any panel that opens in the world may show them: else a greyed button would have the whole atlas
    // decoded again. Only in the world: at the login screen it would hold 8 MiB for buttons that are not there.
    if (gameGlobal().alreadyEnterGame) wantGreyInUse();
    const std::string& shared = atlasOf(SHARED_ATLAS).texture;
    // Before the world its plain copy, where the screen offers a panel: every panel's frame is drawn from it, and a
    // screen that does not show it would leave each of its panels waiting for it. Not while a screen draws it from a
    // small copy of the few pictures that it shows (the login's, `TextureCache::wantInParts`): the screen's own panels
    // wait for it at their first opening, which the screen's memory does not.
    const TexturePtr sharedInUse = shared.empty() ? nullptr : textures.getTextureForKey(shared);
    const bool sharedInParts = sharedInUse && sharedInUse->getPlainParts() && !sharedInUse->isReady();
    if (!gameGlobal().alreadyEnterGame && !shared.empty() && !needs.empty() && !sharedInParts && textures.want(shared))
        textures.decodeFirst(shared);
    // So are the atlases of the widgets that any panel may show as it opens, which no panel's rules name (the guide's
    // pointing hand): a panel that showed one waited for its atlas at every first showing.
    for (const std::string& atlas : ui::AtlasOfAnyPanel::all()) {
        const std::string& texture = atlasOf(atlas).texture;
        if (gameGlobal().alreadyEnterGame && !texture.empty()) textures.want(texture);
    }
    // The room is shared by need, not by who asks first. The panels of the openers offered last go first: a panel's
    // own buttons, which the player looks at. The others go the nearest first (the interface's the smallest first, see
    // neededOnScreen), but a panel that takes more than a share of the room goes after them all, the smallest first,
    // and only where it fits beside them: one such atlas early in the line would take the room of several panels after
    // it. An atlas that does not fit lets go of nothing asked for in this round, and leaves the room to smaller ones
    // after it.
    // A panel ranked by its atlases alone (`Need::atlasesAlone`) has those in its turn, and its large pictures after
    // the others' first pictures.
    const size_t share = shareOfTheRoom();
    std::vector<const Need*> order;
    for (const Need& need : needs) order.push_back(&need);
    const auto large = std::ranges::stable_partition(
        order, [share](const Need* need) { return need->inFront || need->bytes <= share || need->atlasesAlone; });
    std::ranges::stable_sort(large, std::less{}, &Need::bytes);
    // Its atlases, each decoded first where the panel is in front.
    const auto wantAtlases = [&textures](const Need& need) {
        for (const Need::Picture& atlas : need.atlases) {
            // Offered last, before what earlier rounds queued: else it waits behind the screen's panels.
            const bool wanted = atlas.grey || atlas.greyParts->empty()
                                    ? textures.want(*atlas.texture, atlas.grey)
                                    : textures.wantWithGreyParts(*atlas.texture, *atlas.greyParts);
            if (wanted && need.inFront) textures.decodeFirst(*atlas.texture);
        }
    };
    // Its atlases and large pictures.
    const auto wantFirstPictures = [&textures, &wantAtlases](const Need& need) {
        wantAtlases(need);
        for (const std::string& picture : need.large) {
            if (textures.wantLoose(picture) && need.inFront) textures.decodeFirst(picture);
        }
    };
    std::vector<const Need*> partly;
    for (const Need* need : order) {
        // A panel that lacks one of the pictures that its first page draws waits all the same, so those whose whole
        // set fits go first.
        if (need->atlasesAlone) {
            if (textures.fitsWhole(atlasSet(*need))) wantAtlases(*need);
            partly.push_back(need);
        } else if (textures.fitsWhole(wholeSet(*need))) {
            wantFirstPictures(*need);
        } else {
            partly.push_back(need);
        }
        // A small picture of a panel in front (about to open by its own doing, a page about to show, the panel whose
        // button the player looks at) comes with its large ones: wanted after every panel's first pictures, as the
        // others' small ones are, it waited behind them all, as the festival's draw page's digits did.
        if (need->inFront) {
            for (const std::string& picture : need->small) {
                if (textures.wantLoose(picture)) textures.decodeFirst(picture);
            }
        }
        // The panel whose button the player looks at has its other pages' backdrops too, before the others' first
        // pictures: one of its tabs may be chosen straight away.
        if (need->inFront) {
            for (const std::string* part : need->otherParts) textures.want(*part);
        }
    }
    // Then, in the room that those leave, the panels that did not fit whole, each picture where it fits: a panel names
    // every atlas that its pages draw, and its first page may draw only some (the merged server's pages each draw one
    // of its two), so such a part may be all that it waits for.
    for (const Need* need : partly) wantFirstPictures(*need);
    for (const Need& need : needs) {
        for (const std::string& picture : need.small) textures.wantLoose(picture);
        if (!need.slot->isOpen() && need.request) ui::readAheadFor(*need.slot, *need.request);
    }
    // Then the other panels' other pages' backdrops, in the same order, where they still fit: a tab opened straight
    // finds its own decoded too. Wanted last in the round, they take only the room that the first pictures leave, and
    // are the first let go when a later round needs it.
    for (const Need* need : order) {
        if (need->inFront) continue;
        for (const std::string* part : need->otherParts) textures.want(*part);
    }
    decodePartsOfOpenPanels();
    return false;
}

void PanelsAhead::decodePartsOfOpenPanels() {
    // Not before the panel shows what it waited for: the pictures of its first page come first.
    if (Stage::getInstance().getPicturesLeftOut() > 0) return;
    TextureCache& textures = TextureCache::getInstance();
    for (const PanelSlot* slot : PanelRegistry::all()) {
        const Node* node = slot->getNode();
        if (!node || !node->isShown() || slot->isWaitingForPictures()) continue;
        for (const auto* atlases : {&slot->getAtlases(), &slot->getPageAtlases()}) {
            for (const std::string& atlas : *atlases) {
                // In use with the atlas, so `want` decodes them in the room that they take already; a page's atlas
                // that its page has not loaded yet waits for it.
                for (const std::string& part : atlasOf(atlas).parts) {
                    if (textures.getReferenceCount(part) > 1) textures.want(part);
                }
            }
        }
    }
}

std::string PanelsAhead::partHolding(const PanelSlot& slot, std::string_view frame) {
    frame.remove_prefix(1);
    std::pair key(&slot, std::string(frame));
    if (const auto known = parts_.find(key); known != parts_.end()) return known->second;
    std::string found;
    for (const auto* atlases : {&slot.getAtlases(), &slot.getPageAtlases()}) {
        for (const std::string& atlas : *atlases) {
            if (!found.empty() || atlasOf(atlas).parts.empty()) continue;
            const std::vector<std::string> part = SpriteFrameCache::partTexturesOf(ui::plistPath(atlas), frame);
            if (!part.empty()) found = part.front();
        }
    }
    return parts_.emplace(std::move(key), std::move(found)).first->second;
}

std::vector<PixelRect> PanelsAhead::regionsDrawnGrey(const std::string& texture,
                                                     const std::vector<std::string>& names) {
    std::vector<PixelRect> regions;
    const SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    const TexturePtr atlas = TextureCache::getInstance().getTextureForKey(texture);
    for (const std::string& name : names) {
        const SpriteFrame frame = frames.findFrame(name);
        if (frame && frame.texture == atlas) regions.push_back(SpriteFrameCache::regionOf(frame));
    }
    return regions;
}

void PanelsAhead::wantGreyInUse() {
    const auto want = [this](std::string_view atlas, const std::vector<std::string>& names) {
        const std::string& texture = atlasOf(atlas).texture;
        if (!texture.empty()) TextureCache::getInstance().wantGrey(texture, regionsDrawnGrey(texture, names));
    };
    if (const auto found = sharedGrey_.find(SHARED_FOLDER); found != sharedGrey_.end())
        want(SHARED_ATLAS, found->second);
    for (const auto& [atlas, names] : sharedGrey_) {
        if (atlas != SHARED_FOLDER) want(atlas, names);
    }
}

const PanelsAhead::Atlas& PanelsAhead::atlasOf(std::string_view atlas) {
    auto known = atlases_.find(atlas);
    if (known == atlases_.end()) {
        // A panel may name its atlas either way, as a load takes it: "forge" or "allPlist/forge.plist".
        std::string texture = ui::atlasTexture(atlas);
        const size_t bytes = texture.empty() ? 0 : TextureCache::decodedBytes(texture);
        std::vector<std::string> parts = SpriteFrameCache::partTexturesOf(ui::plistPath(atlas));
        known = atlases_.emplace(std::string(atlas), Atlas{std::move(texture), bytes, std::move(parts)}).first;
    }
    return known->second;
}

const PanelsAhead::GreyPartsOf& PanelsAhead::greyPartsOf(const PanelSlot& slot, const std::string& atlas,
                                                         const std::string& texture) {
    auto known = greyParts_.find({&slot, atlas});
    if (known == greyParts_.end()) {
        GreyPartsOf parts;
        if (const std::vector<std::string> pictures = slot.getGreyPictures(); !pictures.empty()) {
            parts.regions = SpriteFrameCache::regionsIn(ui::plistPath(atlas), pictures);
            const Size size = TextureCache::pictureSize(texture);
            if (!parts.regions.empty()) {
                parts.bytes = GreyParts(static_cast<int>(size.width), static_cast<int>(size.height), parts.regions)
                                  .getByteCount();
            }
        }
        known = greyParts_.emplace(std::pair{&slot, atlas}, std::move(parts)).first;
    }
    return known->second;
}

const PanelsAhead::Loose& PanelsAhead::looseOf(const std::string& picture) {
    auto known = loose_.find(picture);
    if (known == loose_.end()) {
        const Size size = TextureCache::pictureSize(picture);
        known = loose_.emplace(picture, Loose{TextureCache::decodedBytes(picture), TextureCache::isSmall(size)}).first;
    }
    return known->second;
}

namespace ui {

ButtonPtr opensPanel(ButtonPtr button, EventType event, OpenCloseRequest request) {
    const PanelOpening opening{event, std::move(request)};
    PanelsAhead::mayOpen(*button, opening);
    button->onClick([opening] { opening.open(); });
    button->leadsToAView();
    return button;
}

}  // namespace ui
