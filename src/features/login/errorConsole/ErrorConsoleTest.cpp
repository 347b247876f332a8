#include "engine/Stage.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/screen/LayerManager.h"
#include "support/ClientTest.h"
#include "ui/controls/Buttons.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/PanelOpener.h"

namespace errorConsoleTest {

namespace {

class ErrorConsole : public ClientTest {
    void SetUp() override { boot(); }
};

TEST_F(ErrorConsole, CollectsTextsUnfoldsAndStartsAfreshOnceClosed) {
    const std::string line(33, '=');
    int tapsBelow = 0;
    LayerManager::uiLayer().add(Stage::DESIGN_SIZE).setTouchHandler({.ended = [&](const Touch&) { ++tapsBelow; }});

    dispatchEvent<EventType::ON_ERROR_MSG>("one");
    EXPECT_EQ(texts(), Texts{});
    tap("button");
    dispatchEvent<EventType::ON_ERROR_MSG>("two");
    EXPECT_EQ(texts(), (Texts{line, "one", line, "two"}));

    Stage::getInstance().tap({300, 300});
    EXPECT_EQ(tapsBelow, 0);
    Stage::getInstance().tap({900, 300});
    EXPECT_EQ(tapsBelow, 1);
    EXPECT_EQ(texts(), Texts{});

    tap("button");
    tap("button");
    EXPECT_FALSE(find("button"));
    for (int i = 0; i < 500; ++i) dispatchEvent<EventType::ON_ERROR_MSG>(std::to_string(i));
    tap("button");
    EXPECT_EQ(texts().back(), "499");
    EXPECT_LT(texts().size(), 150);
}

/// A window off the panel stack that takes every touch, as a greeting or a dialog does: the back key closes it.
class Window : public BaseLayer {
public:
    explicit Window(const OpenCloseRequest&) : BaseLayer({.touches = Touches::Everywhere}) {}

private:
    void build() override { setContentSize({100, 100}); }
};

/// Once an error has shown it, the folded console stays in the corner for the rest of the game: it may cover nothing.
TEST_F(ErrorConsole, FoldedItLeavesTheBackKeyAndTheButtonsToTheScreenBelow) {
    PanelOpener<Window> window;
    window.define({.layer = LayerManager::topLayer});
    window.open();
    dispatchEvent<EventType::ON_ERROR_MSG>("one");
    Stage::getInstance().pressKey(Key::Back);
    EXPECT_FALSE(window.isOpen());

    int taps = 0;
    LayerManager::uiLayer().addChild(ui::newGreen1Button("下面", [&taps] { ++taps; })).setPosition(480, 360);
    tap("下面");
    EXPECT_EQ(taps, 1);
}

TEST_F(ErrorConsole, TheLogServiceHearsOfEachErrorOnceAndIsNotFlooded) {
    for (int i = 0; i < 3; ++i) dispatchEvent<EventType::ON_ERROR_MSG>("again");
    EXPECT_THAT(webRequests, testing::ElementsAre(testing::HasSubstr("/skriperror.php?error=again+")));
    for (int i = 0; i < 500; ++i) dispatchEvent<EventType::ON_ERROR_MSG>(std::to_string(i));
    EXPECT_EQ(webRequests.size(), 20);
}

}  // namespace

}  // namespace errorConsoleTest
