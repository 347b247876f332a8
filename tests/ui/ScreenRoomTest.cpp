#include "ui/layout/ScreenRoom.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "base/Random.h"
#include "ui/WidgetTest.h"
#include "ui/windows/BaseLayer.h"

namespace {

/// Windows on a screen of their own, placed in the room that the screen leaves them.
class ScreenRoomWindows : public WidgetTest {
protected:
    void SetUp() override { boot(); }
};

TEST(ScreenRoom, FindsTheNearestRoomOrNoneWhenThereIsNone) {
    const Rect screen(0, 0, 100, 100), wish(40, 40, 20, 20);
    struct Case {
        std::vector<Rect> obstacles;
        std::optional<Rect> room;
    };
    const Case cases[] = {
        {{}, wish},
        {{Rect(0, 0, 100, 40)}, wish},                                         // an edge that touches is no overlap
        {{Rect(30, 30, 22, 20)}, Rect(40, 50, 20, 20)},                        // the nearest side
        {{Rect(0, 30, 100, 35)}, Rect(40, 65, 20, 20)},                        // over a band
        {{Rect(0, 30, 100, 35), Rect(0, 65, 100, 35)}, Rect(40, 10, 20, 20)},  // under it, when over is full
        {{Rect(0, 10, 100, 90)}, std::nullopt},                                // no room is left anywhere
        {{Rect(30, 30, 40, 40)}, Rect(40, 10, 20, 20)},                        // of four as near, the lowest
    };
    for (const Case& test : cases) EXPECT_EQ(ScreenRoom::findRoom(wish, screen, test.obstacles), test.room);
    EXPECT_EQ(ScreenRoom::findRoom(wish, screen, {Rect(0, 30, 100, 35)}, 20), std::nullopt) << "the room is 25 away";
}

/// Every place where a room may start, tried in the order of its distance from the wish: what `findRoom` must find
/// without trying them all.
std::optional<Rect> nearestRoomOfAll(const Rect& wish, const Rect& screen, const std::vector<Rect>& obstacles,
                                     float reach) {
    std::vector<float> xs{wish.x, screen.x, screen.right() - wish.width};
    std::vector<float> ys{wish.y, screen.y, screen.top() - wish.height};
    for (const Rect& obstacle : obstacles) {
        xs.insert(xs.end(), {obstacle.right(), obstacle.x - wish.width});
        ys.insert(ys.end(), {obstacle.top(), obstacle.y - wish.height});
    }
    std::vector<std::tuple<float, float, float>> places;  // distance squared, y, x
    for (const float x : xs) {
        for (const float y : ys) places.emplace_back((x - wish.x) * (x - wish.x) + (y - wish.y) * (y - wish.y), y, x);
    }
    std::ranges::sort(places);
    for (const auto& [distance, y, x] : places) {
        const Rect box(x, y, wish.width, wish.height);
        if (distance > reach * reach) break;
        if (screen.contains(box) && std::ranges::none_of(obstacles, [&](const Rect& o) { return o.intersects(box); }))
            return box;
    }
    return std::nullopt;
}

TEST(ScreenRoom, FindsAmongScreensFullOfButtonsTheRoomThatTryingEveryPlaceFinds) {
    // A wide screen with up to 60 buttons and windows over it; some wishes stand partly off it, and some may reach
    // only so far.
    const Rect screen(0, 0, 1280, 720);
    int withoutRoom = 0, awayFromTheWish = 0;
    for (int round = 0; round < 100; ++round) {
        std::vector<Rect> obstacles(Random::between(0, 60));
        for (Rect& obstacle : obstacles) {
            obstacle = Rect(Random::between(-20, 1260), Random::between(-20, 700), Random::between(10, 90),
                            Random::between(10, 90));
        }
        const Rect wish(Random::between(-50, 1200), Random::between(-50, 650), Random::between(20, 400),
                        Random::between(20, 200));
        const float reach =
            round % 3 == 0 ? static_cast<float>(Random::between(0, 300)) : std::numeric_limits<float>::infinity();
        const std::optional<Rect> expected = nearestRoomOfAll(wish, screen, obstacles, reach);
        ASSERT_EQ(ScreenRoom::findRoom(wish, screen, obstacles, reach), expected)
            << "round " << round << ", " << obstacles.size() << " obstacles";
        withoutRoom += !expected;
        awayFromTheWish += expected && *expected != wish;
    }
    EXPECT_GT(withoutRoom, 5);
    EXPECT_GT(awayFromTheWish, 50);
}

TEST(ScreenRoom, OfPlacesEquallyNearTakesTheLowerThenTheOneFurtherLeft) {
    const Rect screen(0, 0, 100, 100), wish(40, 40, 20, 20);
    // A band across the wish: over and under it alike, left and right farther.
    EXPECT_EQ(ScreenRoom::findRoom(wish, screen, {Rect(30, 45, 40, 10)}), Rect(40, 25, 20, 20)) << "under";
    // A post through it: left and right alike, over and under farther.
    EXPECT_EQ(ScreenRoom::findRoom(wish, screen, {Rect(45, 30, 10, 40)}), Rect(25, 40, 20, 20)) << "left";
    // A speck in it: right and over alike, left and under farther.
    EXPECT_EQ(ScreenRoom::findRoom(wish, screen, {Rect(45, 45, 5, 5)}), Rect(50, 40, 20, 20)) << "right, the lower";
}

/// Obstacles that no screen should list, and that one in trouble does (a reply that opens hundreds of alerts at once):
/// the search ends soon, and what it gives is a place of the wish's size on the screen that meets none of them.
TEST(ScreenRoom, EndsSoonAmongHostileObstaclesAndGivesOnlyAFreePlace) {
    const Rect screen(0, 0, 1280, 720), toasts(490, 185, 300, 150);
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN(), INF = std::numeric_limits<float>::infinity();
    std::vector<Rect> buttons;  // a crowded main screen: a row of icons along the top and the right
    for (int i = 0; i < 24; ++i) buttons.emplace_back(300 + i * 40, 640, 36, 36);
    for (int i = 0; i < 12; ++i) buttons.emplace_back(1200, 100 + i * 44, 70, 40);
    const auto with = [&buttons](std::vector<Rect> more) {
        more.insert(more.end(), buttons.begin(), buttons.end());
        return more;
    };
    std::vector<Rect> samePile(500, Rect(420, 160, 440, 400)), nested, cascade, tiles, specks, bands;
    for (int i = 0; i < 200; ++i) nested.emplace_back(640 - 2 * i, 360 - i, 4 * i, 2 * i);
    for (int i = 0; i < 400; ++i) cascade.emplace_back(100 + i * 2.5f, 60 + i * 1.5f, 440, 300);
    for (int x = 0; x < 1280; x += 32)
        for (int y = 0; y < 720; y += 18) tiles.emplace_back(x, y, 32, 18);
    for (int i = 0; i < 3000; ++i) specks.emplace_back(Random::between(0, 1279), Random::between(0, 719), 1, 1);
    for (int y = 0; y < 720; y += 3) bands.emplace_back(-100, y, 1500, 2);  // gaps of 1, all too low for any room
    struct Case {
        const char* what;
        Rect wish;
        std::vector<Rect> obstacles;
        std::optional<Rect> room;  ///< where the search must find it, when it is one place only
        bool found = true;
    };
    const Case cases[] = {
        {"500 alerts on one spot: under them", toasts, with(samePile), Rect(490, 10, 300, 150)},
        {"200 nested alerts: under the largest", toasts, with(nested), Rect(490, 11, 300, 150)},
        {"400 cascading alerts: right of the lowest", toasts, with(cascade), Rect(687.5f, 0, 300, 150)},
        {"the screen tiled over", toasts, tiles, std::nullopt, false},
        {"one cover beyond every edge", toasts, {Rect(-500, -500, 3000, 3000)}, std::nullopt, false},
        {"specks everywhere", Rect(600, 300, 40, 40), specks, std::nullopt},
        {"bands with gaps too low", toasts, bands, std::nullopt, false},
        {"no size, no measure: none met",
         toasts,
         {Rect(500, 200, 0, 50), Rect(500, 200, -40, 50), Rect(NaN, 200, 50, 50), Rect(-INF, -INF, INF, INF),
          Rect(500, NaN, 50, 50), Rect(500, 200, 50, NaN)},
         toasts},
        {"a cover without end up and right: under it", toasts, {Rect(500, 200, INF, INF)}, Rect(490, 50, 300, 150)},
        {"a wish of no size stands where it wishes", Rect(640, 360, 0, 0), with(samePile), Rect(640, 360, 0, 0)},
        {"a wish larger than the screen", Rect(0, 0, 1281, 100), {}, std::nullopt, false},
        {"a wish of a negative size", Rect(640, 360, -10, 20), {}, std::nullopt, false},
        {"a wish of no measure", Rect(NaN, 360, 10, 20), {}, std::nullopt, false},
    };
    for (const Case& test : cases) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<Rect> room = ScreenRoom::findRoom(test.wish, screen, test.obstacles);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 0.5) << test.what;
        if (!test.found) {
            EXPECT_EQ(room, std::nullopt) << test.what;
            continue;
        }
        if (test.room) EXPECT_EQ(room, test.room) << test.what;
        if (!room) continue;  // on a screen too crowded to search, none: the window waits
        EXPECT_EQ(room->size(), test.wish.size()) << test.what;
        EXPECT_TRUE(screen.contains(*room)) << test.what;
        for (const Rect& obstacle : test.obstacles) {
            // One of no measure meets nothing.
            if (!std::isnan(obstacle.x + obstacle.y + obstacle.width + obstacle.height))
                ASSERT_FALSE(room->intersects(obstacle)) << test.what;
        }
    }
}

TEST_F(ScreenRoomWindows, AKeptRoomSendsTheLowerRanksAsideForAsLongAsItIsKept) {
    auto& room = ScreenRoom::getInstance();
    const Rect spot(100, 100, 100, 100);
    auto& window = show(ui::newLayer(ui::color::black, spot.size()));
    room.hold(window, {.wish = [spot] { return spot; }, .rank = RoomRank::Strip});
    EXPECT_EQ(window.getWorldBox(), spot);

    std::optional<Subscription> kept =
        room.reserve("lane", {.wish = [spot] { return spot; }, .rank = RoomRank::Notice});
    EXPECT_EQ(room.roomOf("lane"), spot);
    EXPECT_TRUE(room.hasRoom(window) && window.isVisible());
    EXPECT_FALSE(window.getWorldBox().intersects(spot));

    kept.reset();
    EXPECT_FALSE(room.keeps("lane"));
    EXPECT_EQ(room.roomOf("lane"), std::nullopt);
    EXPECT_EQ(window.getWorldBox(), spot);
}

TEST_F(ScreenRoomWindows, AWindowThatDrawsBeyondItsBoxIsPlacedByWhatItDraws) {
    auto& room = ScreenRoom::getInstance();
    const Rect offer(100, 180, 100, 100);
    // A strip whose picture hangs 30 below its box, and a holder that only sizes it.
    auto& strip = show(ui::newLayer(ui::color::black.withAlpha(0), {100, 100}));
    auto& holder = strip.add();
    holder.setContentSize(400, 400);
    auto& picture = holder.addChild(ui::newLayer(ui::color::white, {100, 30}));
    picture.setPosition(strip.convertToNodeSpace(strip.getWorldBox().origin() - Vec2(0, 30)));
    const auto drawn = [&strip] { return ScreenRoom::drawnBox(strip).value(); };
    const Rect box = strip.getWorldBox();
    EXPECT_EQ(drawn(), Rect(box.x, box.y - 30, 100, 130)) << "the holder's size counts for nothing";

    // Its box would stand at (100, 100), and what it draws from 70 up.
    room.hold(strip, {.wish = [] { return Rect(100, 70, 100, 130); }, .drawn = drawn, .rank = RoomRank::Strip});
    EXPECT_EQ(strip.getWorldBox().origin(), Vec2(100, 100));
    auto& window = show(ui::newLayer(ui::color::black, offer.size()));
    room.hold(window, {.wish = [offer] { return offer; }, .rank = RoomRank::Offer});
    EXPECT_EQ(window.getWorldBox(), offer);
    EXPECT_EQ(drawn(), Rect(100, 50, 100, 130)) << "what it draws stands just below the window";
    EXPECT_EQ(strip.getWorldBox().origin(), Vec2(100, 80));
}

TEST_F(ScreenRoomWindows, AScreenWhosePartsMoveSeveralTimesInAFrameIsArrangedOnceBeforeTheFrameIsDrawn) {
    auto& room = ScreenRoom::getInstance();
    Rect button(100, 100, 100, 100);
    int arrangements = 0;
    const Subscription taken = room.addTaken([&](std::vector<Rect>& rects) {
        ++arrangements;
        rects.push_back(button);
    });
    const Rect wish(100, 100, 100, 100);
    auto& window = show(ui::newLayer(ui::color::black, wish.size()));
    room.hold(window, {.wish = [wish] { return wish; }});
    EXPECT_EQ(arrangements, 1) << "a window that comes is placed at once";
    EXPECT_FALSE(window.getWorldBox().intersects(button));

    for (const float x : {160.f, 400.f, 700.f}) {
        button.x = x;
        room.moved();
    }
    EXPECT_EQ(arrangements, 1) << "not before the frame's end";
    frame();
    EXPECT_EQ(arrangements, 2);
    EXPECT_EQ(window.getWorldBox(), wish) << "in its place in the frame that shows the change";
    frame();
    EXPECT_EQ(arrangements, 2) << "a frame in which nothing moved";

    // Whoever asks for a room meanwhile is told where it stands now.
    button.x = 100;
    room.moved();
    EXPECT_TRUE(room.hasRoom(window));
    EXPECT_FALSE(window.getWorldBox().intersects(button));
    EXPECT_EQ(arrangements, 3);
    frame();
    EXPECT_EQ(arrangements, 3);
}

TEST_F(ScreenRoomWindows, ASidePanelKeepsItsPlaceAndAPartOfTheScreenStepsAsideForItAsLittleAsItMust) {
    auto& room = ScreenRoom::getInstance();
    const Rect home(150, 100, 80, 100);
    auto& part = show(ui::newLayer(ui::color::black, home.size()));
    room.hold(part, {.wish = [home] { return home; }, .rank = RoomRank::Part, .onRoom = [](bool) {}});
    auto& prompt = show(ui::newLayer(ui::color::black, {60, 60}));
    room.hold(prompt, {.wish = [] { return Rect(160, 120, 60, 60); }, .rank = RoomRank::Prompt});
    ASSERT_EQ(part.getWorldBox(), home);
    EXPECT_FALSE(prompt.getWorldBox().intersects(home)) << "the windows keep clear of the part";

    // A side panel that reaches 20 over the part, and partly off the screen's edge, as while it slides in.
    const auto standAt = [](Node& node, Vec2 at) {
        node.setPosition(node.getPosition() + at - node.getWorldBox().origin());
    };
    auto& side = show(ui::newLayer(ui::color::black, {200, 300}));
    const auto placeSide = [&](float x) { standAt(side, {x, 0}); };
    placeSide(-30);
    room.hold(side, {.rank = RoomRank::Side, .keepsItsPlace = true});
    EXPECT_EQ(side.getWorldBox(), Rect(-30, 0, 200, 300)) << "it stands where its owner put it";
    EXPECT_EQ(part.getWorldBox(), Rect(170, 100, 80, 100)) << "right of it, the nearest place";
    EXPECT_FALSE(prompt.getWorldBox().intersects(side.getWorldBox()) ||
                 prompt.getWorldBox().intersects(part.getWorldBox()));

    // Another side panel over the first: side panels move for nothing.
    auto& other = show(ui::newLayer(ui::color::black, {100, 100}));
    standAt(other, {0, 50});
    room.hold(other, {.rank = RoomRank::Side, .keepsItsPlace = true});
    EXPECT_EQ(other.getWorldBox(), Rect(0, 50, 100, 100));
    other.removeFromParent();

    // The panel slides on and goes: the part follows once told, and is back home.
    placeSide(-60);
    room.moved();
    frame();
    EXPECT_EQ(part.getWorldBox(), Rect(150, 100, 80, 100)) << "it no longer reaches the home";
    side.setVisible(false);
    placeSide(0);
    room.moved();
    frame();
    EXPECT_EQ(part.getWorldBox(), home) << "a hidden panel takes no room";
    EXPECT_EQ(room.rankOf(side), RoomRank::Side);
    EXPECT_EQ(room.rankOf(part), RoomRank::Part);
}

TEST_F(ScreenRoomWindows, AStandingWindowStaysWhileTheNoticesRiseOverItAndTheCaptionsMakeWay) {
    auto& room = ScreenRoom::getInstance();
    const Rect spot(100, 100, 200, 200);
    // A part of the screen under its lower half, which it stands over.
    const Subscription taken =
        room.addTaken([](std::vector<Rect>& rects) { rects.push_back(Rect(100, 100, 200, 50)); });
    auto& state = show(ui::newLayer(ui::color::black, spot.size()));
    room.hold(state, {.wish = [spot] { return spot; }, .rank = RoomRank::Standing});
    EXPECT_EQ(state.getWorldBox(), spot);

    // The notices' lane across it, and one that comes and goes.
    const Rect lane(150, 150, 100, 100);
    std::optional<Subscription> kept =
        room.reserve("lane", {.wish = [lane] { return lane; }, .rank = RoomRank::Notice});
    EXPECT_EQ(room.roomOf("lane"), lane);
    EXPECT_EQ(state.getWorldBox(), spot) << "it does not jump for the lane";
    EXPECT_TRUE(state.isVisible());
    for (const Rect& box : room.occupied({"lane"})) EXPECT_FALSE(box.intersects(lane)) << "a notice rises over it";
    kept.reset();
    EXPECT_EQ(state.getWorldBox(), spot);

    // The caption makes way for it; a window that waits for a tap sends it aside.
    auto& caption = show(ui::newLayer(ui::color::black, {100, 20}));
    room.hold(caption, {.wish = [] { return Rect(150, 200, 100, 20); }, .rank = RoomRank::Caption});
    EXPECT_TRUE(caption.isVisible());
    EXPECT_FALSE(caption.getWorldBox().intersects(spot));
    auto& prompt = show(ui::newLayer(ui::color::black, {60, 60}));
    room.hold(prompt, {.wish = [] { return Rect(120, 220, 60, 60); }, .rank = RoomRank::Prompt});
    EXPECT_EQ(prompt.getWorldBox(), Rect(120, 220, 60, 60));
    EXPECT_FALSE(state.getWorldBox().intersects(prompt.getWorldBox()));
}

}  // namespace
