#include "engine/Stage.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/screen/LayerManager.h"
#include "support/ClientTest.h"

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

TEST_F(ErrorConsole, TheLogServiceHearsOfEachErrorOnceAndIsNotFlooded) {
    for (int i = 0; i < 3; ++i) dispatchEvent<EventType::ON_ERROR_MSG>("again");
    EXPECT_THAT(webRequests, testing::ElementsAre(testing::HasSubstr("/skriperror.php?error=again+")));
    for (int i = 0; i < 500; ++i) dispatchEvent<EventType::ON_ERROR_MSG>(std::to_string(i));
    EXPECT_EQ(webRequests.size(), 20);
}

}  // namespace
