/*
 * Measures the engine's sprite work over 5,000 small sprites: ticking and batching without a
 * window, a fixed run for counting instructions, and drawing in a window. The engine benchmarks
 * take their stage from crowdedStage, which destroys the singletons first, and they destroy them
 * again at the end. drawFrame is judged as a ratio to drawFrameStraightToSdl, which builds its
 * quads from the same seed, count and size but calls SDL directly, so the two setups must be
 * changed together.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "Frames.h"
#include "Instructions.h"
#include "Target.h"
#include "base/Random.h"
#include "base/Singleton.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"

namespace {

constexpr int SPRITE_COUNT = 5000;
constexpr int SIDE = 32;
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr float FRAME = 1.f / 60;

Image tile() {
    Image image(SIDE, SIDE);
    // Alpha is filled with 200 too, so the tile is translucent and has to be blended.
    std::ranges::fill(image.bytes, 200);
    return image;
}

Vec2 randomPlace() {
    // Centres keep 32 pixels from every edge, x from 32 to 1248 and y from 32 to 688, so a sprite
    // starts wholly inside; its swing of 60 may still carry it past the right edge.
    return {Random::real(SIDE, WIDTH - SIDE), Random::real(SIDE, HEIGHT - SIDE)};
}

/// Sprites that each swing to and fro by an action, over `textureCount` textures in turn.
Stage& crowdedStage(int textureCount) {
    Singletons::destroyAll();
    Random::seed(1);
    Stage& stage = Stage::getInstance();
    std::vector<SpriteFrame> frames;
    while (std::ssize(frames) < textureCount) frames.push_back(SpriteFrame::whole(std::make_shared<Texture>(tile())));
    // The two moves cancel out, so a sprite is back at its place every two seconds and long runs
    // do not drift.
    const Action swing = act::repeatForever(act::sequence(act::moveBy(1, {60, 0}), act::moveBy(1, {-60, 0})));
    for (int i = 0; i < SPRITE_COUNT; ++i) {
        // With 8 textures, sprites 0 to 7 each take a different one and sprite 8 starts again, so
        // neighbours in drawing order never share a texture.
        auto& sprite = stage.getRoot().add<Sprite>(frames[i % textureCount]);
        sprite.setPosition(randomPlace());
        sprite.runAction(swing);
    }
    return stage;
}

void updateAndBatchSprites(benchmark::State& state) {
    Stage& stage = crowdedStage(static_cast<int>(state.range(0)));
    // Only the loop is handed over, which keeps the building of the stage out of the count.
    const std::optional<double> instructions = instructionsAnIteration(state, [&] {
        for (auto _ : state) {
            stage.tick(FRAME);
            benchmark::DoNotOptimize(stage.collect());
        }
    });
    state.counters["drawCalls"] = stage.collect().drawCalls;
    target(state, {.what = fmt::format("update and batch 5,000 moving sprites over {} textures", state.range(0)),
                   .atMost = 1,
                   .instructions = instructions});
    Singletons::destroyAll();
}
BENCHMARK(updateAndBatchSprites)->ArgName("textures")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

/// The same stage over a fixed run, for counting instructions rather than timing: a first frame, 20 frames that move,
/// 3 still and 3 that move again, each collected once. Its counters are the painted sprites and the draw calls of
/// the run, which any build gives alike.
void spritesFixedRun(benchmark::State& state) {
    Stage& stage = crowdedStage(static_cast<int>(state.range(0)));
    int quads = 0;
    int drawCalls = 0;
    // A step of 0 collects without ticking, which is how the still frames are made.
    auto frame = [&](float step) {
        if (step > 0) stage.tick(step);
        const Stage::DrawStats stats = stage.collect();
        quads += stats.quads;
        drawCalls += stats.drawCalls;
    };
    for (auto _ : state) {
        frame(0);
        for (int i = 0; i < 20; ++i) frame(FRAME);
        for (int i = 0; i < 3; ++i) frame(0);
        for (int i = 0; i < 3; ++i) frame(FRAME);
    }
    // Sums over all 27 collects of the run; they would grow with more iterations, hence the single
    // one registered.
    state.counters["quads"] = quads;
    state.counters["drawCalls"] = drawCalls;
    Singletons::destroyAll();
}
BENCHMARK(spritesFixedRun)->ArgName("textures")->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Both drawing benchmarks use the display when there is one, and else the software renderer, without waiting for the
/// screen's refresh.
void chooseVideoDriver() {
    useDisplayOrMemory();
    // SDL reads this hint when a renderer is created, so it must be set before the window opens.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
}

void drawFrame(benchmark::State& state) {
    chooseVideoDriver();
    Stage& stage = crowdedStage(1);
    stage.openWindow("benchmark");
    Node& marker = *stage.getRoot().getChildren().front();
    const std::optional<double> instructions = instructionsAnIteration(state, [&] {
        for (auto _ : state) {
            marker.setVisible(!marker.isVisible());  // or the frame would not be drawn again
            stage.draw();
        }
    });
    targetRelativeTo(state,
                     {.what = "draw a frame, against the same quads sent straight to SDL",
                      .atMost = 1.3,
                      .unit = "x",
                      .instructions = instructions},
                     "drawFrameStraightToSdl");
    Singletons::destroyAll();
}
BENCHMARK(drawFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void drawFrameStraightToSdl(benchmark::State& state) {
    chooseVideoDriver();
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("benchmark", 0, 0, WIDTH, HEIGHT, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, SIDE, SIDE);
    SDL_UpdateTexture(texture, nullptr, tile().bytes.data(), SIDE * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The seed that crowdedStage uses, so that randomPlace gives the same centres in the same
    // order.
    Random::seed(1);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < SPRITE_COUNT; ++i) {
        const Vec2 center = randomPlace();
        for (const SDL_FPoint corner : {SDL_FPoint{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
            // Corners lie half a side from the centre: a centre at x = 100 gives 84 and 116. The
            // same corner values, 0 or 1, serve as texture coordinates below.
            const Vec2 point = center + Vec2(corner.x - 0.5f, corner.y - 0.5f) * SIDE;
            vertices.push_back({{std::round(point.x), std::round(point.y)}, {255, 255, 255, 255}, corner});
        }
        // Two triangles share the diagonal from corner 0 to corner 2; sprite 1 adds 4, 5, 6 and 4,
        // 6, 7.
        for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(i * 4 + corner);
    }
    for (auto _ : state) {
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), SPRITE_COUNT * 4, indices.data(), SPRITE_COUNT * 6);
        SDL_RenderPresent(renderer);
    }
    // Destroying the renderer frees its texture as well, so the texture needs no call of its own.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(drawFrameStraightToSdl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
