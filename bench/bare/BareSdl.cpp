// The least that a window costs: SDL alone opens one of 1280 x 720 on the renderer that the game would get, draws it
// once and says so, then waits for its end. With a count of frames it draws that many and tells their mean time. Where
// it draws in software it presents as the game does, without SDL's OpenGL probe.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    if (driver && SDL_strcasecmp(driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) return 1;
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_SetRenderDrawColor(renderer, 0, 0, frame % 2 * 255, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    const double seconds = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    std::fprintf(stderr, "the window is drawn, %.4f ms a frame\n", seconds * 1e3 / frames);
    for (SDL_Event event; argc == 1 && SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
    }
    SDL_Quit();
}
