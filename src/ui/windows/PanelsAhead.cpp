#include "ui/windows/PanelsAhead.h"

#include "engine/IdleWork.h"
#include "engine/Label.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "engine/text/GlyphAtlas.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Atlases.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelReadsAhead.h"

namespace {

/// How often what the screen offers is looked at again, in frames: buttons come and go with the panels.
constexpr long FRAMES_BETWEEN_LOOKS = 30;
/// The atlas that every panel shares, whose greyed buttons (what cannot be afforded or claimed yet) many panels show.
constexpr std::string_view SHARED_ATLAS = "allPlist/common.plist";

/// What the panels read ahead beside their pictures (`ui::readsAhead`), and the panels whose reading is due.
class ReadersAhead : public Singleton<ReadersAhead>, public Owner {
public:
    void add(EventType event, std::function<void()> read) { readers_[event].push_back(std::move(read)); }

    /// Once a round: the panel's readers are called in a step of their own, unless they are due already.
    void ask(EventType event) {
        if (!readers_.contains(event) || std::ranges::find(due_, event) != due_.end()) return;
        due_.push_back(event);
        if (std::exchange(scheduled_, true)) return;
        IdleWork::add(*this, [this] {
            const EventType next = due_.front();
            due_.erase(due_.begin());
            for (const auto& read : readers_.at(next)) read();
            return scheduled_ = !due_.empty();
        });
    }

private:
    std::map<EventType, std::vector<std::function<void()>>> readers_;
    std::vector<EventType> due_;
    bool scheduled_ = false;
};

}  // namespace

PanelsAhead::PanelsAhead() {
    Stage::getInstance().frameStarted.connect(*this, [this](float) {
        Stage& stage = Stage::getInstance();
        if (scheduled_ || !stage.decodesInBackground() || openers_.empty()) return;
        if (!changed_ && stage.getFrameCount() % FRAMES_BETWEEN_LOOKS != 0) return;
        changed_ = false;
        scheduled_ = true;
        IdleWork::add(*this, [this] { return scheduled_ = wantPictures(); });
    });
}

void PanelsAhead::mayOpen(Node& opener, EventType event, Place place) {
    PanelsAhead& ahead = getInstance();
    // Those that have gone leave here too: the looks that also drop them run only where pictures are decoded in the
    // background, and every map's NPCs and every panel's buttons come anew.
    std::erase_if(ahead.openers_, [](const Opener& each) { return each.gone(); });
    const bool known = std::ranges::any_of(
        ahead.openers_, [&](const Opener& each) { return each.node.get() == &opener && each.event == event; });
    if (known) return;
    ahead.openers_.push_back({opener, event, place});
    ahead.changed_ = true;
}

void PanelsAhead::mayShow(Node& screen, PanelSlot& panel) {
    PanelsAhead& ahead = getInstance();
    std::erase_if(ahead.openers_, [](const Opener& each) { return each.gone(); });
    const bool known = std::ranges::any_of(ahead.openers_, [&](const Opener& each) {
        return !each.over && each.node.get() == &screen && each.panel.get() == &panel;
    });
    if (known) return;
    ahead.openers_.push_back({screen, EventType{}, Place::Screen, true, panel});
    ahead.changed_ = true;
}

void PanelsAhead::mayShow(PanelSlot& screen, PanelSlot& panel) {
    PanelsAhead& ahead = getInstance();
    std::erase_if(ahead.openers_, [](const Opener& each) { return each.gone(); });
    const bool known = std::ranges::any_of(
        ahead.openers_, [&](const Opener& each) { return each.over.get() == &screen && each.panel.get() == &panel; });
    if (known) return;
    Opener opener{{}, EventType{}, Place::Screen, true, panel};
    opener.over = screen;
    ahead.openers_.push_back(std::move(opener));
    ahead.changed_ = true;
}

Node* PanelsAhead::Opener::shown() const {
    Node* shown = over ? over->getNode() : node.get();
    return shown && shown->isShown() ? shown : nullptr;
}

bool PanelsAhead::offers(EventType event) {
    return std::ranges::any_of(getInstance().openers_, [event](const Opener& opener) {
        return !opener.byMessage && opener.event == event && opener.shown();
    });
}

bool PanelsAhead::wantPictures() {
    std::erase_if(openers_, [](const Opener& opener) { return opener.gone(); });
    TextureCache& textures = TextureCache::getInstance();
    textures.startWanting();
    // First, since any panel that opens in the world may show it: else a greyed button would have the whole atlas
    // decoded again. Only in the world: at the login screen it would hold 8 MiB for buttons that are not there.
    const std::string& shared = textureOfAtlas(SHARED_ATLAS);
    if (gameGlobal().alreadyEnterGame && !shared.empty()) textures.wantGrey(shared);
    std::vector<PanelSlot*> asked;
    // The newest openers are the front ones: a panel's buttons over the screen's icons, and those over the map.
    for (const Place place : {Place::Screen, Place::Map}) {
        for (auto opener = openers_.rbegin(); opener != openers_.rend(); ++opener) {
            if (opener->place != place || !opener->shown()) continue;
            PanelSlot* slot = opener->byMessage ? opener->panel.get() : PanelRegistry::findByEvent(opener->event);
            if (!slot || slot->isOpen() || std::ranges::find(asked, slot) != asked.end()) continue;
            asked.push_back(slot);
            for (const auto* atlases : {&slot->getAtlases(), &slot->getPageAtlases()}) {
                for (const std::string& atlas : *atlases) {
                    // One that does not fit leaves the room to smaller ones offered after it.
                    const std::string& texture = textureOfAtlas(atlas);
                    if (!texture.empty()) textures.want(texture, slot->showsGrey(atlas));
                }
            }
            for (const std::string& picture : slot->getPicturesAhead()) textures.wantLoose(picture);
            if (const auto event = slot->getEvent()) ReadersAhead::getInstance().ask(*event);
        }
    }
    return false;
}

const std::string& PanelsAhead::textureOfAtlas(std::string_view atlas) {
    auto known = atlasTextures_.find(atlas);
    if (known == atlasTextures_.end()) {
        // A panel may name its atlas either way, as a load takes it: "forge" or "allPlist/forge.plist".
        known = atlasTextures_.emplace(std::string(atlas), ui::atlasTexture(atlas)).first;
    }
    return known->second;
}

namespace ui {

void readsAhead(EventType event, std::function<void()> read) {
    ReadersAhead::getInstance().add(event, std::move(read));
}

void prepareTextsAhead(Node& parts) {
    parts.forEachNode([](Node& node) {
        if (const auto* label = dynamic_cast<const Label*>(&node))
            Label::prepareAhead(label->getString(), label->getStyle());
    });
}

bool TextsAsked::due(std::string texts) {
    const uint64_t generation = Stage::getInstance().getGlyphs().getGeneration();
    if (asked_ && texts == texts_ && generation == generation_) return false;
    asked_ = true;
    texts_ = std::move(texts);
    generation_ = generation;
    return true;
}

ButtonPtr opensPanel(ButtonPtr button, EventType event, OpenCloseRequest request) {
    button->onClick([event, request = std::move(request)] { openPanel(event, request); });
    button->leadsToAView();
    PanelsAhead::mayOpen(*button, event);
    return button;
}

}  // namespace ui
