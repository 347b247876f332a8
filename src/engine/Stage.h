#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "engine/Node.h"
#include "platform/window/Image.h"
#include "platform/window/Input.h"

class GlyphAtlas;
class Renderer;
class Scheduler;
class Texture;
class TouchDispatcher;
class Window;

/// What an edit box does with the keyboard while it has it.
struct TextInputHandler {
    std::function<void(const std::string& text)> insert;
    std::function<void(const std::string& text)> compose;  // the input method's unfinished text; "" ends it
    std::function<bool(const KeyEvent&)> key;              // before the key listeners; true uses the key up
    std::function<void()> ended;                           // stopped, or another node took the keyboard
};

/// The root of the scene graph and the frame that drives it. It needs no window: tests tick it, inject input and ask
/// for a picture only when they want one.
class Stage : public Singleton<Stage> {
public:
    static constexpr Size DESIGN_SIZE{1280, 720};

    Stage();
    ~Stage();

    Node& getRoot() { return *root_; }
    /// From (0, 0), always 720 high; the width follows the window's shape, from 960 to 1680.
    Rect getVisibleRect() const;
    Size getVisibleSize() const { return root_->getContentSize(); }
    Vec2 getVisibleCenter() const { return root_->getCenter(); }

    // --- The frame

    /// Advances by dt seconds: the clock, the inbox, `frameStarted`, actions and updates; then frees removed nodes.
    void tick(float dt);
    /// Calls `function` at the start of the next frame, unless `owner` has ended.
    void nextFrame(Owner& owner, std::function<void()> function);
    long getFrameCount() const { return frameCount_; }
    /// Grows whenever anything that a frame shows changes: a node, its place in the tree, a picture or text.
    uint64_t getChangeCount() const { return changeCount_; }
    void noteChange() { ++changeCount_; }
    /// Nodes that have an action or update running.
    int getActiveNodeCount() const;

    /// Throws when there is no display.
    void openWindow(const std::string& title, Size size = DESIGN_SIZE);
    bool hasWindow() const { return window_ != nullptr; }
    /// Input, tick and drawing in real time until quit() or the window is closed.
    void run();
    /// Ends `run` after this frame; `why` is told as the game ends (the first of several).
    void quit(std::string_view why) {
        if (!std::exchange(quitting_, true)) quitReason_ = why;
    }
    bool isQuitting() const { return quitting_; }
    /// Why `quit` was called.
    const std::string& getQuitReason() const { return quitReason_; }

    // --- Pictures

    /// False when the frame looks like the last one and was not drawn again.
    bool draw();
    Image screenshot();
    /// The node's box with its children, unscaled, over transparency. It need not be on screen.
    std::shared_ptr<Texture> renderToTexture(Node& node);
    /// Whether a panel waits off screen for its pictures, decoded on worker threads while frames go on, rather than
    /// the frame that shows it decoding them; and whether the pictures of the panels that the screen can open are
    /// decoded ahead. So in the window's frame loop; a test, which ticks by itself, sees a panel at once.
    bool decodesInBackground() const { return window_ && decodingInBackground_; }
    /// Set by the window's frame loop, and by the program before its window opens, so that what the window's first
    /// frame shows is decoded while it opens.
    void setDecodingInBackground(bool on) { decodingInBackground_ = on; }
    /// Whether the frames draw what threads decode in case it is shown (`TextureCache::want`): those of a window's
    /// frame loop, the program's about to open included. A client without a window, or whose frames decode what they
    /// show, would hold such pictures decoded with nothing to show them.
    bool decodesAhead() const { return decodingInBackground_; }
    /// The pictures that the first drawing of `node` would decode, placed as it would be drawn under `parent` (or
    /// under its own parent, if it has one): what lies off the screen there is not drawn, and needs none.
    std::vector<Texture*> findUndecoded(Node& node, const Node* parent = nullptr);
    /// Of those, what a view held off the screen (a panel, a tab's page) waits for where pictures are decoded in the
    /// background: all but a few small ones (goods' icons, a label's digit strip: `TextureCache::isOfFewPixels`),
    /// which the frame that first draws it decodes itself, as it does every such picture that it shows first, sooner
    /// than the threads' answer comes on a busy machine.
    std::vector<Texture*> findWaitedFor(Node& node, const Node* parent = nullptr);
    /// Has what a view held off the screen waits for (`findWaitedFor`) decoded on worker threads, and calls `ready` in
    /// a later frame once it is in (and, where a picture came in parts, once what it shows of it is); false, with no
    /// call, where it waits for nothing. The few small ones that it does
    /// not wait for are left to the frame that shows it, which reads them itself (`Texture::getDecodedWhereDrawn`).
    bool decodeWaitedFor(Node& node, const Node* parent, std::function<void()> ready);
    /// Uploads a decoded picture to the window ahead of its first drawing; without a window, nothing.
    void uploadAhead(Texture& texture);
    /// How many pictures the last frame left out while they are decoded in the background.
    int getPicturesLeftOut() const;
    /// In bytes, what the canvas holds of the glyphs' pages.
    size_t getGlyphBytes() const;
    /// The glyphs drawn so far, which rasterises more in spare time.
    GlyphAtlas& getGlyphs();
    struct DrawStats {
        int quads = 0;
        int drawCalls = 0;
    };
    /// Gathers and batches the frame without rasterising it.
    DrawStats collect();
    /// What a window does when it is resized; without one, the size of screenshots.
    void setPixelSize(int width, int height);

    // --- Input, from the window or from a test; points are in world space

    void touchDown(Vec2 point);
    void touchMove(Vec2 point);
    void touchUp(Vec2 point);
    void cancelTouch();
    void tap(Vec2 point);
    void scrollWheel(Vec2 point, float notches);
    void pressKey(const KeyEvent& event);
    void pressKey(Key key) { pressKey(KeyEvent{.key = key}); }
    void typeText(const std::string& text);
    void composeText(const std::string& text);

    /// True while the nodes hear of a touch's end: what happens now is the player's own doing.
    bool isAnsweringTap() const { return answeringTap_; }
    /// Cancels the current touch for all its claimants but `node`: a list does this when a press becomes a drag.
    void captureTouch(Node& node);
    /// The nodes with a touch handler under a point, front to back.
    std::vector<Node*> getTouchTargets(Vec2 point);
    /// The newest listener is asked first; true uses the key up.
    void addKeyListener(Owner& owner, std::function<bool(const KeyEvent&)> listener);

    /// Gives `node` the keyboard until it is stopped, another node takes it or the node leaves the screen.
    void startTextInput(Node& node, TextInputHandler handler);
    /// Does nothing unless `node` has the keyboard.
    void stopTextInput(Node& node);
    Node* getTextInputNode() const;
    std::string getClipboard() const;
    void setClipboard(const std::string& text);

    // --- News

    Signal<float> frameStarted;  // with dt
    Signal<Vec2> touchBegan;     // every touch, before any node hears of it
    Signal<> visibleRectChanged;
    Signal<> enteredBackground;
    Signal<> enteredForeground;
    Signal<> frameDrawn;  // once a frame has been drawn and presented, with what it drew still as it was

private:
    friend class Node;
    struct Keyboard;

    void handle(const WindowEvent& event);
    void runDeferred();
    void retire(std::unique_ptr<Node> node);

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::unique_ptr<Keyboard> keyboard_;
    std::unique_ptr<Node> root_;
    std::vector<std::unique_ptr<Node>> retired_;
    std::vector<std::function<void()>> deferred_;
    std::string clipboard_;
    long frameCount_ = 0;
    uint64_t changeCount_ = 0;
    bool quitting_ = false;
    std::string quitReason_;
    bool answeringTap_ = false;
    bool inBackground_ = false;
    bool decodingInBackground_ = false;
};
