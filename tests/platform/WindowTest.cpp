#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/window/Window.h"
#include "support/Sandbox.h"

namespace {

void push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

/// What is left in the queue for the window: the kinds of the news, in order.
std::vector<WindowEvent::Kind> drain(Window& window) {
    std::vector<WindowEvent::Kind> kinds;
    while (const auto event = window.poll()) kinds.push_back(event->kind);
    return kinds;
}

TEST(DesktopWindow, AGameThatStartsAfreshKeepsTheWindowButNotTheInputSentToTheOneBefore) {
    const WindowKeeper keeper;
    auto first = std::make_unique<Window>("霜原烬歌", 1280, 720);
    const std::uint32_t id = first->getSystemId();
    // The release of the tap that ended the game, and a key typed while it closed.
    push({.button = {.type = SDL_MOUSEBUTTONUP, .windowID = id, .button = SDL_BUTTON_LEFT, .x = 50, .y = 50}});
    push({.key = {.type = SDL_KEYDOWN, .windowID = id, .keysym = {.sym = SDLK_RETURN}}});
    first.reset();

    Window second("霜原烬歌", 1280, 720);
    EXPECT_EQ(second.getSystemId(), id);
    EXPECT_EQ(drain(second), std::vector<WindowEvent::Kind>{});
    push({.key = {.type = SDL_KEYDOWN, .windowID = id, .keysym = {.sym = SDLK_RETURN}}});
    EXPECT_EQ(drain(second), std::vector{WindowEvent::Kind::Key});
}

TEST(DesktopWindow, WithoutAKeeperAClosedWindowIsGone) {
    std::uint32_t id = 0;
    {
        const Window first("a", 640, 360);
        id = first.getSystemId();
    }
    EXPECT_EQ(SDL_GetWindowFromID(id), nullptr);
    {
        const WindowKeeper keeper;
        const Window kept("b", 640, 360);
        id = kept.getSystemId();
    }
    EXPECT_EQ(SDL_GetWindowFromID(id), nullptr);
}

}  // namespace
