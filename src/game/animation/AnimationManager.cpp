#include "game/animation/AnimationManager.h"

#include <algorithm>
#include <deque>

#include "base/Clock.h"
#include "base/Containers.h"
#include "base/Failure.h"
#include "base/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TexturePage.h"
#include "game/animation/AnimationView.h"
#include "game/animation/SheetCacheEntry.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/Developer.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/TimerManager.h"

namespace AnimationManager {

/// The state behind the namespace's functions.
class Registry : public Singleton<Registry>, public Owner {
public:
    bool enrol(AnimationView& view) {
        if (view.sheets_) return true;
        const std::string key = sheetFiles(view.typeName(), view.fileName(), 0).key;
        auto& entry = entries_[key];
        if (!entry) entry = startLoading(view);
        view.sheets_ = entry;
        ++entry->reference;
        if (!entry->rsValid) entry->wait.emplace_back(view);
        return entry->rsValid;
    }

    static void withdraw(AnimationView& view) {
        const auto entry = std::exchange(view.sheets_, nullptr);
        if (!entry) return;
        std::erase_if(entry->wait, [&](const auto& waiting) { return !waiting || waiting.get() == &view; });
        // Views also go while the game is torn down, and must not bring anything back then.
        if (--entry->reference == 0 && existing()) {
            entry->validtime = getTimer();
            entry->shownElsewhere = false;
        }
    }

    static void hurry(const AnimationView& view) {
        if (!view.sheets_) return;
        for (const auto& part : view.sheets_->urls) {
            if (!part.rsValid) TextureCache::getInstance().hurry(part.url);
        }
    }

    void adopt(const std::string& key, const std::string& texture, const std::string& plist) {
        auto& entry = entries_[key];
        if (!entry)
            entry = std::make_shared<SheetCacheEntry>(SheetCacheEntry{.rsValid = true, .validtime = getTimer()});
        if (!partOf(*entry, texture)) entry->urls.push_back({texture, plist, true});
    }

    bool isLoaded(const std::string& key) const {
        const auto* entry = findIn(entries_, key);
        return entry && (*entry)->rsValid;
    }

    void startFreeing() {
        if (!freeTimer_.running())
            freeTimer_ = TimerManager::addTimer(
                this, "animfr", [this](double) { freeStep(); }, FREE_INTERVAL);
    }

    void freeStep() {
        const double size = TextureCache::getInstance().getCachedTextureSize();
        if (candidates_.empty()) {
            if (size > FREE_ABOVE) {
                queueUnused(false);
            } else {
                keepUnusedWithin(UNUSED_SKINS_BOUND);
            }
            return;
        }
        for (bool released = false; !released && !candidates_.empty(); candidates_.pop_front()) {
            released = release(candidates_.front());
        }
        if (size < FREE_UNTIL && !freeingAll_) candidates_.clear();
    }

    /// Lets the skins that no view shows go, those left longest ago first, until what their frames hold of the heap
    /// is within `bound`: else a play that meets new monsters, figures and effects keeps each one met, with its
    /// sheets, as long as the textures stay under their own bound, which stand-in or small sheets never reach. A skin
    /// of which a sprite outside the views still shows a sheet stays (`release`), and is not tried again until a view
    /// has used it and left it once more.
    /// Those left more than `UNUSED_SKIN_MS` ago go whatever the bound: else the bound, which keeps the skins of a
    /// map or two, fills over an hour with skins met once and never shown again, and the heap grows to it.
    void keepUnusedWithin(size_t bound) {
        std::vector<std::pair<int64_t, std::string>> unused;
        size_t bytes = 0;
        for (const auto& [key, entry] : entries_) {
            const SheetCacheEntry& sheet = *entry;
            if (sheet.reference != 0 || !sheet.validtime) continue;
            bytes += heldBytesOf(sheet);
            if (!sheet.shownElsewhere) unused.emplace_back(*sheet.validtime, key);
        }
        std::ranges::sort(unused);
        const int64_t now = getTimer();
        for (const auto& [left, key] : unused) {
            if (bytes <= bound && now - left <= UNUSED_SKIN_MS) break;
            const size_t held = heldBytesOf(*entries_[key]);
            if (release(key)) bytes -= held;
        }
    }

    size_t unusedBytes() const {
        size_t bytes = 0;
        for (const auto& [key, entry] : entries_)
            bytes += entry->reference == 0 && entry->validtime ? heldBytesOf(*entry) : 0;
        return bytes;
    }

    void queueUnused(bool all) {
        freeingAll_ = all;
        candidates_.clear();
        for (const auto& [key, entry] : entries_) {
            if (entry->reference == 0 && entry->validtime) candidates_.push_back(key);
        }
        std::ranges::stable_sort(candidates_, std::greater(),
                                 [&](const auto& key) { return *entries_[key]->validtime; });
    }

private:
    static constexpr double FREE_INTERVAL = 0.5;
    static constexpr double FREE_ABOVE = 120, FREE_UNTIL = 80;  // megabytes
    static constexpr int64_t SLOW_SHEET_MS = 10;
    static constexpr int STAGGERED_VIEWS = 100;

    static SheetCacheEntry::Part* partOf(SheetCacheEntry& entry, const std::string& texture) {
        return findIf(entry.urls, [&](const auto& part) { return part.url == texture; });
    }

    std::shared_ptr<SheetCacheEntry> startLoading(const AnimationView& view) {
        auto entry = std::make_shared<SheetCacheEntry>();
        for (int index = 0; index < view.config()->sheetCount; ++index) {
            const SheetFiles files = sheetFiles(view.typeName(), view.fileName(), index);
            entry->urls.push_back({files.texture, files.plist});
            startLoadAnimationResource(files);
        }
        return entry;
    }

    void startLoadAnimationResource(const SheetFiles& files) {
        TextureCache::getInstance().addImageAsync(files.texture, *this, [this, files](const TexturePtr& texture) {
            // The entry may have been freed meanwhile, and even made anew.
            const auto entry = valueOr(entries_, files.key);
            auto* part = entry ? partOf(*entry, files.texture) : nullptr;
            if (!part || part->rsValid) return;
            part->rsValid = texture && addFrames(files);
            if (!part->rsValid) return giveUp(files, *entry);
            if (std::ranges::all_of(entry->urls, &SheetCacheEntry::Part::rsValid)) finish(*entry);
        });
    }

    static bool addFrames(const SheetFiles& files) {
        const int64_t start = Clock::ticksMs();
        const bool added = SpriteFrameCache::getInstance().addSpriteFrames(files.plist);
        const int64_t took = Clock::ticksMs() - start;
        if (selfDev().justformox && took > SLOW_SHEET_MS) gprint("{} ---------- {}", files.key, took);
        return added;
    }

    /// The views start two display frames apart, so that they neither move in step nor all start in one frame.
    static void finish(SheetCacheEntry& entry) {
        entry.rsValid = true;
        int place = 0;
        for (const auto& view : std::exchange(entry.wait, {})) {
            if (!view) continue;
            view->loadResourceFinished(place < STAGGERED_VIEWS ? GameGlobal::timegapinterval(2 * place + 1) : 0);
            ++place;
        }
    }

    void giveUp(const SheetFiles& files, SheetCacheEntry& entry) {
        if (dataGlobal().isDownloaded(files.texture)) {
            Failures::report(Failure::Kind::MissingAnimation, fmt::format("sheet {} cannot be loaded", files.texture));
        }
        removeFrames(entry);
        for (const auto& part : entry.urls) TextureCache::getInstance().removeIfUnused(part.url);
        entries_.erase(files.key);
        for (const auto& view : std::exchange(entry.wait, {})) {
            if (view) view->loadResourceFailed();
        }
    }

    static void removeFrames(SheetCacheEntry& entry) {
        entry.frames.clear();
        auto& frames = SpriteFrameCache::getInstance();
        for (const auto& part : entry.urls) {
            // Loads are counted, and a preloaded sheet may have been loaded by a view too.
            while (frames.isLoaded(part.plist)) frames.removeSpriteFrames(part.plist);
        }
    }

    /// Its atlases' frames and the frames looked up, as `SpriteFrameCache::heldBytesOf` counts them.
    static size_t heldBytesOf(const SheetCacheEntry& entry) {
        size_t bytes = entry.frames.capacity() * sizeof(SpriteFrame);
        for (const auto& part : entry.urls) bytes += SpriteFrameCache::getInstance().heldBytesOf(part.plist);
        return bytes;
    }

    /// A skin whose sheets are still on their way is kept: its loads would come in after it was let go, find no entry
    /// and leave their pictures in the texture cache, held by nobody. A later round lets it go once it has come in.
    bool release(const std::string& key) {
        const auto entry = valueOr(entries_, key);
        if (!entry || entry->reference != 0 || !entry->rsValid) return false;
        removeFrames(*entry);
        auto& textures = TextureCache::getInstance();
        if (const auto* held =
                findIf(entry->urls, [&](const auto& part) { return textures.getReferenceCount(part.url) > 1; })) {
            gprint("{}free error = {}", held->plist, textures.getReferenceCount(held->url));
            for (const auto& part : entry->urls) {
                if (part.rsValid) SpriteFrameCache::getInstance().addSpriteFrames(part.plist);
            }
            entry->shownElsewhere = true;
            return false;
        }
        for (const auto& part : entry->urls) textures.removeTextureForKey(part.url);
        entries_.erase(key);
        return true;
    }

    std::map<std::string, std::shared_ptr<SheetCacheEntry>> entries_;
    /// What is left of the present round of freeing, the most recently used first.
    std::deque<std::string> candidates_;
    bool freeingAll_ = false;
    Timer freeTimer_;
};

SheetFiles sheetFiles(std::string_view typeName, std::string_view skin, int index) {
    const std::string stem = fmt::format("{}{}", typeName, skin);
    return {fmt::format("{}{}.plist", stem, index), fmt::format("{}{}{}", stem, index, TYPE_PVR_CCZ),
            stem + TYPE_PVR_CCZ};
}

std::vector<std::string> sheetTextures(std::string_view typeName, std::string_view skin) {
    if (isSkinMissing(typeName, skin)) return {};
    const auto descriptor = descriptorOf(typeName, skin);
    std::vector<std::string> textures;
    for (int index = 0; descriptor && index < descriptor->sheetCount; ++index)
        textures.push_back(sheetFiles(typeName, skin, index).texture);
    return textures;
}

bool isSkinMissing(std::string_view typeName, std::string_view skin) {
    return !dataGlobal().isDownloaded(sheetFiles(typeName, skin, 0).texture);
}

void reportMissingSkin(std::string_view typeName, std::string_view skin, std::string_view why) {
    if (isSkinMissing(typeName, skin)) return logWarning("skin {}{} is still to be downloaded", typeName, skin);
    Failures::report(Failure::Kind::MissingAnimation, fmt::format("missing animation {}{}: {}", typeName, skin, why));
}

std::string getUnitType(int elementKind) {
    constexpr int PLAYER_ELEMENT = 1;
    return elementKind == PLAYER_ELEMENT ? TYPE_PLAYER : TYPE_MONSTER;
}

void init() {
    listenAny(&Registry::getInstance(), {EventType::GAME_ENTER}, delayToFree);
    // Skins that no figure shows keep their room on the figures' pages until the texture cache is crowded, which the
    // pages alone never make it: every figure met since the start would stay, and the pages grow up to their side.
    // As a page fills, the skins that no view uses are let go, one a step, and the next figures take their room.
    TexturePage::figuresFilling().connect(Registry::getInstance(), freeall);
}

std::unique_ptr<AnimationView> getAnimation(std::string typeName, std::string skin) {
    return AnimationView::create(std::move(typeName), std::move(skin));
}

bool registerAnimation(AnimationView& view) {
    return Registry::getInstance().enrol(view);
}
void unRegisterAnimation(AnimationView& view) {
    Registry::withdraw(view);
}

void hurrySheets(const AnimationView& view) {
    Registry::hurry(view);
}

void manulRegister(const std::string& key, const std::string& texture, const std::string& plist) {
    Registry::getInstance().adopt(key, texture, plist);
}

bool hasResource(const std::string& key) {
    return Registry::getInstance().isLoaded(key);
}
void delayToFree() {
    Registry::getInstance().startFreeing();
}
void freeResource() {
    Registry::getInstance().freeStep();
}
void freeall() {
    Registry::getInstance().queueUnused(true);
}
size_t unusedSkinBytes() {
    return Registry::getInstance().unusedBytes();
}

}  // namespace AnimationManager
