#include "platform/window/Window.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/Ending.h"
#include "platform/LaunchOptions.h"
#include "platform/window/RendererChoice.h"
#include "platform/window/Sdl.h"

namespace {

using Kind = WindowEvent::Kind;

constexpr int MIN_WIDTH = LaunchOptions::MIN_WINDOW_WIDTH;
constexpr int MIN_HEIGHT = LaunchOptions::MIN_WINDOW_HEIGHT;

constexpr std::pair<SDL_Keycode, Key> KEYS[] = {
    {SDLK_ESCAPE, Key::Back}, {SDLK_AC_BACK, Key::Back},  {SDLK_RETURN, Key::Enter},
    {SDLK_TAB, Key::Tab},     {SDLK_DELETE, Key::Delete}, {SDLK_KP_ENTER, Key::Enter},
    {SDLK_LEFT, Key::Left},   {SDLK_RIGHT, Key::Right},   {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_UP, Key::Up},       {SDLK_DOWN, Key::Down},     {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
};

constexpr std::pair<int, Kind> WINDOW_NEWS[] = {
    {SDL_WINDOWEVENT_SIZE_CHANGED, Kind::Resized}, {SDL_WINDOWEVENT_EXPOSED, Kind::Exposed},
    {SDL_WINDOWEVENT_FOCUS_LOST, Kind::FocusLost}, {SDL_WINDOWEVENT_MINIMIZED, Kind::Background},
    {SDL_WINDOWEVENT_RESTORED, Kind::Foreground},  {SDL_WINDOWEVENT_MAXIMIZED, Kind::Foreground},
};

KeyEvent translateKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode code = event.keysym.sym;
    KeyEvent key{.control = (event.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0,
                 .shift = (event.keysym.mod & KMOD_SHIFT) != 0,
                 .repeat = event.repeat != 0};
    if (code >= ' ' && code <= '~') {
        key.key = Key::Character;
        key.character = static_cast<char>(code);
    }
    for (const auto& [native, ours] : KEYS) {
        if (native == code) key.key = ours;
    }
    return key;
}

std::string takeString(char* owned) {
    std::string text = owned ? owned : "";
    SDL_free(owned);
    return text;
}

/// The software renderer's picture goes to the window as it is. Otherwise SDL would present it through a texture of
/// its own, and to see whether that pays it opens a graphics context: the whole graphics stack and, with no graphics
/// card, a rasteriser thread a core, for a picture that comes out the same.
void presentSoftwarePlainly() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool softwareChosen() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

/// The video subsystem, held for as long as a window is open.
std::shared_ptr<void> openVideo() {
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) sdl::fail("cannot open a window");
    std::shared_ptr<void> video(nullptr, [](void*) { SDL_QuitSubSystem(SDL_INIT_VIDEO); });
    // Without a display SDL settles for a driver that shows nothing.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !SDL_getenv("SDL_VIDEODRIVER")) {
        throw std::runtime_error("cannot open a window: there is no display");
    }
    return video;
}

std::shared_ptr<SDL_Window> openWindow(const std::string& title, int width, int height,
                                       const std::shared_ptr<void>& video, bool hidden) {
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : 0);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) sdl::fail("cannot open a window");
    SDL_SetWindowMinimumSize(window, MIN_WIDTH, MIN_HEIGHT);
    return {window, [video](SDL_Window* done) { SDL_DestroyWindow(done); }};
}

/// What the graphics driver under an OpenGL renderer calls itself (GL_RENDERER), or "" for any other renderer.
std::string driverRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !SDL_strstr(info.name, "opengl")) return "";
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    // The renderer's context is the current one from its creation on.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): SDL hands out OpenGL's functions untyped
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): OpenGL's strings are unsigned
    return name ? reinterpret_cast<const char*>(name) : "";
}

/// The window a `WindowKeeper` holds for the next one, with the renderer that draws in it.
struct KeptWindow {
    bool keeping = false;
    std::shared_ptr<SDL_Window> window;
    std::shared_ptr<SDL_Renderer> renderer;
};

KeptWindow& kept() {
    static KeptWindow kept;
    return kept;
}

/// Keys, text, the mouse and touches that went to the game before.
void dropQueuedInput() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);
}

}  // namespace

WindowKeeper::WindowKeeper() {
    if (std::exchange(kept().keeping, true)) throw std::logic_error("only one window keeper at a time");
}

WindowKeeper::~WindowKeeper() {
    kept() = {};
}

Window::Window(const std::string& title, int width, int height,
               const std::optional<renderer_choice::Circumstances>& given) {
    if (kept().window) {
        window_ = std::exchange(kept().window, nullptr);
        renderer_ = std::exchange(kept().renderer, nullptr);
        SDL_SetWindowTitle(window_.get(), title.c_str());
        dropQueuedInput();
        canvas_ = std::make_unique<Canvas>(renderer_);
        stopTextInput();
        return;
    }
    if (softwareChosen()) presentSoftwarePlainly();
    const std::shared_ptr<void> video = openVideo();
    const auto circumstances = given ? *given : renderer_choice::Circumstances::ofThisMachine();
    const bool triesGraphicsDriver = renderer_choice::triesGraphicsDriver(circumstances);
    // A window that may yet be left for one in software stays hidden until its renderer is chosen.
    const bool mayFallBack = triesGraphicsDriver && renderer_choice::mayFallBackToSoftware(circumstances);
    window_ = openWindow(title, width, height, video, mayFallBack);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    constexpr Uint32 VSYNC = SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer =
        triesGraphicsDriver ? SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | VSYNC) : nullptr;
    if (renderer && renderer_choice::fallsBackToSoftware(circumstances, driverRendererName(renderer))) {
        // The software renderer in this window would draw nothing that shows: the window keeps the kind of surface
        // that the graphics context asked for. A fresh one takes its place, before any frame.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        window_ = openWindow(title, width, height, video, false);
    }
    if (mayFallBack) SDL_ShowWindow(window_.get());
    if (!renderer) {
        // SDL makes the window's picture when a software renderer first asks for it, so this is not too late.
        presentSoftwarePlainly();
        renderer = SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | VSYNC);
    }
    if (!renderer) sdl::fail("cannot draw in the window");
    renderer_.reset(renderer, [window = window_](SDL_Renderer* done) { SDL_DestroyRenderer(done); });
    canvas_ = std::make_unique<Canvas>(renderer_);
    stopTextInput();
}

Window::~Window() {
    canvas_.reset();
    if (kept().keeping && renderer_) {
        stopTextInput();
        kept().window = std::move(window_);
        kept().renderer = std::move(renderer_);
    }
}

std::uint32_t Window::getSystemId() const {
    return SDL_GetWindowID(window_.get());
}

std::pair<int, int> Window::getPixelSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return {width, height};
}

float Window::getDensity() const {
    int width = 0;
    SDL_GetWindowSize(window_.get(), &width, nullptr);
    return static_cast<float>(std::max(getPixelSize().first, 1)) / static_cast<float>(std::max(width, 1));
}

std::optional<WindowEvent> Window::poll() {
    // Such a signal asks the game to end as the window's closing does.
    if (const char* signal = ending::askedBy()) return WindowEvent{.kind = Kind::Quit, .text = signal};
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (auto translated = translate(event)) return translated;
    }
    return {};
}

std::optional<WindowEvent> Window::translate(SDL_Event& event) const {
    const auto pixel = [this](int x, int y) { return Vec2{x * getDensity(), y * getDensity()}; };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return {};
            return WindowEvent{.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                               .pixel = pixel(event.button.x, event.button.y)};
        case SDL_MOUSEMOTION:
            return WindowEvent{.kind = Kind::PointerMove, .pixel = pixel(event.motion.x, event.motion.y)};
        case SDL_MOUSEWHEEL:
            return WindowEvent{.kind = Kind::Wheel,
                               .pixel = pixel(event.wheel.mouseX, event.wheel.mouseY),
                               .notches = event.wheel.preciseY};
        case SDL_KEYDOWN: return WindowEvent{.kind = Kind::Key, .key = translateKey(event.key)};
        case SDL_TEXTINPUT: return WindowEvent{.kind = Kind::Text, .text = event.text.text};
        case SDL_TEXTEDITING: return WindowEvent{.kind = Kind::Composition, .text = event.edit.text};
        case SDL_TEXTEDITING_EXT: return WindowEvent{.kind = Kind::Composition, .text = takeString(event.editExt.text)};
        case SDL_APP_DIDENTERBACKGROUND: return WindowEvent{.kind = Kind::Background};
        case SDL_APP_DIDENTERFOREGROUND: return WindowEvent{.kind = Kind::Foreground};
        case SDL_QUIT: return WindowEvent{.kind = Kind::Quit};
        case SDL_WINDOWEVENT:
            for (const auto& [native, kind] : WINDOW_NEWS) {
                if (native == event.window.event) return WindowEvent{.kind = kind};
            }
            return {};
        default: return {};
    }
}

void Window::startTextInput(const PixelRect& field) {
    const auto points = [density = getDensity()](int pixels) { return static_cast<int>(pixels / density); };
    const SDL_Rect rect{points(field.x), points(field.y), points(field.width), points(field.height)};
    SDL_StartTextInput();
    SDL_SetTextInputRect(&rect);
}

void Window::stopTextInput() {
    SDL_StopTextInput();
}

std::string Window::getClipboard() const {
    return takeString(SDL_GetClipboardText());
}

void Window::setClipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}
