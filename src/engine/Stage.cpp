#include "engine/Stage.h"

#include <algorithm>
#include <chrono>

#include "base/Clock.h"
#include "base/Failure.h"
#include "base/Inbox.h"
#include "engine/FrameEnd.h"
#include "engine/GreyParts.h"
#include "engine/IdleWork.h"
#include "engine/Scheduler.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/TexturePage.h"
#include "engine/TouchDispatcher.h"
#include "engine/files/BackgroundDecoder.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "platform/FreeRoom.h"
#include "platform/window/Window.h"

namespace {

/// The wait when the display does not set the pace: a little under a 60th of a second.
constexpr std::chrono::microseconds SHORTEST_FRAME{16000};
/// After a stall the game goes on from where it was instead of leaping ahead.
constexpr float LONGEST_STEP = 0.5f;
/// Idle work ends this long before the next frame is due, so that a step that runs over does not delay it.
constexpr std::chrono::microseconds SPARE_TIME_MARGIN{4000};
/// The allocator's free room that is given back at a quiet moment, and how often it is looked at: play frees pictures
/// and frames all the time, and a few megabytes of room are taken again within seconds.
constexpr size_t FREE_ROOM_BOUND = 8 << 20;
constexpr std::chrono::seconds FREE_ROOM_EVERY{10};
/// How long a page's rows stand spare before a quiet moment gives them back: long enough for the panel that freed
/// them to be opened again without growing the page, which draws the whole screen again.
constexpr std::chrono::seconds SPARE_ROWS_QUIET{30};

}  // namespace

struct Stage::Keyboard {
    struct Listener {
        LifeToken owner;
        std::function<bool(const KeyEvent&)> function;
    };

    std::vector<Listener> listeners;
    Node* typist = nullptr;  // gives the keyboard up when it leaves the screen
    TextInputHandler input;
    bool composing = false;
};

Stage::Stage()
    : renderer_(std::make_unique<Renderer>()),
      scheduler_(std::make_unique<Scheduler>()),
      touches_(std::make_unique<TouchDispatcher>()),
      keyboard_(std::make_unique<Keyboard>()),
      root_(Node::create(DESIGN_SIZE)) {
    root_->enter(*this);
    renderer_->getGlyphs().prepareWhenIdle([this] { return renderer_->getView().a; },
                                           [this]() -> Canvas& { return renderer_->getCanvas(); });
}

Stage::~Stage() {
    // No onExit: the singletons that it would turn to may be gone already.
    root_->forEachNode([](Node& node) { node.stage_ = nullptr; });
    root_->markRemoved();
    Texture::convertAheadFor(nullptr);
}

Rect Stage::getVisibleRect() const {
    return {{}, getVisibleSize()};
}

// --- The frame

void Stage::tick(float dt) {
    ++frameCount_;
    Clock::advance(dt);
    runDeferred();
    Inbox::drain();
    guarded("frame", [&] { frameStarted.emit(dt); });
    scheduler_->advance(dt);
    if (FrameEnd* end = FrameEnd::existing()) guarded("frame's end", [end] { end->ending.emit(); });
    while (!retired_.empty()) std::exchange(retired_, {}).clear();
}

void Stage::nextFrame(Owner& owner, std::function<void()> function) {
    deferred_.emplace_back(owner.guard(std::move(function)));
}

void Stage::runDeferred() {
    for (const auto& function : std::exchange(deferred_, {})) guarded("deferred call", function);
}

void Stage::retire(std::unique_ptr<Node> node) {
    retired_.push_back(std::move(node));
}

int Stage::getActiveNodeCount() const {
    return scheduler_->getCount();
}

void Stage::openWindow(const std::string& title, Size size) {
    window_ = std::make_unique<Window>(title, static_cast<int>(size.width), static_cast<int>(size.height));
    renderer_->setScreen(window_->getCanvas());
    Texture::convertAheadFor(&window_->getCanvas());
    handle({.kind = WindowEvent::Kind::Resized});
}

void Stage::run() {
    using Time = std::chrono::steady_clock;
    decodingInBackground_ = true;
    freeRoom::AtQuietMoments freeRoom{FREE_ROOM_BOUND, FREE_ROOM_EVERY};
    for (auto previous = Time::now(); !quitting_;) {
        const auto start = Time::now();
        // Once a tap has ended this game, what is still queued is not for it.
        while (!quitting_) {
            const auto event = window_ ? window_->poll() : std::nullopt;
            if (!event) break;
            guarded("input", [&] { handle(*event); });
        }
        tick(std::min(std::chrono::duration<float>(start - previous).count(), LONGEST_STEP));
        if (window_ && !inBackground_) guarded("drawing", [this] { draw(); });
        const auto spareUntil = start + SHORTEST_FRAME - SPARE_TIME_MARGIN;
        // A frame with time to spare once the idle work is done.
        if (!IdleWork::getInstance().useSpareTime(spareUntil, Inbox::hasAwaited) && Time::now() < spareUntil) {
            TexturePage::giveBackRowsSpareSince(Time::now() - SPARE_ROWS_QUIET);
            const auto* decoder = BackgroundDecoder::existing();
            if (decoder == nullptr || decoder->idle()) freeRoom.quietAt(Time::now());
        }
        // A picture that this frame lacked, handed over meanwhile, wakes it: the next frame shows it at once.
        Inbox::sleepUntil(start + SHORTEST_FRAME);
        previous = start;
    }
}

void Stage::handle(const WindowEvent& event) {
    using Kind = WindowEvent::Kind;
    const Vec2 point = renderer_->getView().inverse().apply(event.pixel);
    switch (event.kind) {
        case Kind::PointerDown: return touchDown(point);
        case Kind::PointerMove: return touchMove(point);
        case Kind::PointerUp: return touchUp(point);
        case Kind::Wheel: return scrollWheel(point, event.notches);
        case Kind::Key: return pressKey(event.key);
        case Kind::Text: return typeText(event.text);
        case Kind::Composition: return composeText(event.text);
        case Kind::Resized: return setPixelSize(window_->getPixelSize().first, window_->getPixelSize().second);
        case Kind::Exposed: return renderer_->invalidate();
        case Kind::FocusLost: return cancelTouch();
        case Kind::Background:
            if (!std::exchange(inBackground_, true)) enteredBackground.emit();
            return;
        case Kind::Foreground:
            renderer_->invalidate();
            if (std::exchange(inBackground_, false)) enteredForeground.emit();
            return;
        case Kind::Quit:
            return quit(event.text.empty() ? "the window was closed" : "the process was asked to end by " + event.text);
    }
}

// --- Pictures

std::vector<Texture*> Stage::findUndecoded(Node& node, const Node* parent) {
    return renderer_->findUndecoded(node, parent);
}

std::vector<Texture*> Stage::findWaitedFor(Node& node, const Node* parent) {
    std::vector<Texture*> undecoded = findUndecoded(node, parent);
    size_t smallBytes = 0;
    std::erase_if(undecoded, [&smallBytes](const Texture* texture) {
        return TextureCache::isOfFewPixels(texture->getSize()) &&
               (smallBytes += texture->getByteCount()) <= DrawList::SMALL_DECODED_IN_THE_FRAME_BYTES;
    });
    return undecoded;
}

bool Stage::decodeWaitedFor(Node& node, const Node* parent, std::function<void()> ready) {
    const std::vector<Texture*> waited = findWaitedFor(node, parent);
    if (waited.empty()) return false;
    auto left = std::make_shared<size_t>(waited.size());
    // A small copy of parts may come in two, the first of which need not hold all that the view shows of the picture:
    // once every one has answered, what the view still waits for is waited for again.
    const bool inParts = std::ranges::any_of(
        waited, [](const Texture* texture) { return texture->getPlainParts() && !texture->getPlainParts()->isIn(); });
    auto whenIn = std::make_shared<std::function<void()>>(
        [inParts, view = Handle<Node>(node), parent, ready = std::move(ready)]() mutable {
            Stage* stage = Stage::existing();
            if (!inParts || !view || !stage || !stage->decodeWaitedFor(*view, parent, ready)) ready();
        });
    for (Texture* texture : waited) {
        texture->decodeInBackground(true, [left, whenIn] {
            if (--*left == 0) (*whenIn)();
        });
    }
    return true;
}

int Stage::getPicturesLeftOut() const {
    return renderer_->getLeftOutCount();
}

size_t Stage::getGlyphBytes() const {
    return renderer_ ? renderer_->getGlyphs().getHeldBytes() : 0;
}

GlyphAtlas& Stage::getGlyphs() {
    return renderer_->getGlyphs();
}

void Stage::uploadAhead(Texture& texture) {
    if (window_) renderer_->upload(texture);
}

bool Stage::draw() {
    const bool drawn = renderer_->draw(*root_);
    guarded("frame drawn", [this] { frameDrawn.emit(); });
    return drawn;
}

Image Stage::screenshot() {
    return renderer_->screenshot(*root_);
}

TexturePtr Stage::renderToTexture(Node& node) {
    return std::make_shared<Texture>(renderer_->renderNode(node));
}

Stage::DrawStats Stage::collect() {
    const DrawList& list = renderer_->collect(*root_);
    return {list.getQuadCount(), list.getBatchCount()};
}

void Stage::setPixelSize(int width, int height) {
    const Size visible = renderer_->resize(width, height);
    if (visible == getVisibleSize()) return;
    root_->setContentSize(visible);
    visibleRectChanged.emit();
}

// --- Touches

void Stage::touchDown(Vec2 point) {
    guarded("touch", [&] { touchBegan.emit(point); });
    answeringTap_ = true;
    touches_->down(*root_, point);
    answeringTap_ = false;
}

void Stage::touchMove(Vec2 point) {
    touches_->move(point);
}

void Stage::touchUp(Vec2 point) {
    answeringTap_ = true;
    touches_->up(point);
    answeringTap_ = false;
}

void Stage::cancelTouch() {
    touches_->cancel();
}

void Stage::tap(Vec2 point) {
    touchDown(point);
    touchUp(point);
}

void Stage::scrollWheel(Vec2 point, float notches) {
    TouchDispatcher::wheel(*root_, point, notches);
}

void Stage::captureTouch(Node& node) {
    touches_->cancel(&node);
}

std::vector<Node*> Stage::getTouchTargets(Vec2 point) {
    return TouchDispatcher::findTargets(*root_, point);
}

// --- Keys and text. Handlers are copied before they are called, since they may end or replace themselves.

void Stage::addKeyListener(Owner& owner, std::function<bool(const KeyEvent&)> listener) {
    std::erase_if(keyboard_->listeners, [](const auto& one) { return !one.owner.alive(); });
    keyboard_->listeners.push_back({owner.life(), std::move(listener)});
}

void Stage::pressKey(const KeyEvent& event) {
    // Keys belong to the input method while it composes, and holding Esc must not close one panel after another.
    if (keyboard_->composing || (event.key == Key::Back && event.repeat)) return;
    guarded("key", [&] {
        if (const auto key = keyboard_->input.key; key && key(event)) return;
        const auto listeners = keyboard_->listeners;
        for (auto listener = listeners.rbegin(); listener != listeners.rend(); ++listener) {
            if (listener->owner.alive() && listener->function(event)) return;
        }
    });
}

void Stage::typeText(const std::string& text) {
    if (keyboard_->composing) composeText("");
    if (const auto insert = keyboard_->input.insert) guarded("text input", [&] { insert(text); });
}

void Stage::composeText(const std::string& text) {
    keyboard_->composing = keyboard_->typist && !text.empty();
    if (const auto compose = keyboard_->input.compose) guarded("text input", [&] { compose(text); });
}

void Stage::startTextInput(Node& node, TextInputHandler handler) {
    if (keyboard_->typist && keyboard_->typist != &node) stopTextInput(*keyboard_->typist);
    if (!node.isOnScreen() || node.leaving_) return;
    keyboard_->typist = &node;
    keyboard_->input = std::move(handler);
    if (window_) window_->startTextInput(toPixels(renderer_->getView().bounds(node.getWorldBox())));
}

void Stage::stopTextInput(Node& node) {
    if (keyboard_->typist != &node) return;
    keyboard_->typist = nullptr;
    keyboard_->composing = false;
    if (window_) window_->stopTextInput();
    if (const auto ended = std::exchange(keyboard_->input, {}).ended) guarded("text input", ended);
}

Node* Stage::getTextInputNode() const {
    return keyboard_->typist;
}

std::string Stage::getClipboard() const {
    return window_ ? window_->getClipboard() : clipboard_;
}

void Stage::setClipboard(const std::string& text) {
    clipboard_ = text;
    if (window_) window_->setClipboard(text);
}
