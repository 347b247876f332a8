#include "engine/TextureCache.h"

#include "base/Clock.h"
#include "base/Failure.h"
#include "engine/GreyParts.h"
#include "engine/IdleWork.h"
#include "engine/Stage.h"
#include "engine/TexturePage.h"
#include "engine/files/BackgroundDecoder.h"
#include "platform/Files.h"

namespace {

/// Released textures kept for a reopening, in decoded pixels: a few panels' atlases.
constexpr size_t MOST_RELEASED_BYTES = 16 << 20;
/// Of those, the room that only small loose pictures take: the icons of a panel's first page, asked for after the
/// atlases of all the panels that the screen opens, and each, left out, a file decoded in the frame that shows it.
constexpr size_t SMALL_PICTURES_ROOM = 2 << 20;
/// What the canvas holds for the cache, in decoded pixels: the pictures in use, the pages and the glyphs' pages first,
/// then those decoded in case they are shown, then those kept for a reopening. Past it nothing more is decoded ahead or
/// kept, and the figures' skins that nobody shows begin to be let go. A still scene uses 42 MiB, a crowd of 200
/// fighters 157. The room for what is decoded in case it is shown is bound besides by the screen's own budget
/// (`TextureCache::setScreenBudget`).
constexpr size_t BUDGET_BYTES = 120 << 20;

/// What the canvas holds of a texture in use: nothing for one drawn from a page, whose page is counted instead; its
/// grey copy, made when a frame first drew it grey; and its small plain copy of parts, if it has one.
size_t inUseBytes(const Texture& texture) {
    const GreyParts* plainParts = texture.getPlainParts();
    return (texture.maySharePage() ? 0 : texture.getByteCount()) + texture.getGreyByteCount() +
           (plainParts ? plainParts->getByteCount() : 0);
}

/// What its small grey copy of parts takes, in or on its way.
size_t greyPartsBytes(const Texture& texture) {
    const GreyParts* parts = texture.getGreyParts();
    return parts ? parts->getByteCount() : 0;
}

/// What a picture kept for a reopening takes: with the small grey copy of parts that it was decoded ahead with.
size_t keptBytes(const Texture& texture) {
    return texture.getByteCount() + greyPartsBytes(texture);
}

std::string keyOf(std::string_view path) {
    constexpr std::string_view PACKED = ".pvr.ccz";
    if (!path.ends_with(PACKED)) return std::string(path);
    return std::string(path.substr(0, path.size() - PACKED.size())) + ".png";
}

/// Hands a picture taken from those decoded ahead to the load that asked for it, uploaded unless a page takes it.
template <class Done>
void tookAhead(TexturePtr texture, Done& done) {
    if (texture && texture->hasPixelsToUpload() && !texture->maySharePage()) Stage::getInstance().uploadAhead(*texture);
    done(std::move(texture));
}

}  // namespace

struct TextureCache::Loading {
    std::string key;
    std::string file;
    std::vector<std::function<void(TexturePtr)>> waiting;
    /// Its decoding, in the loads' lane until hurried.
    BackgroundDecoder::JobPtr job;
};

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    // The answer of a load comes to the frame loop, which may outlive the cache.
    for (const auto& [key, loading] : loading_) BackgroundDecoder::cancel(std::exchange(loading->job, nullptr));
}

bool TextureCache::exists(std::string_view path) {
    return Files::getInstance().exists(keyOf(path));
}

TexturePtr TextureCache::takeAhead(const std::string& key) {
    const auto kept = std::ranges::find(released_, key, &std::pair<std::string, TexturePtr>::first);
    if (kept != released_.end()) {
        releasedBytes_ -= keptBytes(*kept->second);
        TexturePtr texture = std::move(kept->second);
        released_.erase(kept);
        return record(key, std::move(texture));
    }
    const auto wanted = std::ranges::find(wanted_, key, &Wanted::key);
    if (wanted != wanted_.end()) {
        wantedBytes_ -= wanted->bytes();
        TexturePtr texture = std::move(wanted->texture);
        wanted_.erase(wanted);
        return record(key, std::move(texture));
    }
    if (const auto held = std::ranges::find(heldAhead_, key, &HeldAhead::key);
        held != heldAhead_.end() && held->texture) {
        heldAheadBytes_ -= held->texture->getByteCount();
        return record(key, std::move(held->texture));
    }
    return nullptr;
}

TexturePtr& TextureCache::record(const std::string& key, TexturePtr texture) {
    lookAtRecords();
    Record& made = textures_[key] = {std::move(texture)};
    return made.texture;
}

// Only a new record adds to what the cache holds, so the look runs before each; those it finds held elsewhere, and
// those taken since the last look, count as used again.
void TextureCache::lookAtRecords() {
    const int64_t now = Clock::ticksMs();
    if (now - lastLookMs_ < LOOK_EVERY_MS && now >= lastLookMs_) return;
    lastLookMs_ = now;
    std::erase_if(textures_, [now](const auto& entry) {
        const Record& record = entry.second;
        if (record.texture.use_count() > 1) {
            record.unusedSince.reset();
            return false;
        }
        // A clock that started again (a new run's) counts it as unused from now.
        if (!record.unusedSince || *record.unusedSince > now) record.unusedSince = now;
        return now - *record.unusedSince >= UNUSED_RECORD_MS;
    });
}

TexturePtr TextureCache::open(const std::string& key, const std::string& file) {
    if (auto cached = getTextureForKey(key)) return cached;
    if (auto ahead = takeAhead(key)) return ahead;
    try {
        const auto [width, height] = Image::readSize(file);
        TexturePtr& texture = record(key, std::make_shared<Texture>(file, width, height));
        keepWithinBudget();
        return texture;
    } catch (const std::runtime_error& error) {
        Failures::report(Failure::Kind::DamagedFile, error.what());
        return nullptr;
    }
}

TexturePtr TextureCache::addImage(std::string_view path) {
    const std::string key = keyOf(path);
    if (auto cached = getTextureForKey(key)) return cached;
    // Found when it was asked for: its file is not looked for again.
    if (auto ahead = takeAhead(key)) return ahead;
    if (const auto file = Files::getInstance().find(key)) return open(key, file->string());
    Failures::report(Failure::Kind::MissingPicture, "missing picture " + key);
    return nullptr;
}

void TextureCache::addImageAsync(std::string_view path, Owner& owner, std::function<void(TexturePtr)> done) {
    const std::string key = keyOf(path);
    const auto file = Files::getInstance().find(key);
    Stage& stage = Stage::getInstance();
    if (!file || textures_.contains(key) || !stage.hasWindow()) {
        stage.nextFrame(owner, [key, file, done = std::move(done)] {
            done(file ? getInstance().open(key, file->string()) : nullptr);
        });
        return;
    }
    // One wanted, held or kept ahead is taken as it is, and uploaded as its first drawing would upload it: in the next
    // frame, or once its thread has decoded it, at the frame's priority from now on. Its file is not decoded again.
    if (TexturePtr ahead = takeAhead(key)) {
        if (ahead->isDecodingInBackground()) ahead->decodeInBackground(true);
        // Held weakly: a texture keeps what waits for its decoding.
        stage.nextFrame(owner, [texture = std::weak_ptr(ahead), done = owner.guard(std::move(done))]() mutable {
            TexturePtr held = texture.lock();
            if (held && held->isDecodingInBackground()) {
                held->decodeInBackground(true, [texture, done]() mutable { tookAhead(texture.lock(), done); });
                return;
            }
            tookAhead(std::move(held), done);
        });
        return;
    }
    if (const auto found = loading_.find(key); found != loading_.end()) {
        found->second->waiting.push_back(owner.guard(std::move(done)));
        return;
    }
    auto loading = std::make_shared<Loading>(Loading{.key = key, .file = file->string()});
    loading->waiting.push_back(owner.guard(std::move(done)));
    loading_.emplace(key, loading);
    loading->job = BackgroundDecoder::getInstance().decode(
        loading->file, {.load = true}, [this, loading](DecodedPicture picture, const std::string& error) {
            loaded(loading, std::move(picture.pixels), error);
        });
}

void TextureCache::loaded(const std::shared_ptr<Loading>& loading, Image pixels, const std::string& error) {
    // The job holds its answer, which holds this: let go, the two go when the decoder drops the job.
    loading->job = nullptr;
    if (const auto found = loading_.find(loading->key); found != loading_.end() && found->second == loading)
        loading_.erase(found);
    if (!error.empty()) Failures::report(Failure::Kind::DamagedFile, error);
    TexturePtr texture = pixels.empty() ? nullptr : open(loading->key, loading->file);
    if (texture) texture->supply(std::move(pixels));
    for (auto& done : std::exchange(loading->waiting, {})) done(texture);
}

bool TextureCache::hurry(std::string_view path) {
    const auto found = loading_.find(keyOf(path));
    if (found == loading_.end()) return false;
    if (found->second->job) BackgroundDecoder::getInstance().hurry(found->second->job);
    return true;
}

bool TextureCache::isDecoding() const {
    const auto* decoder = BackgroundDecoder::existing();
    return decoder && !decoder->idle();
}

TexturePtr TextureCache::getTextureForKey(std::string_view path) const {
    const auto found = textures_.find(keyOf(path));
    if (found == textures_.end()) return nullptr;
    found->second.unusedSince.reset();
    return found->second.texture;
}

int TextureCache::getReferenceCount(std::string_view path) const {
    const auto found = textures_.find(keyOf(path));
    return found == textures_.end() ? 0 : static_cast<int>(found->second.texture.use_count());
}

void TextureCache::removeTextureForKey(std::string_view path) {
    textures_.erase(keyOf(path));
}

void TextureCache::release(std::string_view path) {
    const auto found = textures_.find(keyOf(path));
    if (found == textures_.end()) return;
    // The small grey copy wanted for a picture in use goes with its use: its room is counted among the wants.
    TexturePtr& texture = found->second.texture;
    if (isGreyWanted(texture)) letGoOfGreyWanted(texture);
    releasedBytes_ += keptBytes(*texture);
    released_.emplace_back(found->first, std::move(texture));
    textures_.erase(found);
    // The last one stays even when it alone is over its bound: the panel closed last is the likeliest to come back.
    // Where the pictures in use leave no room for wants, none stays: a crowd needs the memory more.
    const bool crowded = roomForWants() == 0;
    while (released_.size() > (crowded ? 0 : 1) && (crowded || releasedBytes_ > MOST_RELEASED_BYTES)) {
        releasedBytes_ -= keptBytes(*released_.front().second);
        released_.pop_front();
    }
    keepWithinBudget();
}

bool TextureCache::isKept(std::string_view path) const {
    return std::ranges::find(released_, keyOf(path), &std::pair<std::string, TexturePtr>::first) != released_.end();
}

void TextureCache::letGoOfKept() {
    released_.clear();
    releasedBytes_ = 0;
}

size_t TextureCache::heldInUse() const {
    size_t bytes = TexturePage::getHeldBytes();
    // The glyphs' pages are drawn from as the pictures in use are, and grow with the text that has been shown.
    if (const Stage* stage = Stage::existing()) bytes += stage->getGlyphBytes();
    // The small grey copies of the parts of the pictures in use that are wanted so are counted among the wants.
    for (const auto& [key, record] : textures_) {
        const Texture& texture = *record.texture;
        bytes += inUseBytes(texture) + (isGreyWanted(record.texture) ? 0 : greyPartsBytes(texture));
    }
    return bytes;
}

size_t TextureCache::roomForWants() const {
    const size_t inUse = heldInUse(), budget = getScreenBudget();
    return inUse >= budget ? 0 : budget - inUse;
}

size_t TextureCache::getScreenBudget() const {
    return std::min(BUDGET_BYTES, screenBudget_);
}

void TextureCache::setScreenBudget(size_t bytes) {
    screenBudget_ = bytes;
}

bool TextureCache::decodesAhead() {
    const Stage* stage = Stage::existing();
    return stage && stage->decodesAhead();
}

// The pages' spare rows go first, which hold nothing; then what was kept for a reopening goes before what is decoded
// in case it is shown, the least recently released first; then the wants of the oldest round. The panel closed last
// stays while it fits.
void TextureCache::keepWithinBudget() {
    size_t inUse = heldInUse();
    const auto over = [&] { return inUse + getWantedBytes() + releasedBytes_ > BUDGET_BYTES; };
    if (over()) inUse -= std::min(inUse, TexturePage::giveBackSpareRows());
    while (over() && !released_.empty()) {
        releasedBytes_ -= keptBytes(*released_.front().second);
        released_.pop_front();
    }
    for (auto held = heldAhead_.rbegin(); over() && held != heldAhead_.rend(); ++held) letGo(*held);
    while (over() && !wanted_.empty()) dropOne();
}

TexturePtr TextureCache::unopened(const std::string& key) {
    const auto file = Files::getInstance().find(key);
    if (!file) return nullptr;
    try {
        const auto [width, height] = Image::readSize(file->string());
        return std::make_shared<Texture>(file->string(), width, height);
    } catch (const std::runtime_error&) {
        return nullptr;  // reported when it is loaded
    }
}

bool TextureCache::want(std::string_view path, bool grey) {
    return want(path, grey, false, {});
}

bool TextureCache::wantInParts(std::string_view path, const std::vector<PixelRect>& regions,
                               const std::vector<PixelRect>& later) {
    if (!decodesAhead()) return false;
    const std::string key = keyOf(path);
    TexturePtr texture = getTextureForKey(key);
    if (!texture) {
        // Taken by the load that follows, as a picture in use that nothing has drawn yet.
        texture = unopened(key);
        if (!texture) return false;
        record(key, texture);
    }
    texture->wantPlainParts(regions, later);
    return texture->getPlainParts() != nullptr;
}

bool TextureCache::wantLoose(std::string_view path) {
    return want(path, false, true, {});
}

bool TextureCache::wantWithGreyParts(std::string_view path, const std::vector<PixelRect>& regions) {
    return want(path, false, false, regions);
}

void TextureCache::addGreyParts(Wanted& wanted, const std::vector<PixelRect>& regions, size_t room) {
    if (wanted.grey || wanted.greyParts != 0 || regions.empty()) return;
    Texture& texture = *wanted.texture;
    const Size size = texture.getSize();
    const size_t bytes = GreyParts(static_cast<int>(size.width), static_cast<int>(size.height), regions).getByteCount();
    if (bytes == 0 || wantedBytes_ + bytes > room) return;
    wanted.greyParts = bytes;
    wantedBytes_ += bytes;
    texture.wantGreyParts(regions, uploadWhenDecoded(), true);
}

bool TextureCache::want(std::string_view path, bool grey, bool loose, const std::vector<PixelRect>& greyParts) {
    if (!decodesAhead()) return false;
    const std::string key = keyOf(path);
    if (const auto inUse = textures_.find(key); inUse != textures_.end()) {
        // Loaded by a panel that draws none of it yet, as a count-down holds the atlas of the result that follows
        // it: decoded now, in the room that it already takes as a picture in use.
        Texture& texture = *inUse->second.texture;
        if (!texture.isReady() && !texture.isDecodingInBackground()) texture.decodeInBackground(false);
        return true;
    }
    if (isKept(key)) return true;
    // A crowd that comes on screen takes the room of what was decoded in case it is shown.
    size_t room = roomBesideGrey();
    while (wantedBytes_ > room) dropOne();
    if (const auto known = std::ranges::find(wanted_, key, &Wanted::key); known != wanted_.end()) {
        known->round = wantingRound_;
        wanted_.splice(wanted_.end(), wanted_, known);
        if (grey && !known->grey &&
            wantedBytes_ + known->texture->getByteCount() + std::min(room, SMALL_PICTURES_ROOM) <= room) {
            known->grey = true;
            wantedBytes_ += known->texture->getByteCount();
            known->texture->willBeDrawn(true);
            known->texture->decodeInBackground(false, uploadWhenDecoded());
        }
        addGreyParts(*known, greyParts, room - std::min(room, SMALL_PICTURES_ROOM));
        return true;
    }
    const TexturePtr texture = unopened(key);
    if (!texture) return false;
    const bool small = loose && isSmall(texture->getSize());
    const size_t bytes = texture->getByteCount() * (grey ? 2 : 1);
    if (!small) room -= std::min(room, SMALL_PICTURES_ROOM);
    // Room is made from those wanted in earlier rounds only, so that a screen that offers more than the bound does
    // not decode the same pictures over and over; and only where it is enough, so that one that does not fit lets
    // go of nothing, and smaller ones offered after it still take what room is left.
    size_t earlier = 0;
    for (const Wanted& each : wanted_) earlier += each.round != wantingRound_ ? each.bytes() : 0;
    if (wantedBytes_ - earlier + bytes > room) return false;
    while (wantedBytes_ + bytes > room) dropOne();
    wantedBytes_ += bytes;
    wanted_.push_back({key, texture, wantingRound_, grey});
    // Decoded for its page, it is left as pixels for the page's paste.
    if (small) texture->allowSharing(PagePool::Pictures);
    if (grey) {
        texture->willBeDrawn(false);
        texture->willBeDrawn(true);
    }
    // Before its decoding begins, so that the one decoding makes both.
    addGreyParts(wanted_.back(), greyParts, room);
    texture->decodeInBackground(false, uploadWhenDecoded());
    keepWithinBudget();
    return true;
}

size_t TextureCache::roomTakenBy(std::span<const WantedPicture> set) const {
    size_t bytes = 0;
    std::vector<std::string> counted;
    for (const WantedPicture& picture : set) {
        std::string key = keyOf(picture.path);
        if (std::ranges::find(counted, key) != counted.end() || textures_.contains(key)) continue;
        if (isKept(key)) continue;
        if (std::ranges::find(heldAhead_, key, &HeldAhead::key) != heldAhead_.end()) continue;
        const auto known = std::ranges::find(wanted_, key, &Wanted::key);
        if (known == wanted_.end()) {
            bytes += picture.bytes * (picture.grey ? 2 : 1) + (picture.grey ? 0 : picture.greyParts);
        } else {
            // Wanted in an earlier round, it moves into this one; in this one, only a grey copy not yet asked for.
            const size_t greyAdded = picture.grey && !known->grey ? known->texture->getByteCount() : 0;
            bytes += (known->round == wantingRound_ ? 0 : known->bytes()) + greyAdded;
        }
        counted.push_back(std::move(key));
    }
    return bytes;
}

bool TextureCache::fitsWhole(std::span<const WantedPicture> set) const {
    size_t thisRound = 0;
    for (const Wanted& each : wanted_) thisRound += each.round == wantingRound_ ? each.bytes() : 0;
    return thisRound + roomTakenBy(set) <= getRoomForAtlases();
}

void TextureCache::decodeFirst(std::string_view path) {
    const auto wanted = std::ranges::find(wanted_, keyOf(path), &Wanted::key);
    if (wanted != wanted_.end()) wanted->texture->decodeFirst();
}

void TextureCache::unwant(std::string_view path) {
    const auto wanted = std::ranges::find(wanted_, keyOf(path), &Wanted::key);
    if (wanted == wanted_.end()) return;
    wantedBytes_ -= wanted->bytes();
    wanted_.erase(wanted);
}

// The list runs from the oldest round to this one, each round in the order it asked, the likeliest first. What goes
// first is the last of the oldest round: a screen that still offers it asks again for the others of that round before
// it, which then have not been let go and decoded again for a newer offer.
void TextureCache::dropOne() {
    const uint64_t oldest = wanted_.front().round;
    const auto last = std::ranges::find_if(wanted_, [oldest](const Wanted& each) { return each.round != oldest; });
    wantedBytes_ -= std::prev(last)->bytes();
    wanted_.erase(std::prev(last));  // its decoding, if it has not begun, is cancelled with it
}

size_t TextureCache::getRoomForAtlases() const {
    const size_t beside = heldAheadBytes_ + greyWantedBytes() + SMALL_PICTURES_ROOM;
    const size_t room = roomForWants();
    return room > beside ? room - beside : 0;
}

size_t TextureCache::decodedBytes(std::string_view path) {
    const TexturePtr texture = unopened(keyOf(path));
    return texture ? texture->getByteCount() : 0;
}

Size TextureCache::pictureSize(std::string_view path) {
    const std::string key = keyOf(path);
    // A picture that the cache knows is not looked for and its header not read again, as a screen that places its
    // windows by it does in each frame that it arranges them.
    if (const Texture* texture = getInstance().known(key)) return texture->getSize();
    const TexturePtr texture = unopened(key);
    return texture ? texture->getSize() : Size{};
}

const Texture* TextureCache::known(std::string_view key) const {
    if (const auto found = textures_.find(key); found != textures_.end() && found->second.texture)
        return found->second.texture.get();
    for (const HeldAhead& held : heldAhead_) {
        if (held.key == key && held.texture) return held.texture.get();
    }
    for (const Wanted& wanted : wanted_) {
        if (wanted.key == key && wanted.texture) return wanted.texture.get();
    }
    for (const auto& [releasedKey, texture] : released_) {
        if (releasedKey == key && texture) return texture.get();
    }
    return nullptr;
}

size_t TextureCache::getWantedBytes() const {
    return wantedBytes_ + heldAheadBytes_ + greyWantedBytes();
}

void TextureCache::holdAhead(std::string_view path) {
    const std::string key = keyOf(path);
    if (const auto known = std::ranges::find(heldAhead_, key, &HeldAhead::key); known != heldAhead_.end()) {
        ++known->holders;
        return;
    }
    decodeHeldAhead(heldAhead_.emplace_back(HeldAhead{.key = key}));
}

void TextureCache::stopHoldingAhead(std::string_view path) {
    const auto held = std::ranges::find(heldAhead_, keyOf(path), &HeldAhead::key);
    if (held == heldAhead_.end() || --held->holders > 0) return;
    letGo(*held);
    heldAhead_.erase(held);
}

void TextureCache::startWanting() {
    ++wantingRound_;
    for (HeldAhead& held : heldAhead_) {
        if (!held.texture) decodeHeldAhead(held);
    }
}

void TextureCache::letGo(HeldAhead& held) {
    if (!held.texture) return;
    heldAheadBytes_ -= held.texture->getByteCount();
    held.texture.reset();  // its decoding, if it has not begun, is cancelled with it
}

// Before the wants and the grey copy: those of earlier rounds give up their room to it.
bool TextureCache::decodeHeldAhead(HeldAhead& held) {
    const auto recorded = textures_.find(held.key);
    // One in use is left to its users. A record that nobody holds and nothing decoded (made for a small copy of its
    // parts, or left by a page that let its rows go) is held again: the next load would draw it undecoded.
    const bool unusedUndecoded = recorded != textures_.end() && recorded->second.texture.use_count() == 1 &&
                                 !recorded->second.texture->isReady();
    if (recorded != textures_.end() && !unusedUndecoded) return true;
    // Asked for again at a round of wants once the frames decode ahead.
    if (!decodesAhead()) return false;
    const auto kept = std::ranges::find(released_, held.key, &std::pair<std::string, TexturePtr>::first);
    TexturePtr texture = unusedUndecoded           ? recorded->second.texture
                         : kept != released_.end() ? kept->second
                                                   : unopened(held.key);
    if (!texture) return false;
    const size_t room = roomForWants(), bytes = texture->getByteCount();
    if (heldAheadBytes_ + bytes > room) return false;
    if (unusedUndecoded) {
        textures_.erase(recorded);
    } else if (kept != released_.end()) {
        releasedBytes_ -= keptBytes(*texture);
        released_.erase(kept);
    }
    heldAheadBytes_ += bytes;
    held.texture = std::move(texture);
    while (heldAheadBytes_ + wantedBytes_ > room && !wanted_.empty()) dropOne();
    roomBesideGrey();
    held.texture->decodeInBackground(false, uploadWhenDecoded());
    keepWithinBudget();
    return true;
}

size_t TextureCache::roomBesideHeldAhead() {
    const size_t room = roomForWants();
    for (auto held = heldAhead_.rbegin(); heldAheadBytes_ > room && held != heldAhead_.rend(); ++held) letGo(*held);
    return room - heldAheadBytes_;
}

bool TextureCache::isReadyHeldAhead(std::string_view path) const {
    const auto held = std::ranges::find(heldAhead_, keyOf(path), &HeldAhead::key);
    if (held == heldAhead_.end() || !held->texture) return false;
    const Texture& texture = *held->texture;
    return texture.isReady() && !texture.isDecodingInBackground() && !texture.hasPixelsToUpload();
}

std::function<void()> TextureCache::uploadWhenDecoded() {
    return idleWork_.guard([this] {
        if (std::exchange(uploading_, true)) return;
        IdleWork::add(idleWork_, [this] { return uploading_ = uploadWanted(); });
    });
}

std::vector<TexturePtr> TextureCache::greyWanted() const {
    std::vector<TexturePtr> textures;
    for (const std::weak_ptr<Texture>& each : greyWanted_) {
        if (TexturePtr texture = each.lock()) textures.push_back(std::move(texture));
    }
    return textures;
}

size_t TextureCache::greyWantedBytes() const {
    size_t bytes = 0;
    for (const TexturePtr& texture : greyWanted()) bytes += greyPartsBytes(*texture);
    return bytes;
}

bool TextureCache::isGreyWanted(const TexturePtr& texture) const {
    return std::ranges::any_of(greyWanted_, [&texture](const auto& each) { return each.lock() == texture; });
}

void TextureCache::letGoOfGreyWanted(const TexturePtr& texture) {
    texture->letGoOfGreyParts();
    std::erase_if(greyWanted_, [&texture](const auto& each) { return each.expired() || each.lock() == texture; });
}

size_t TextureCache::roomBesideGrey() {
    const size_t room = roomBesideHeldAhead();
    std::erase_if(greyWanted_, [](const auto& each) { return each.expired(); });
    size_t taken = 0;
    for (const TexturePtr& grey : greyWanted()) {
        if (const size_t bytes = greyPartsBytes(*grey); taken + bytes <= room) {
            taken += bytes;
        } else {
            letGoOfGreyWanted(grey);
        }
    }
    return room - taken;
}

bool TextureCache::wantGrey(std::string_view path, const std::vector<PixelRect>& regions) {
    if (!decodesAhead()) return false;
    const TexturePtr texture = getTextureForKey(path);
    if (!texture || regions.empty()) return false;
    if (isGreyWanted(texture) && texture->getGreyParts()) {
        roomBesideGrey();
        return isGreyWanted(texture);
    }
    if (isGreyWanted(texture)) letGoOfGreyWanted(texture);
    // Before the wants of earlier rounds: any panel may show a greyed button of it.
    const Size size = texture->getSize();
    const size_t room = roomBesideHeldAhead(), taken = greyWantedBytes(),
                 bytes = GreyParts(static_cast<int>(size.width), static_cast<int>(size.height), regions).getByteCount();
    if (taken + bytes > room) return false;
    while (wantedBytes_ + taken + bytes > room) dropOne();
    greyWanted_.push_back(texture);
    texture->wantGreyParts(regions, uploadWhenDecoded());
    // At the frame's priority: what any panel may show as it opens, which a thread behind the frames, kept off its
    // core on a busy machine, made too late for the first panel tapped (the feast waited for the whole grey copy).
    if (GreyParts* parts = texture->getGreyParts()) parts->hurry();
    keepWithinBudget();
    return true;
}

// Both kinds, where both are wanted: a kind asked for once a thread had taken the decoding comes with a decoding of
// its own, after the other kind may have been uploaded.
bool TextureCache::isReadyAhead(std::string_view path) const {
    const auto wanted = std::ranges::find(wanted_, keyOf(path), &Wanted::key);
    if (wanted == wanted_.end()) return false;
    const Texture& texture = *wanted->texture;
    const GreyParts* parts = texture.getGreyParts();
    // One that goes on a page waits as pixels until the page pastes it.
    return texture.isReady() && !texture.isDecodingInBackground() &&
           (!texture.hasPixelsToUpload() || texture.maySharePage()) && !(parts && parts->isDecoding());
}

bool TextureCache::uploadWanted() {
    for (const TexturePtr& grey : greyWanted()) {
        if (Texture* parts = grey->getGreyParts() ? grey->getGreyParts()->takeForUpload() : nullptr) {
            Stage::getInstance().uploadAhead(*parts);
            return true;
        }
    }
    for (const Wanted& wanted : wanted_) {
        GreyParts* parts = wanted.greyParts != 0 ? wanted.texture->getGreyParts() : nullptr;
        if (Texture* made = parts ? parts->takeForUpload() : nullptr) {
            Stage::getInstance().uploadAhead(*made);
            return true;
        }
    }
    const auto held = std::ranges::find_if(
        heldAhead_, [](const HeldAhead& held) { return held.texture && held.texture->hasPixelsToUpload(); });
    if (held != heldAhead_.end()) {
        Stage::getInstance().uploadAhead(*held->texture);
        return true;
    }
    // A small picture decoded for its page is pasted there in spare time, one at a time, rather than by the frame that
    // first draws it, beside that frame's own work. One that finds no room on a page is drawn by itself, uploaded
    // below.
    const bool window = Stage::getInstance().hasWindow();
    const auto forPage = std::ranges::find_if(wanted_, [window](const Wanted& wanted) {
        const Texture& texture = *wanted.texture;
        return window && texture.maySharePage() && texture.hasPixelsToUpload() && !texture.isDecodingInBackground();
    });
    if (forPage != wanted_.end()) {
        if (TexturePage* page = forPage->texture->joinPage()) Stage::getInstance().uploadAhead(*page);
        return true;
    }
    const auto decoded = std::ranges::find_if(wanted_, [](const Wanted& wanted) {
        return wanted.texture->hasPixelsToUpload() && !wanted.texture->maySharePage();
    });
    if (decoded == wanted_.end()) return false;
    Stage::getInstance().uploadAhead(*decoded->texture);
    return true;
}

void TextureCache::removeIfUnused(std::string_view path) {
    if (getReferenceCount(path) == 1) removeTextureForKey(path);
}

void TextureCache::removeUnusedTextures() {
    letGoOfKept();
    wanted_.clear();
    wantedBytes_ = 0;
    for (HeldAhead& held : heldAhead_) letGo(held);
    for (const TexturePtr& grey : greyWanted()) grey->letGoOfGreyParts();
    greyWanted_.clear();
    std::erase_if(textures_, [](const auto& entry) { return entry.second.texture.use_count() == 1; });
}

double TextureCache::getCachedTextureSize() const {
    return static_cast<double>(getHeldBytes()) / (1024 * 1024);
}

size_t TextureCache::getHeldBytes() const {
    return heldInUse() + getWantedBytes() + releasedBytes_;
}
