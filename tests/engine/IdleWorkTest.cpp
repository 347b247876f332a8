#include "engine/IdleWork.h"

#include <thread>

#include "EngineFixture.h"
#include "base/Utf8.h"
#include "engine/Label.h"
#include "engine/render/Renderer.h"
#include "engine/text/CommonGlyphs.h"
#include "engine/text/GlyphAtlas.h"

namespace {

using EngineIdleWorkTest = EngineFixture;

/// A renderer on a canvas of its own whose glyph atlas has rasterised the common characters in spare time.
struct PreparedRenderer {
    PreparedRenderer() {
        renderer.setScreen(*screen);
        renderer.resize(640, 480);
        renderer.getGlyphs().prepareWhenIdle([this] { return renderer.getView().a; },
                                             [this]() -> Canvas& { return *screen; });
        IdleWork::getInstance().finish();
    }

    std::unique_ptr<Canvas> screen = Canvas::createOffscreen(640, 480);
    Renderer renderer;
};

TEST_F(EngineIdleWorkTest, StepsTakeTurnsUntilEachIsDoneOrItsOwnerEnds) {
    IdleWork& idle = IdleWork::getInstance();
    auto gone = std::make_unique<Owner>();
    const Owner stays;
    int first = 0, second = 0, third = 0;
    IdleWork::add(stays, [&] { return ++first < 3; });
    IdleWork::add(*gone, [&] { return ++second < 100; });
    IdleWork::add(stays, [&] {
        if (++third == 2) throw std::runtime_error("a step that fails");
        return true;
    });
    EXPECT_TRUE(idle.useSpareTime(IdleWork::Clock::now() - std::chrono::seconds(1))) << "steps remain";
    EXPECT_EQ(first + second + third, 0) << "no spare time, no steps";

    gone.reset();
    ExpectedFailures failures;
    idle.finish();
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 2) << "a step that throws is reported and dropped";
    EXPECT_TRUE(failures.mention("a step that fails"));
}

TEST_F(EngineIdleWorkTest, ACountOfStepsRunsThatManyInTurnWhateverTheyTake) {
    IdleWork& idle = IdleWork::getInstance();
    // What the fixture's start left to do.
    idle.finish();
    const Owner owner;
    int first = 0, second = 0;
    IdleWork::add(owner, [&] { return ++first < 4; });
    IdleWork::add(owner, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return ++second < 4;
    });
    EXPECT_TRUE(idle.useSteps(3));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(idle.useSteps(100)) << "none is left";
    EXPECT_EQ(first + second, 8);
}

// The frame loop's spare time ends between two steps once the next frame has work that it waits for (a picture
// handed over), though time is left.
TEST_F(EngineIdleWorkTest, SpareTimeEndsBetweenTwoStepsOnceItIsToldToEndEarly) {
    IdleWork& idle = IdleWork::getInstance();
    idle.finish();
    const Owner owner;
    int steps = 0;
    IdleWork::add(owner, [&] { return ++steps < 100; });
    const auto later = IdleWork::Clock::now() + std::chrono::seconds(60);
    EXPECT_TRUE(idle.useSpareTime(later, [&] { return steps == 3; }));
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(idle.useSpareTime(later, [] { return false; }));
    EXPECT_EQ(steps, 100);
}

/// A clock and a processor timer that only the test moves: a step "takes" time by moving them.
struct PlayedCore {
    explicit PlayedCore(IdleWork& idle) {
        idle.finish();  // what the fixture's start left to do, on the real clock
        idle.useTimers({.clock = [this] { return clock; }, .processor = [this] { return processor; }});
    }
    /// A step of `own` on the processor, `lost` more on the clock to other work.
    void take(IdleWork::Clock::duration own, IdleWork::Clock::duration lost = {}) {
        clock += own + lost;
        processor += own;
    }

    IdleWork::Clock::time_point clock = IdleWork::Clock::time_point{} + std::chrono::hours(1);
    IdleWork::Clock::duration processor{};
};

// A step begun just before the frame's deadline ran past it by what it took (beside busy loops, a decoding step took up
// to 30 ms), and the next frame came late: it is begun only where what it took last ends before the deadline.
TEST_F(EngineIdleWorkTest, AStepThatWouldRunPastTheDeadlineIsPassedOverUntilWhatItTookHasHalvedToFit) {
    using namespace std::chrono_literals;
    IdleWork& idle = IdleWork::getInstance();
    PlayedCore core(idle);
    const Owner owner;
    int slow = 0, quick = 0;
    IdleWork::add(owner, [&] {
        core.take(8ms);
        ++slow;
        return true;
    });
    IdleWork::add(owner, [&] {
        core.take(100us);
        return ++quick > 0;
    });
    idle.useSteps(2);
    ASSERT_EQ(slow, 1) << "each has run once, and what it took is known";

    idle.useSpareTime(core.clock + 3ms);
    EXPECT_EQ(slow, 1) << "8 ms do not fit in 3";
    EXPECT_EQ(quick, 31) << "what fits runs meanwhile";
    // Halved once a call that passes it over: 4 ms, then 2, which fit in what is left of that call.
    idle.useSpareTime(core.clock + 3ms);
    EXPECT_EQ(slow, 2) << "comes round once what it is expected to take fits";
}

// Beside busy loops the main thread was taken off its core partway through a step of a fraction of a millisecond, and
// the frame ended the other work's turn later, 11 to 12 ms past its deadline: the steps' time on the clock is set
// against their time on the processor, and the spare time given shrinks to the share the thread had the core.
TEST_F(EngineIdleWorkTest, StepsTakenOffTheirCoreEndTheCallAndShrinkTheSpareTimeUntilTheCoreIsFreeAgain) {
    using namespace std::chrono_literals;
    IdleWork& idle = IdleWork::getInstance();
    PlayedCore core(idle);
    IdleWork::Clock::duration lost{};  // what the next step loses to other work
    int ran = 0;
    const Owner owner;
    IdleWork::add(owner, [&] {
        core.take(1ms, std::exchange(lost, {}));
        ++ran;
        return true;
    });
    // Runs the spare time of a frame that leaves 10 ms, the core free in it but for `lostInFirst` in its first step,
    // and then its sleep; how many steps ran.
    const auto frame = [&](IdleWork::Clock::duration lostInFirst = {}) {
        ran = 0;
        lost = lostInFirst;
        const auto deadline = core.clock + 10ms;
        idle.useSpareTime(deadline);
        EXPECT_LE(core.clock, deadline + lostInFirst);
        core.clock = deadline + 4ms;
        return ran;
    };

    EXPECT_EQ(frame(), 10) << "a free core: its spare time whole";
    EXPECT_DOUBLE_EQ(idle.getShareOnCore(), 1);
    EXPECT_EQ(frame(6ms), 1) << "taken off its core in its first step, the call ends";
    EXPECT_LT(idle.getShareOnCore(), 0.7);
    EXPECT_EQ(frame(), 6) << "the next frame uses the share the thread had lately";
    EXPECT_EQ(frame(40ms), 1);
    EXPECT_EQ(frame(), 2) << "never below a quarter, so that the steps still show a free core";
    for (int frames = 0; frames < 120; ++frames) frame();
    EXPECT_GT(idle.getShareOnCore(), 0.99) << "the core free for two seconds: the spare time whole again";
    EXPECT_EQ(frame(900us), 9) << "a step that waited under a millisecond was not taken off: the call goes on";
}

TEST_F(EngineIdleWorkTest, CommonGlyphsRasterisedInSpareTimeNeedNothingMoreWhenShown) {
    PreparedRenderer prepared;
    auto& [screen, renderer] = prepared;

    const uint64_t pastes = screen->getPasteCount();
    root.addChild(Label::create("领取奖励：100", {.fontSize = 20}));
    root.addChild(Label::create("确定", {.fontSize = 22}));
    renderer.draw(root);
    EXPECT_EQ(screen->getPasteCount(), pastes);
    root.addChild(Label::create("霾", {.fontSize = 20}));
    renderer.draw(root);
    EXPECT_GT(screen->getPasteCount(), pastes) << "a rare character";
}

TEST_F(EngineIdleWorkTest, CommonGlyphsOfTheStylesLeftOutWaitUntilTheLimitIsRaisedAndTakeNoRoomMeanwhile) {
    // At the design's size, one pixel to the unit, as the login screen is drawn.
    std::unique_ptr<Canvas> screen = Canvas::createOffscreen(1280, 720);
    Renderer renderer;
    renderer.setScreen(*screen);
    renderer.resize(1280, 720);
    GlyphAtlas& glyphs = renderer.getGlyphs();
    glyphs.prepareWhenIdle([&] { return renderer.getView().a; }, [&]() -> Canvas& { return *screen; });
    glyphs.limitCommonStyles(1);
    IdleWork::getInstance().finish();
    const size_t oneStyle = glyphs.getHeldBytes();
    const auto pastesToDraw = [&](const TextStyle& style) {
        const uint64_t before = screen->getPasteCount();
        root.addChild(Label::create("领取奖励", style));
        renderer.draw(root);
        root.removeAllChildren();
        return screen->getPasteCount() - before;
    };
    EXPECT_EQ(pastesToDraw({.fontSize = 20}), 0u) << "the commonest style";
    EXPECT_GT(pastesToDraw({.fontSize = 18}), 0u) << "a style left out is rasterised as it is drawn";

    glyphs.limitCommonStyles(GlyphAtlas::ALL_COMMON_STYLES);
    IdleWork::getInstance().finish();
    EXPECT_EQ(pastesToDraw({.fontSize = 22}), 0u) << "raised, the rest are rasterised in spare time";
    EXPECT_GT(glyphs.getHeldBytes(), oneStyle + (1 << 18)) << "the room that the styles left out would have taken";
}

TEST_F(EngineIdleWorkTest, NamesAskedForAheadAfterTheCommonGlyphsAreRasterisedInSpareTimeOutlinesAndAll) {
    PreparedRenderer prepared;
    auto& [screen, renderer] = prepared;
    GlyphAtlas& glyphs = renderer.getGlyphs();

    const TextStyle outlined{.fontSize = 20, .outline = 2}, shadowed{.fontSize = 17, .shadow = Vec2(1, -1)};
    Label::prepareAhead("霾霰 寒鸦", outlined, glyphs);
    Label::prepareAhead("霾霰", shadowed, glyphs);
    EXPECT_EQ(glyphs.getWantedCount(), 12u) << "the outlines' shapes and the fills'";
    Label::prepareAhead("寒鸦 霾霰", outlined, glyphs);
    EXPECT_EQ(glyphs.getWantedCount(), 12u) << "names asked for again before they are rasterised are wanted once";
    IdleWork::getInstance().finish();
    EXPECT_EQ(glyphs.getWantedCount(), 0u);

    const uint64_t pastes = screen->getPasteCount();
    root.addChild(Label::create("霾霰 寒鸦", outlined));
    root.addChild(Label::create("霾霰", shadowed));
    renderer.draw(root);
    EXPECT_EQ(screen->getPasteCount(), pastes) << "every glyph on the page before the first drawing";
    root.addChild(Label::create("霾", {.fontSize = 20, .bold = true}));
    renderer.draw(root);
    EXPECT_GT(screen->getPasteCount(), pastes) << "a style not asked for";
}

TEST_F(EngineIdleWorkTest, AStyleDrawnOftenIsLearntAndItsCommonCharactersRasterisedInSpareTime) {
    PreparedRenderer prepared;
    auto& [screen, renderer] = prepared;
    GlyphAtlas& glyphs = renderer.getGlyphs();
    const std::u32string& common = commonCharacters();
    const auto draw = [&](size_t from, size_t count, const TextStyle& style) {
        root.addChild(Label::create(utf8::encode(common.substr(from, count)), style));
        renderer.draw(root);
        IdleWork::getInstance().finish();
    };
    const auto pastesOf = [&](size_t from, size_t count, const TextStyle& style) {
        const uint64_t before = screen->getPasteCount();
        draw(from, count, style);
        return screen->getPasteCount() - before;
    };

    const TextStyle often{.fontSize = 17}, seldom{.fontSize = 24};
    draw(200, 16, often);
    EXPECT_EQ(glyphs.getLearntStyleCount(), 0u) << "nothing learnt before it is asked to learn";
    glyphs.learnStyles();
    draw(0, 16, often);
    draw(0, 15, seldom);
    root.addChild(Label::create("霾霰鸦麒麟饕餮魑魅魍魉蝙蝠蜘蛛螳", {.fontSize = 20}));
    renderer.draw(root);
    Label::prepareAhead(utf8::encode(common.substr(0, 20)), {.fontSize = 30}, glyphs);
    IdleWork::getInstance().finish();
    EXPECT_EQ(glyphs.getLearntStyleCount(), 1u)
        << "not a style with few glyphs drawn, one prepared from the start, nor one asked for ahead";
    EXPECT_EQ(pastesOf(100, 10, often), 0u) << "its other common characters were rasterised in spare time";
    EXPECT_GT(pastesOf(100, 10, seldom), 0u);

    for (const int size : {25, 26, 27}) draw(0, 16, {.fontSize = size});
    EXPECT_EQ(glyphs.getLearntStyleCount(), 3u) << "a bound on what they hold";
    EXPECT_EQ(pastesOf(200, 10, {.fontSize = 25}), 0u) << "within the room that the common styles leave on the page";
    EXPECT_GT(pastesOf(200, 10, {.fontSize = 27}), 0u);
}

}  // namespace
