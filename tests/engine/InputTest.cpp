/*
 * Plays touches, the wheel, keys, typed text, window events and a signal into a stage and checks
 * which nodes hear them. Most targets are boxes that write their name to a shared log when a touch
 * ends on them, so one string comparison covers both who heard and in what order. The earlier
 * tests call the stage directly, or ask TouchDispatcher where a touch would go without sending
 * one. The last two run the stage's own loop, so something that ends it must be waiting before it
 * starts.
 */
#include <SDL.h>
#include <fmt/format.h>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "engine/ClippingNode.h"
#include "engine/EngineFixture.h"
#include "engine/TouchDispatcher.h"
#include "platform/Ending.h"
#include "support/FreshChildren.h"

namespace {

class EngineInputTest : public EngineFixture {
protected:
    /// A 100 × 100 box at its parent's origin that logs what it hears.
    Node& addTarget(Node& parent, const std::string& name, TouchHandler handler = {}) {
        auto& node = parent.add(Size(100, 100));
        // Replaces whatever ended and cancelled the caller passed; the other fields stay as given.
        handler.ended = note(name);
        handler.cancelled = note(name + "-cancelled");
        node.setTouchHandler(std::move(handler));
        return node;
    }
    std::string tap(Vec2 point) {
        stage.tap(point);
        // Holds all that was logged since the last takeLog, so an earlier event left unread shows
        // up in the next tap's result.
        return takeLog();
    }
};

TEST_F(EngineInputTest, TouchesGoFrontToBackUntilSwallowed) {
    addTarget(root, "map", {.anywhere = true});
    auto& panel = addTarget(root, "panel");
    // Below 0, so it lies behind the panel itself, which swallows the touch first.
    addTarget(panel, "behind").setZOrder(-1);
    addTarget(panel, "glass", {.swallow = false});
    addTarget(panel, "refusing", {.began = [](const Touch&) { return false; }});
    addTarget(panel, "off").setTouchEnabled(false);
    // Front to back: off is disabled, refusing declines in began, glass hears the touch and passes
    // it on, panel hears and swallows it. Neither behind nor map is reached.
    EXPECT_EQ(tap({50, 50}), "glass panel");
    // Outside the 100 × 100 boxes, so only the target that listens anywhere is left.
    EXPECT_EQ(tap({500, 50}), "map");
    // Hiding the panel silences its children too: glass no longer logs.
    panel.setVisible(false);
    EXPECT_EQ(tap({50, 50}), "map");
}

TEST_F(EngineInputTest, AWindowOverEverythingThatLetsSomeTouchesThroughIsToldApartFromOneThatKeepsThem) {
    auto& button = addTarget(root, "button");
    // A console over the whole screen: a touch on its texts is its own, one beside them folds it and goes on.
    int heard = 0;
    Node* console = &addTarget(root, "console",
                               {.began = [&](const Touch&) { return ++heard > 0; },
                                .anywhere = true,
                                .letsThrough = [](Vec2 point) { return point.x >= 100; }});
    // Gathered anew in each call, since the tree and the handlers change between the checks.
    const auto candidates = [this] { return TouchDispatcher::findCandidates(root); };
    const auto asked = TouchDispatcher::reach(root, {50, 50});
    EXPECT_EQ(asked.keeper, console);
    EXPECT_EQ(asked.passingCover, console);
    EXPECT_FALSE(TouchDispatcher::getsTo(candidates(), button, {50, 50}));
    EXPECT_EQ(TouchDispatcher::reach(root, {500, 500}).keeper, nullptr);
    EXPECT_EQ(tap({500, 500}), "") << "let through, and nothing lies behind";
    EXPECT_EQ(tap({50, 50}), "console");
    // One for each tap: began is asked even for the touch that is let through, while reach and
    // getsTo do not call it, or the count would be higher.
    EXPECT_EQ(heard, 2);
    // So is a part of it, such as the list of its texts.
    auto& texts = addTarget(*console, "texts");
    const auto onItsTexts = TouchDispatcher::reach(root, {50, 50});
    EXPECT_EQ(onItsTexts.keeper, &texts);
    EXPECT_EQ(onItsTexts.passingCover, console);
    texts.removeFromParent();

    // Beside its texts the console lets a touch on, though it is told of it.
    bool folded = false;
    // Set without addTarget, so the console no longer logs the end of a touch. The test in
    // letsThrough is turned round: the point (50, 50), kept before, now passes.
    console->setTouchHandler({.began = [&](const Touch&) { return folded = true; },
                              .anywhere = true,
                              .letsThrough = [](Vec2 point) { return point.x < 100; }});
    EXPECT_TRUE(TouchDispatcher::getsTo(candidates(), button, {50, 50}));
    EXPECT_EQ(TouchDispatcher::reach(root, {50, 50}).keeper, &button);
    EXPECT_EQ(tap({50, 50}), "button");
    EXPECT_TRUE(folded);

    // A veil that keeps every touch is a keeper, but no passing cover.
    auto& veil = addTarget(root, "veil", {.anywhere = true});
    const auto kept = TouchDispatcher::reach(root, {50, 50});
    EXPECT_EQ(kept.keeper, &veil);
    EXPECT_EQ(kept.passingCover, nullptr);
    EXPECT_FALSE(TouchDispatcher::getsTo(candidates(), button, {50, 50}));
}

TEST_F(EngineInputTest, WhatIsClippedTakesNoTouch) {
    addTarget(root.addChild(ClippingNode::createCircle(50)).add(), "button");
    EXPECT_EQ(tap({50, 50}), "button");
    // Inside the button's box but about 64 from its middle, beyond the circle's radius of 50.
    EXPECT_EQ(tap({5, 5}), "");
}

TEST_F(EngineInputTest, AListTakesADragAndTheWheelFromItsButton) {
    // The moved handler needs the node it is set on, so it captures this pointer by reference; it
    // must be filled before the first touch moves.
    Node* list = nullptr;
    const auto onWheel = [&](float) { return note("wheel")(), true; };
    list = &addTarget(
        root, "list",
        {.moved = [&](const Touch&) { stage.captureTouch(*list); }, .wheel = onWheel, .watchesChildren = true});
    addTarget(*list, "button");
    EXPECT_EQ(tap({50, 50}), "button list");
    stage.touchDown({50, 50});
    // The move makes the list capture the touch: button hears a cancel and list alone hears the
    // end.
    stage.touchMove({50, 80});
    stage.touchUp({50, 80});
    stage.scrollWheel({50, 50}, 1);
    EXPECT_EQ(takeLog(), "button-cancelled list wheel");

    addTarget(root, "popup");
    stage.scrollWheel({50, 50}, 1);
    // The popup has no wheel handler, yet the list behind it is not asked: a wheel entry would
    // stand before popup here.
    EXPECT_EQ(tap({50, 50}), "popup");
}

TEST_F(EngineInputTest, AClaimantThatGoesAwayGetsNoTap) {
    auto& removed = addTarget(root, "removed");
    auto& hidden = addTarget(root, "hidden", {.swallow = false});
    // Both claim the touch: hidden was added later, so it lies in front, and it does not swallow.
    stage.touchDown({50, 50});
    removed.removeFromParent();
    hidden.setVisible(false);
    stage.tick(0);
    stage.touchUp({50, 50});
    // The hidden node is still in the tree and hears a cancel; the removed one hears neither a
    // cancel nor an end.
    EXPECT_EQ(log, "hidden-cancelled");
}

TEST_F(EngineInputTest, KeysGoToTheTypistThenToTheNewestListener) {
    const auto taking = [&](std::string name, Key wanted) {
        // Logs only when the key matches; false hands the key on. The name and key are captured by
        // copy because the listener outlives this call.
        return [=, this](const KeyEvent& event) { return event.key == wanted && (note(name)(), true); };
    };
    auto& dialog = root.add();
    stage.addKeyListener(root, taking("game", Key::Back));
    stage.addKeyListener(dialog, taking("dialog", Key::Back));
    stage.startTextInput(dialog.add(), {.insert = [&](const std::string& text) { note(text)(); },
                                        .key = taking("box", Key::Enter),
                                        .ended = note("ended")});
    stage.composeText("ni");
    stage.pressKey(Key::Enter);  // the input method's
    stage.typeText("你");
    stage.pressKey(Key::Enter);
    // The box takes only Enter, so Back goes on to the dialog's listener, which is newer than the
    // game's.
    stage.pressKey(Key::Back);
    // Takes the text input and the dialog's listener with it: ended is logged, the text typed next
    // reaches nobody, and the next Back goes to the game.
    dialog.removeFromParent();
    stage.typeText("lost");
    stage.pressKey(Key::Back);
    EXPECT_EQ(log, "你 box dialog ended game");
}

/// What the window's system would send: a mouse, a wheel, an input method, the Esc key and the close button.
TEST_F(EngineInputTest, TheWindowsMouseKeysAndInputMethodReachTheNodes) {
    stage.openWindow("test");
    // SDL counts y from the top and the stage from the bottom, so height - 50 lands on the button
    // and 50 lands far above it.
    const int height = static_cast<int>(stage.getVisibleSize().height);
    addTarget(root, "button", {.wheel = [&](float notches) { return note(fmt::format("wheel{}", notches))(), true; }});
    const auto text = [&](std::string kind) { return [=, this](const std::string& typed) { note(kind + typed)(); }; };
    stage.startTextInput(root.add(),
                         {.insert = text("typed:"), .compose = text("composing:"), .key = [&](const KeyEvent& event) {
                              return note(event.key == Key::Back ? "back" : "key")(), true;
                          }});

    // SDL_PushEvent returns 1 once the event is queued. A failed ASSERT leaves only this lambda,
    // not the test.
    const auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); };
    const auto button = [&](Uint32 type, Uint8 which, int y) {
        SDL_Event event{.button = {.type = type, .button = which, .x = 50, .y = y}};
        push(event);
    };
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, height - 50);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, height - 50);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, height - 50);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, height - 50);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50);
    push({.wheel = {.type = SDL_MOUSEWHEEL, .preciseY = -2, .mouseX = 50, .mouseY = height - 50}});
    SDL_Event composing{.edit = {.type = SDL_TEXTEDITING}};
    std::strcpy(composing.edit.text, "shuang");
    push(composing);
    SDL_Event typed{.text = {.type = SDL_TEXTINPUT}};
    std::strcpy(typed.text.text, "霜原");
    push(typed);
    push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}});
    // Queued last, because the loop ends on it and the events before it have to be handled first.
    push({.type = SDL_QUIT});

    stage.run();
    EXPECT_TRUE(stage.isQuitting());
    EXPECT_EQ(stage.getQuitReason(), "the window was closed");
    // The right button and the click above the button leave no entry. The empty composing entry
    // shows that the composition is cleared before the finished text arrives.
    EXPECT_EQ(log, "button wheel-2 composing:shuang composing: typed:霜原 back");
}

// SIGTERM, SIGINT and SIGHUP end the game as the window's closing does, and are named. In a child process, since the
// watch is the whole process's.
TEST_F(EngineInputTest, ASignalThatAsksTheGameToEndEndsItsLoopAndIsNamed) {
    const FreshChildren fresh;
    stage.openWindow("test");
    const auto run = [this] {
        ending::watch(scratchFolder().string());
        // Raised before the loop starts, so run() must also notice a request made earlier, or the
        // child would not get to its exit.
        std::raise(SIGHUP);
        stage.run();
        // The exit code carries the result to the parent process. A SIGHUP that nobody caught
        // would kill the child, which ExitedWithCode does not accept.
        std::_Exit(stage.getQuitReason() == "the process was asked to end by SIGHUP" ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

}  // namespace
