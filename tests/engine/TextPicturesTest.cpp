// Text of every style, drawn on the canvas in software and through SDL's renderer as a graphics driver draws it,
// against the pictures kept beside the tests: those drawn when the glyph pages held four bytes a pixel.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/DrawingFixture.h"
#include "engine/Shapes.h"
#include "engine/render/Renderer.h"

namespace {

/// The part of the screen that the texts are drawn in, at its bottom left: they are drawn at the scale of the
/// screen's 1280 x 720, where a glyph is copied at its own size.
constexpr int WIDTH = 480, HEIGHT = 360;
constexpr int SCREEN_WIDTH = 1280, SCREEN_HEIGHT = 720;

/// Where the pictures that the tests compare with are kept.
std::filesystem::path keptPicture(const std::string& name) {
    return std::filesystem::path(TEST_PICTURES_FOLDER) / name;
}

/// The part that the texts are drawn in.
Image textsOf(const Image& screen) {
    Image part(WIDTH, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) std::copy_n(screen.at(0, SCREEN_HEIGHT - HEIGHT + y), 4 * WIDTH, part.at(0, y));
    return part;
}

/// How many pixels of two pictures of the same size differ, and by how much at most in any byte.
std::string differences(const Image& drawn, const Image& kept) {
    if (drawn.width != kept.width || drawn.height != kept.height) {
        return fmt::format("{} x {} against {} x {}", drawn.width, drawn.height, kept.width, kept.height);
    }
    int pixels = 0, most = 0;
    for (size_t i = 0; i < drawn.bytes.size(); i += 4) {
        int largest = 0;
        for (size_t c = i; c < i + 4; ++c) largest = std::max(largest, std::abs(drawn.bytes[c] - kept.bytes[c]));
        pixels += largest > 0 ? 1 : 0;
        most = std::max(most, largest);
    }
    return fmt::format("{} pixels differ, by {} at most", pixels, most);
}

}  // namespace

TEST_F(EngineDrawingTest, TextOfEveryStyleIsDrawnAsFromPagesOfFourBytesAPixelOnBothCanvases) {
    place(ColorLayer::create({30, 40, 60}, {WIDTH, HEIGHT}));
    // Half the screen over a picture, so that what text blends over is not one colour.
    place(Sprite::create("quarters.png"), {0, 0}).setScale(6, 9);
    const std::string text = "霜原烬歌 Ag 12";
    place(Label::create(text, {.fontSize = 20}), {10, 330});
    place(Label::create(text, {.fontSize = 22, .color = {250, 200, 40}, .bold = true}), {250, 330});
    place(Label::create(text, {.fontSize = 24, .color = {255, 255, 255}, .outline = 2, .outlineColor = {120, 0, 0}}),
          {10, 290});
    place(Label::create(text, {.fontSize = 18, .color = {90, 255, 120}, .shadow = Vec2{2, -2}}), {250, 290});
    place(Label::create(text, {.fontSize = 26, .color = {255, 80, 80}, .gradientTo = Color{80, 80, 255}}), {10, 245});
    place(Label::create(text, {.fontSize = 20,
                               .color = {255, 230, 160},
                               .gradientTo = Color{255, 120, 0},
                               .outline = 1,
                               .outlineColor = {40, 20, 0},
                               .shadow = Vec2{1, -2},
                               .shadowColor = {0, 0, 0, 120}}),
          {250, 250});
    place(Label::create(text, {.fontSize = 20, .color = {200, 220, 255}, .underline = true}), {10, 205});
    place(Label::create(text, {.fontSize = 22, .color = {255, 255, 255}, .outline = 2}), {250, 205}).setOpacity(110);
    // Over the picture: faded, scaled up and down, turned, and added as light.
    place(Label::create(text, {.fontSize = 20, .color = {0, 0, 0}, .outline = 1, .outlineColor = {255, 255, 0}}),
          {10, 160})
        .setOpacity(200);
    place(Label::create(text, {.fontSize = 16, .color = {255, 255, 255}, .outline = 1}), {10, 110}).setScale(1.7f);
    place(Label::create(text, {.fontSize = 30, .color = {40, 255, 255}}), {260, 120}).setScale(0.6f);
    place(Label::create(text, {.fontSize = 22, .color = {255, 255, 255}, .shadow = Vec2{2, -2}}), {260, 30})
        .setRotation(-20);
    place(Label::create(text, {.fontSize = 24, .color = {120, 60, 200}}), {10, 40}).setAdditive(true);

    const auto drawOn = [&](Canvas& canvas) {
        Renderer renderer;
        renderer.setScreen(canvas);
        renderer.resize(SCREEN_WIDTH, SCREEN_HEIGHT);
        renderer.draw(root);
        return textsOf(canvas.readPixels());
    };
    for (const auto& [name, canvas] :
         {std::pair{"text-in-software.png", Canvas::createOffscreen(SCREEN_WIDTH, SCREEN_HEIGHT)},
          std::pair{"text-through-sdl.png", Canvas::createOffscreenThroughSdl(SCREEN_WIDTH, SCREEN_HEIGHT)}}) {
        const Image drawn = drawOn(*canvas);
        drawn.savePng(scratchFolder() / name);
        const Image kept = Image::load(keptPicture(name));
        EXPECT_EQ(drawn.bytes, kept.bytes)
            << name << ": " << differences(drawn, kept) << "; drawn into " << (scratchFolder() / name);
    }
}
