#include "ui/windows/PanelReadsAhead.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "base/Lifetime.h"
#include "base/Singleton.h"
#include "engine/IdleWork.h"
#include "engine/Label.h"
#include "engine/Stage.h"
#include "engine/text/GlyphAtlas.h"
#include "runtime/events/EventArgs.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"

namespace {

/// What the panels read ahead beside their pictures (`ui::readsAhead`, `PanelRules::textsAhead`), and the panels
/// whose reading is due.
class ReadersAhead : public Singleton<ReadersAhead>, public Owner {
public:
    void add(EventType event, std::function<void()> read) { readers_[event].push_back(std::move(read)); }

    /// Once a round: the panel's readers are called, and the texts of its first page for the request made aside and
    /// asked for, in a step of their own, unless they are due already.
    void ask(const PanelSlot& slot, const OpenCloseRequest& request) {
        const auto event = slot.getEvent();
        const bool reads = event && readers_.contains(*event), writes = slot.saysTextsAhead();
        if ((!reads && !writes) || std::ranges::any_of(due_, [&](const Due& due) { return due.slot.get() == &slot; }))
            return;
        due_.push_back({&slot, request});
        if (std::exchange(scheduled_, true)) return;
        IdleWork::add(*this, [this] {
            const Due next = std::move(due_.front());
            due_.erase(due_.begin());
            read(next);
            return scheduled_ = !due_.empty();
        });
    }

private:
    struct Due {
        Handle<const PanelSlot> slot;
        OpenCloseRequest request;
    };
    void read(const Due& due) {
        if (!due.slot) return;
        if (const auto event = due.slot->getEvent(); event && readers_.contains(*event)) {
            for (const auto& read : readers_.at(*event)) read();
        }
        if (!due.slot->saysTextsAhead()) return;
        // The rounds of wants may come each step while pictures are asked for: the texts are made once a look.
        TextsMade& made = made_[due.slot.get()];
        const long frame = Stage::getInstance().getFrameCount();
        if (made.frame && frame - *made.frame < PanelsAhead::FRAMES_BETWEEN_LOOKS) return;
        made.frame = frame;
        const auto parts = due.slot->makeTextsAhead(due.request);
        if (!parts) return;
        std::string texts;
        parts->forEachNode([&texts](Node& node) {
            if (const auto* label = dynamic_cast<const Label*>(&node)) texts += label->getString() + '\n';
        });
        if (made.asked.due(std::move(texts))) ui::prepareTextsAhead(*parts);
    }

    /// What a panel's texts were when last asked for, and the frame that last made them.
    struct TextsMade {
        ui::TextsAsked asked;
        std::optional<long> frame;
    };

    std::map<EventType, std::vector<std::function<void()>>> readers_;
    std::vector<Due> due_;
    std::map<const PanelSlot*, TextsMade> made_;
    bool scheduled_ = false;
};

}  // namespace

namespace ui {

void readsAhead(EventType event, std::function<void()> read) {
    ReadersAhead::getInstance().add(event, std::move(read));
}

void readAheadFor(const PanelSlot& panel, const OpenCloseRequest& request) {
    ReadersAhead::getInstance().ask(panel, request);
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

}  // namespace ui
