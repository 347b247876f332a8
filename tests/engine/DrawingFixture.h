#pragma once

#include <fmt/format.h>
#include <cstring>

#include "engine/Action.h"
#include "engine/ClippingNode.h"
#include "engine/EngineFixture.h"
#include "engine/Label.h"
#include "engine/Shapes.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/render/Renderer.h"
#include "platform/window/Image.h"

inline constexpr Color RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255}, WHITE{255, 255, 255}, BLACK{0, 0, 0};

inline std::string atlasText(std::string_view frames) {
    return fmt::format(
        "<plist><dict><key>frames</key><dict>{}</dict><key>metadata</key>"
        "<dict><key>textureFileName</key><string>quarters.pvr.ccz</string></dict></dict></plist>",
        frames);
}

inline std::string frameText(std::string_view name, std::string_view rect, std::string_view more = "") {
    return fmt::format("<key>{}</key><dict><key>frame</key><string>{}</string>{}</dict>", name, rect, more);
}

/// A renderer with a screen of its own, which keeps its picture from one frame to the next as a window does.
struct KeptScreen {
    explicit KeptScreen(int width = 1280, int height = 720) : canvas(Canvas::createOffscreen(width, height)) {
        renderer.setScreen(*canvas);
        renderer.resize(width, height);
    }
    /// Draws the frame again whole over what the last draw() drew in parts: whether the picture stays the same.
    bool wasAsIfWhole(Node& root) {
        const Image inParts = canvas->readPixels();
        renderer.invalidate();
        renderer.draw(root);
        return inParts.bytes == canvas->readPixels().bytes;
    }

    std::unique_ptr<Canvas> canvas;
    Renderer renderer;
};

/// What a renderer that has kept nothing draws of `root`, on a screen of that size.
inline Image drawnAfresh(Node& root, int width = 1280, int height = 720) {
    KeptScreen fresh(width, height);
    fresh.renderer.draw(root);
    return fresh.canvas->readPixels();
}

/// A stage with a picture of four colours to draw, and a way to read the colours back from the screen.
class EngineDrawingTest : public EngineFixture {
protected:
    /// "quarters.png" is 40 × 40: red and green above, blue and white below.
    EngineDrawingTest() {
        Image image(40, 40);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const Color color = y < 20 ? (x < 20 ? RED : GREEN) : (x < 20 ? BLUE : WHITE);
                std::memcpy(image.at(x, y), &color, sizeof color);
            }
        }
        image.savePng(scratchFolder() / "quarters.png");
    }

    template <class T>
    T& place(std::unique_ptr<T> node, Vec2 corner = {}) {
        node->setAnchorPoint(anchor::BOTTOM_LEFT);
        node->setPosition(corner);
        return root.addChild(std::move(node));
    }

    /// Draws six frames on `screen`, in each of which every node of `moving` steps 4 pixels to the right of the last.
    void drawWhileMoving(KeptScreen& screen, std::initializer_list<std::pair<Node*, Vec2>> moving) {
        for (int frame = 0; frame < 6; ++frame) {
            for (const auto& [node, from] : moving) node->setPosition(from.x + 4.0f * frame, from.y);
            stage.tick(0.1f);
            screen.renderer.draw(root);
        }
    }

    /// The initials of the colours at some points of the screen: Red, Green, Blue, White, "." for black, else "?".
    std::string look(const std::vector<Vec2>& points) {
        const Image screen = stage.screenshot();
        std::string seen;
        for (const Vec2 point : points) {
            const Color color =
                screen.colorAt(static_cast<int>(point.x), screen.height - 1 - static_cast<int>(point.y));
            const auto is = [&](Color other) {
                return std::abs(color.r - other.r) + std::abs(color.g - other.g) + std::abs(color.b - other.b) < 16;
            };
            seen += is(RED) ? 'R' : is(GREEN) ? 'G' : is(BLUE) ? 'B' : is(WHITE) ? 'W' : is(BLACK) ? '.' : '?';
        }
        return seen;
    }
    std::string lookAtQuarters() { return look({{10, 30}, {30, 30}, {10, 10}, {30, 10}}); }
    /// Draws one frame and reads it as `look` does, or says how many pictures it left out.
    std::string lookAtNextFrame(const std::vector<Vec2>& points) {
        stage.tick(0);
        stage.draw();
        const int leftOut = stage.getPicturesLeftOut();
        return leftOut > 0 ? fmt::format("{} left out", leftOut) : look(points);
    }

    /// A still backdrop of tiles and a stretched frame under a figure that walks, one that fades, one that turns, a
    /// list that scrolls in its box, a count that changes and a panel that slides in; answers with the count.
    Label& placeBusyScene() {
        for (int x = 0; x < 1280; x += 40) {
            for (int y = 0; y < 720; y += 40) place(Sprite::create("quarters.png"), {x, y});
        }
        place(NineSlice::create("quarters.png", {300, 200}), {40, 40});
        auto& walker = place(Sprite::create("quarters.png"), {100, 100});
        walker.runAction(
            act::repeatForever(act::sequence(act::moveBy(1, {333.3f, 17.7f}), act::moveBy(1, {-333.3f, -17.7f}))));
        place(Sprite::create("quarters.png"), {700, 300})
            .runAction(act::repeatForever(act::sequence(act::fadeTo(0.7f, 40), act::fadeIn(0.7f))));
        place(Sprite::create("quarters.png"), {900, 500}).runAction(act::repeatForever(act::rotateBy(1, 90)));
        auto& box = place(ClippingNode::create({120, 90}), {400, 500});
        auto& list = box.add<Node>();
        for (int row = 0; row < 6; ++row) list.add<Sprite>("quarters.png").setPosition({60, 20.5f + row * 41});
        list.runAction(act::repeatForever(act::sequence(act::moveBy(1.3f, {0, 130}), act::moveBy(1.3f, {0, -130}))));
        auto& count = place(Label::create("0", {.fontSize = 30, .outline = 2}), {1100, 60});
        auto& panel = place(ColorLayer::create(BLUE.withAlpha(160), {300, 200}), {1280, 200});
        panel.runAction(act::sequence(act::delay(1), act::eased(Ease::BackOut, act::moveBy(0.8f, {-500, 0}))));
        return count;
    }

    TextureCache& textures = TextureCache::getInstance();
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
};
