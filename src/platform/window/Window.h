#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/window/Canvas.h"
#include "platform/window/Input.h"

struct SDL_Window;
union SDL_Event;

/// The desktop window: its surface and its input. All coordinates are in real pixels, also on a dense display.
class Window {
public:
    /// Throws when there is no display.
    Window(const std::string& title, int width, int height);

    Canvas& getCanvas() { return *canvas_; }
    std::pair<int, int> getPixelSize() const;
    std::optional<WindowEvent> poll();

    /// The input method shows its candidates beside `field`.
    void startTextInput(const PixelRect& field);
    void stopTextInput();
    std::string getClipboard() const;
    void setClipboard(const std::string& text);

private:
    std::optional<WindowEvent> translate(SDL_Event& event) const;
    float getDensity() const;

    std::shared_ptr<SDL_Window> window_;
    std::shared_ptr<SDL_Renderer> renderer_;
    std::unique_ptr<Canvas> canvas_;
};
