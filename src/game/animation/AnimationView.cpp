#include "game/animation/AnimationView.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/SpriteFrameCache.h"
#include "game/animation/AnimationManager.h"
#include "game/animation/SheetCacheEntry.h"
#include "runtime/screen/LayerManager.h"

namespace {

/// The least width assumed for a frame that gives no size.
constexpr float UNKNOWN_FRAME_WIDTH = 60;
/// Frame times are multiples of the display's, so rounding must not cost a whole display frame.
constexpr double TIME_SLACK = 1e-4;

std::string defaultSkin(std::string_view typeName) {
    if (typeName == AnimationManager::TYPE_EFFECT) return AnimationManager::FALLBACK_EFFECT;
    if (typeName == AnimationManager::TYPE_MONSTER) return std::to_string(AnimationManager::MONSTER_SKIN_NOBOSS);
    return typeName == AnimationManager::TYPE_PLAYER ? "11021002" : "default";
}

Rect frameBox(const AnimationFrame& frame, Size size, bool mirrored) {
    return {mirrored ? -(frame.x + size.width) : frame.x, -frame.y - size.height, size.width, size.height};
}

}  // namespace

AnimationView::AnimationView(std::string typeName, std::string fileName, std::string fallback)
    : typeName_(std::move(typeName)),
      fileName_(std::move(fileName)),
      fallback_(fallback.empty() ? defaultSkin(typeName_) : std::move(fallback)),
      config_(AnimationManager::descriptorOf(typeName_, fileName_)),
      picture_(add<Sprite>()) {
    setName(fileName_);
    if (!config_ || config_->sheetCount == 0) {
        AnimationManager::reportMissingSkin(typeName_, fileName_,
                                            config_ ? "its descriptor lists no sheet" : "no descriptor");
        useFallback();
    } else if (AnimationManager::isSkinMissing(typeName_, fileName_)) {
        useFallback();
    }
}

AnimationView::~AnimationView() {
    AnimationManager::unRegisterAnimation(*this);
}

std::unique_ptr<AnimationView> AnimationView::create(std::string typeName, std::string fileName, std::string fallback) {
    return make<AnimationView>(std::move(typeName), std::move(fileName), std::move(fallback));
}

void AnimationView::useFallback() {
    logWarning("skin {}{} is replaced by {}", typeName_, fileName_, fallback_);
    config_ = fileName_ == fallback_ ? nullptr : AnimationManager::descriptorOf(typeName_, fallback_);
    if (config_ && config_->sheetCount == 0) config_ = nullptr;
    fileName_ = fallback_;
}

void AnimationView::attach() {
    // With nothing at all to show the view counts as ready, so that a single play still comes to its end.
    if (sheets_) return;
    hurried_ = false;
    ready_ = !config_ || AnimationManager::registerAnimation(*this);
}

void AnimationView::selectClip() {
    clip_ = config_ ? config_->find(action_, dir_) : AnimationClip{};
    if (isFixFlipped) clip_.mirrored = false;
    if (clip_.entry) index_ = std::min(index_, clip_.entry->frames.size() - 1);
}

void AnimationView::startPlay(std::string_view action, int dir, bool loop, PlayOptions options) {
    action_ = action;
    dir_ = dir;
    loop_ = loop;
    playing_ = true;
    playsLeft_ = options.times;
    index_ = 0;
    time_ = -options.delay;
    attach();
    selectClip();
    scheduleUpdate();
    if (time_ >= 0) showFrame();
}

void AnimationView::setDirection(int dir) {
    if (std::exchange(dir_, dir) == dir) return;
    selectClip();
    if (shown_) showFrame();
}

void AnimationView::follow(const AnimationView& leader) {
    if (std::exchange(leader_, &leader) != &leader) leaderGroup_ = leader.pageGroup();
    if (!clip_.entry || action_ != leader.action_ || dir_ != leader.dir_) {
        action_ = leader.action_;
        dir_ = leader.dir_;
        attach();
        selectClip();
        unscheduleUpdate();
    }
    hurryInAPanel();
    if (!clip_.entry || !leader.shown_) return;
    index_ = leader.index_ * clip_.entry->frames.size() / leader.clip_.entry->frames.size();
    showFrame();
}

void AnimationView::remove() {
    AnimationManager::unRegisterAnimation(*this);
    ready_ = false;
    removeFromParent();
}

void AnimationView::loadResourceFinished(double delay) {
    ready_ = true;
    time_ -= delay;
}

void AnimationView::loadResourceFailed() {
    AnimationManager::unRegisterAnimation(*this);
    shown_ = nullptr;
    useFallback();
    attach();
    selectClip();
}

void AnimationView::hurryInAPanel() {
    if (ready_ || hurried_ || !sheets_ || !LayerManager::isInAPanel(*this)) return;
    hurried_ = true;
    AnimationManager::hurrySheets(*this);
}

void AnimationView::update(float dt) {
    if (!ready_) return hurryInAPanel();
    if (!clip_.entry) return loop_ ? unscheduleUpdate() : finish();
    const bool starting = time_ < 0 || !shown_;
    time_ += dt;
    if (time_ + TIME_SLACK < 0) return;
    const size_t before = index_;
    while (time_ + TIME_SLACK >= clip_.entry->frames[index_].seconds) {
        if (advanceFrame()) continue;
        showFrame();
        return finish();
    }
    if (starting || index_ != before) showFrame();
}

/// False when the last play is over.
bool AnimationView::advanceFrame() {
    const auto& frames = clip_.entry->frames;
    if (index_ + 1 == frames.size() && !loop_ && --playsLeft_ <= 0) return false;
    time_ = std::max(0.0, time_ - frames[index_].seconds);
    index_ = (index_ + 1) % frames.size();
    return true;
}

void AnimationView::finish() {
    playing_ = false;
    unscheduleUpdate();
    // Copies: the first may replace the callbacks, start another play or remove the view.
    const auto onTimeout = timeoutCallBack, onEnd = endCallBack;
    if (onTimeout) onTimeout();
    if (typeName_ == AnimationManager::TYPE_EFFECT && !playing_) remove();
    if (onEnd) onEnd();
}

void AnimationView::showFrame() {
    if (!ready_ || !clip_.entry) return;
    shown_ = &clip_.entry->frames[index_];
    dress(picture_, *clip_.entry, index_, clip_.mirrored);
    if (onFrame) onFrame();
}

void AnimationView::dress(Sprite& sprite, const AnimationEntry& entry, size_t index, bool mirrored) {
    const AnimationFrame& frame = entry.frames[index];
    sheets_->frames.resize(std::max(sheets_->frames.size(), config_->frameCount));
    if (!sheets_->frames[frame.serial]) lookUp(entry);
    const SpriteFrame& picture = sheets_->frames[frame.serial];
    sprite.setSpriteFrame(picture);
    sprite.setFlippedX(mirrored);
    sprite.setPosition(frameBox(frame, picture.size, mirrored).center());
}

/// Looks up the frames of an action and lets their sheets share a page. A figure's sheet goes there whole, and so
/// does that of an effect that turns: each soon shows most of its frames, and keeping the sheet's pixels for the rest
/// would cost a crowd the sheets' whole size. The sheet of an effect whose actions are looks of their own takes only
/// the frames of the actions shown, those of each further action as it is first shown: the goods' glow holds every
/// grade, of which a panel shows a few.
void AnimationView::lookUp(const AnimationEntry& entry) {
    const auto& cache = SpriteFrameCache::getInstance();
    // By sheet, in the order met.
    std::vector<std::pair<Texture*, std::vector<PixelRect>>> shown;
    for (const AnimationFrame& each : entry.frames) {
        SpriteFrame& picture = sheets_->frames[each.serial];
        if (!picture) picture = cache.findFrame(each.name);
        if (!picture) continue;
        auto sheet = std::ranges::find(shown, picture.texture.get(), &decltype(shown)::value_type::first);
        if (sheet == shown.end()) sheet = shown.insert(sheet, {picture.texture.get(), {}});
        sheet->second.push_back(SpriteFrameCache::regionOf(picture));
    }
    const bool effect = typeName_ == AnimationManager::TYPE_EFFECT, byAction = effect && !config_->considerDir;
    for (auto& [texture, regions] : shown) {
        if (texture->maySharePage()) {
            if (byAction) texture->shareAlso(regions);
        } else if (byAction) {
            texture->allowSharing(PagePool::Effects, std::move(regions), cache.findRegions(*texture));
        } else {
            texture->allowSharing(effect ? PagePool::Effects : PagePool::Figures, cache.findRegions(*texture), {},
                                  effect ? std::string() : pageGroup());
        }
    }
}

std::string AnimationView::pageGroup() const {
    return leader_ ? leaderGroup_ : typeName_ + '/' + fileName_;
}

double AnimationView::durationOf(std::string_view action, int dir) const {
    const AnimationClip clip = config_ ? config_->find(action, dir) : AnimationClip{};
    return clip.entry ? clip.entry->seconds : 0;
}

Rect AnimationView::boxOf(std::string_view action, int dir) const {
    const AnimationClip clip = config_ ? config_->find(action, dir) : AnimationClip{};
    if (!clip.entry) return {};
    const AnimationFrame& frame = clip.entry->frames.front();
    Size size{frame.width, frame.height};
    // Without a size of its own, the picture is taken to stand centred on the ground.
    if (size.empty()) size = {std::max(-2.f * frame.x, UNKNOWN_FRAME_WIDTH), -frame.y};
    return frameBox(frame, size, clip.mirrored);
}

std::unique_ptr<Sprite> AnimationView::getCurrentInfo(std::string_view action, int dir) {
    const AnimationClip clip = config_ && ready_ ? config_->find(action, dir) : AnimationClip{};
    if (!clip.entry) return nullptr;
    auto still = Sprite::create();
    dress(*still, *clip.entry, 0, clip.mirrored);
    return still;
}
