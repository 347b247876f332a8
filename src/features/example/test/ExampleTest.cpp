/*
 * Drives the template's panel through its events and its button, and judges by the open panels,
 * the requests sent and the toasts shown.
 */
#include "features/example/test/TestController.h"
#include "support/WorldTest.h"

namespace exampleTest {

namespace {

using testing::Contains;
using testing::Not;

class Example : public WorldTest {
    void SetUp() override {
        enterWorld();
        // The game does not start this controller, so the fixture must register its handlers and
        // its panel before a test opens it.
        TestController::getInstance().init();
    }
};

TEST_F(Example, ThePanelOpensOnceAndAfreshAfterClosing) {
    closePanel(EventType::OPEN_CLOSE_TEST_VIEW);
    for (int round = 0; round < 2; ++round) {
        openPanel(EventType::OPEN_CLOSE_TEST_VIEW);
        // Opening an open panel must not add a second.
        openPanel(EventType::OPEN_CLOSE_TEST_VIEW);
        EXPECT_THAT(panels(), Contains("TestView").Times(1));
        closePanel(EventType::OPEN_CLOSE_TEST_VIEW);
        EXPECT_THAT(panels(), Not(Contains("TestView")));
    }
}

TEST_F(Example, TheGiftIsFetchedOnce) {
    openPanel(EventType::OPEN_CLOSE_TEST_VIEW);
    settle();
    tap("fetch");
    EXPECT_THAT(requests(), Contains("m_example_fetch_tos"));
    EXPECT_THAT(toasts(), Contains("领取成功"));
    EXPECT_FALSE(find("fetch")->isTouchEnabled());
}

}  // namespace

}  // namespace exampleTest
