#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <SDL.h>
#include <unistd.h>

#include "platform/window/Canvas.h"
#include "platform/window/Image.h"
#include "platform/window/RendererChoice.h"
#include "platform/window/Sdl.h"
#include "platform/window/Window.h"
#include "support/FreshChildren.h"
#include "support/Sandbox.h"

namespace {

void push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

/// What is left in the queue for the window: the kinds of the news, in order.
std::vector<WindowEvent::Kind> drain(Window& window) {
    std::vector<WindowEvent::Kind> kinds;
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the loop's condition tests each event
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

/// A canvas on a graphics driver that needs no display, where the machine has one. It runs in a child process that
/// ends without the leak check: the driver keeps memory to the end of the process.
void onAGraphicsDriver(const std::function<void(Canvas&, SDL_Renderer*)>& body) {
    const FreshChildren fresh;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto run = [&] {
        std::optional<Window> window;
        try {
            window.emplace("test", 1280, 720);
        } catch (const std::exception&) {
            std::_Exit(0);  // no graphics driver here
        }
        if (window->getCanvas().drawsInSoftware()) std::_Exit(0);
        body(window->getCanvas(), SDL_GetRenderer(SDL_GetWindowFromID(window->getSystemId())));
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
}

TEST(RendererChoice, OnlyARenderNodeThatMayBeOpenedIsAGraphicsCard) {
    const std::filesystem::path devices = scratchFolder() / "dri";
    EXPECT_FALSE(renderer_choice::hasGraphicsCard(devices)) << "no such folder";
    std::filesystem::create_directories(devices);
    std::ofstream(devices / "card0").put('\0');
    EXPECT_FALSE(renderer_choice::hasGraphicsCard(devices)) << "a card without a render node draws nothing for us";
    std::ofstream(devices / "renderD128").put('\0');
    std::filesystem::permissions(devices / "renderD128", std::filesystem::perms::owner_read);
    if (::access((devices / "renderD128").c_str(), W_OK) != 0) {
        EXPECT_FALSE(renderer_choice::hasGraphicsCard(devices)) << "a node this program may not open";
    }
    std::filesystem::permissions(devices / "renderD128", std::filesystem::perms::owner_all);
    EXPECT_TRUE(renderer_choice::hasGraphicsCard(devices));
}

TEST(RendererChoice, MesasRasterisersAreTheProcessorDrawingAndOnlyAnUnnamedRendererFallsBackToSoftware) {
    using renderer_choice::Circumstances;
    for (const auto* name :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "Mesa DRI swrast"}) {
        EXPECT_TRUE(renderer_choice::drawsOnTheProcessor(name)) << name;
    }
    for (const auto* name : {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", "Mesa Intel(R) UHD Graphics 620",
                             "NVIDIA GeForce GTX 1060/PCIe/SSE2", ""}) {
        EXPECT_FALSE(renderer_choice::drawsOnTheProcessor(name)) << name;
    }
    const struct {
        Circumstances circumstances;
        bool triesGraphicsDriver, fallsBack;
    } cases[] = {
        {{.named = "", .showsSoftwarePicture = true, .graphicsCard = true}, true, true},
        {{.named = "", .showsSoftwarePicture = true, .graphicsCard = false}, false, true},
        // A display without direct rendering, as Xvfb on a machine with a graphics card.
        {{.named = "", .showsSoftwarePicture = true, .graphicsCard = true, .directRendering = false}, false, true},
        {{.named = "opengl", .showsSoftwarePicture = true, .graphicsCard = true, .directRendering = false},
         true,
         false},
        {{.named = "opengl", .showsSoftwarePicture = true, .graphicsCard = true}, true, false},
        {{.named = "SOFTWARE", .showsSoftwarePicture = true, .graphicsCard = true}, false, false},
        // A window system that needs a graphics context to show a picture keeps whatever draws.
        {{.named = "", .showsSoftwarePicture = false, .graphicsCard = true}, true, false},
        {{.named = "", .showsSoftwarePicture = false, .graphicsCard = false}, true, false},
    };
    for (const auto& [circumstances, tries, fallsBack] : cases) {
        const std::string what = "named '" + circumstances.named + "', shows software " +
                                 std::to_string(circumstances.showsSoftwarePicture) + ", graphics card " +
                                 std::to_string(circumstances.graphicsCard) + ", direct rendering " +
                                 std::to_string(circumstances.directRendering);
        EXPECT_EQ(renderer_choice::triesGraphicsDriver(circumstances), tries) << what;
        EXPECT_EQ(renderer_choice::fallsBackToSoftware(circumstances, "llvmpipe (LLVM 15.0.6, 256 bits)"), fallsBack)
            << what;
        EXPECT_FALSE(renderer_choice::fallsBackToSoftware(circumstances, "Mesa Intel(R) UHD Graphics 620")) << what;
    }
}

TEST(OnAGraphicsDriver, OneThatDrawsOnTheProcessorIsLeftForAFreshWindowThatDrawsInSoftware) {
    // A machine with a render node under a display without one: SDL's OpenGL renderer there is Mesa's rasteriser.
    // The window that tried it is left for a fresh one, since the software renderer in it would show nothing.
    const FreshChildren fresh;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto run = [] {
        const auto openGlName = [] {
            using GetString = const unsigned char* (*)(unsigned);
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): SDL hands out OpenGL's functions untyped
            const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): OpenGL's strings are unsigned
            return std::string(getString ? reinterpret_cast<const char*>(getString(0x1F01)) : "");
        };
        const auto flagsOf = [](const Window& window) {
            return SDL_GetWindowFlags(SDL_GetWindowFromID(window.getSystemId()));
        };
        try {
            // Named, the OpenGL renderer stays whatever draws it.
            const Window named("test", 640, 360,
                               renderer_choice::Circumstances{.named = "opengl", .graphicsCard = true});
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(SDL_GetRenderer(SDL_GetWindowFromID(named.getSystemId())), &info);
            if (std::string_view(info.name) != "opengl" || !renderer_choice::drawsOnTheProcessor(openGlName())) {
                std::_Exit(0);  // OpenGL here is not Mesa's rasteriser
            }
            EXPECT_NE(flagsOf(named) & SDL_WINDOW_OPENGL, 0U);
        } catch (const std::exception&) {
            std::_Exit(0);  // no OpenGL here
        }
        Window window("test", 640, 360,
                      renderer_choice::Circumstances{.showsSoftwarePicture = true, .graphicsCard = true});
        EXPECT_TRUE(window.getCanvas().drawsInSoftware());
        EXPECT_EQ(flagsOf(window) & SDL_WINDOW_OPENGL, 0U) << "the window of the graphics context was kept";
        EXPECT_NE(flagsOf(window) & SDL_WINDOW_SHOWN, 0U);
        EXPECT_EQ(flagsOf(window) & SDL_WINDOW_HIDDEN, 0U);
        // What the canvas presents is the window's own picture.
        window.getCanvas().clear(Color::rgb(0xFF0000));
        window.getCanvas().present();
        SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(window.getSystemId()));
        EXPECT_NE(shown, nullptr);
        if (shown) {
            Uint8 red = 0, green = 0, blue = 0;
            SDL_GetRGB(*static_cast<const Uint32*>(shown->pixels), shown->format, &red, &green, &blue);
            EXPECT_EQ((std::array<int, 3>{red, green, blue}), (std::array<int, 3>{255, 0, 0}));
        }
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
}

TEST(OnAGraphicsDriver, ACaptureThatGrowsATextureOnTheWayReadsOnlyItsOwnPicture) {
    // A blurred backdrop captures the screen small while the frame that draws it grows an atlas's texture: the
    // picture read back is the capture's size, not the window's, and holds what was drawn. SDL reads back as much as
    // its viewport holds, so a viewport grown to the window's overruns the picture.
    onAGraphicsDriver([](Canvas& canvas, SDL_Renderer* renderer) {
        const auto viewport = [renderer] {
            SDL_Rect rect{};
            SDL_RenderGetViewport(renderer, &rect);
            return std::array{rect.x, rect.y, rect.w, rect.h};
        };
        Image red(64, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) std::copy_n(std::array<uint8_t, 4>{255, 0, 0, 255}.data(), 4, red.at(x, y));
        }
        const auto small = canvas.createTexture(red);
        std::unique_ptr<CanvasTexture> grown;
        const Image picture = canvas.capture(
            320, 180,
            [&] {
                canvas.clear(Color::rgb(0x0000FF));
                const auto before = viewport();
                grown = canvas.createTexture(*small, 128, 128);
                EXPECT_EQ(viewport(), before);
                const Color white;
                // Well within the red corner, so that no texel beside it is blended in.
                const Quad whole{{{0, 720, white, 0.1f, 0.4f},
                                  {1280, 720, white, 0.4f, 0.4f},
                                  {1280, 0, white, 0.4f, 0.1f},
                                  {0, 0, white, 0.1f, 0.1f}}};
                canvas.draw(std::span(&whole, 1), grown.get(), false);
            },
            0.25f);
        ASSERT_NE(grown, nullptr);
        ASSERT_EQ(picture.width, 320);
        ASSERT_EQ(picture.bytes.size(), size_t{320} * 180 * 4);
        for (const auto& [x, y] : {std::pair{0, 0}, {319, 179}, {160, 90}}) {
            EXPECT_EQ(picture.colorAt(x, y), Color::rgb(0xFF0000)) << x << "," << y;
        }
    });
}

}  // namespace
