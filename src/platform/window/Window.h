#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/window/Canvas.h"
#include "platform/window/Input.h"
#include "platform/window/RendererChoice.h"

struct SDL_Window;
union SDL_Event;

/// The desktop window: its surface and its input. All coordinates are in real pixels, also on a dense display.
class Window {
public:
    /// Throws when there is no display. While a `WindowKeeper` lives, takes up the window it keeps, if any: with the
    /// place, size and keyboard focus the player left it with, and without the input the game before it was sent.
    /// The renderer is chosen by `circumstances`, by what the machine says where they are not given
    /// (`renderer_choice`): where a graphics driver's renderer that was tried draws on the processor, the window is
    /// left, before anything is shown in it, for a fresh one that draws in software.
    Window(const std::string& title, int width, int height,
           const std::optional<renderer_choice::Circumstances>& circumstances = {});
    /// Hands the window to the living `WindowKeeper`, if any; otherwise closes it.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Canvas& getCanvas() { return *canvas_; }
    std::pair<int, int> getPixelSize() const;
    std::optional<WindowEvent> poll();

    /// The input method shows its candidates beside `field`.
    void startTextInput(const PixelRect& field);
    void stopTextInput();
    std::string getClipboard() const;
    void setClipboard(const std::string& text);
    /// The system's number for the window: the same for as long as it stays open.
    std::uint32_t getSystemId() const;

private:
    std::optional<WindowEvent> translate(SDL_Event& event) const;
    float getDensity() const;

    std::shared_ptr<SDL_Window> window_;
    std::shared_ptr<SDL_Renderer> renderer_;
    std::unique_ptr<Canvas> canvas_;
};

/// Keeps a window that is done with open for the next one. The game that starts afresh goes on in the window the player
/// was using: a new one might not get the keyboard from a window manager that keeps windows from stealing the focus.
/// One at a time; the kept window closes with it.
class WindowKeeper {
public:
    WindowKeeper();
    ~WindowKeeper();
    WindowKeeper(const WindowKeeper&) = delete;
    WindowKeeper& operator=(const WindowKeeper&) = delete;
};
