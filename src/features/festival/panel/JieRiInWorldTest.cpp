#include "features/festival/panel/JieRiEvents.h"
#include "game/items/BagModel.h"
#include "runtime/events/Dispatcher.h"
#include "support/Links.h"
#include "support/WorldTest.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelOpener.h"

namespace jieRiInWorldTest {

namespace {

using namespace testing;

class JieRiInWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        dispatchEvent<EventType::REQUEST_FESTIVAL_TIME>();
        settle();
    }

    /// Which of the nodes so named is the festival panel's button: the main screen has others of the name.
    static int buttonNumber(std::string_view name) {
        const Node* panel = PanelRegistry::find("JieRiView")->getNode();
        const auto inPanel = [panel](const Node* node) {
            for (; node; node = node->getParent())
                if (node == panel) return true;
            return false;
        };
        for (int which = 1; Node* node = find(name, which); ++which)
            if (dynamic_cast<UIButton*>(node) && inPanel(node)) return which;
        throw std::runtime_error("no button " + std::string(name));
    }
    static UIButton& button(std::string_view name) { return dynamic_cast<UIButton&>(*find(name, buttonNumber(name))); }

    void openTab(int tab) {
        openPanel(EventType::OPEN_CLOSE_JIERI_VIEW, {.index = tab});
        advance(0.6);
        settle();
    }
};

TEST_F(JieRiInWorld, TheLoginGiftIsClaimedOnceADayAndArrivesInTheBag) {
    constexpr int64_t GIFT_ITEM = 20505001;
    const int64_t before = BagModel::getInstance().getAllGoodsBy410(GIFT_ITEM);
    openTab(1);
    ASSERT_TRUE(button("claim").isEnabled());
    // Pressed as such: the world's screen has other nodes of that name.
    button("claim").simulateClick();
    ASSERT_TRUE(advanceUntil([&] { return !button("claim").isEnabled(); }));
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(GIFT_ITEM), before + 5);
    EXPECT_EQ(button("claim").getString(), "#jieRi/yilingqu.png");
}

TEST_F(JieRiInWorld, TheDrawLandsOnItsSlotAndPaysItsDiamonds) {
    openTab(2);
    button("start").simulateClick();
    ASSERT_TRUE(advanceUntil([&] { return std::ranges::count(toasts(), "恭喜你中奖了,获得500钻石！") > 0; }, 15));
}

TEST_F(JieRiInWorld, TheMysteryShopShowsItsGoodsAndItsNextFreeChange) {
    openTab(13);
    EXPECT_TRUE(shows("成长礼包（小）"));
    EXPECT_TRUE(shows("新手装备礼包"));
    EXPECT_TRUE(shows("下次刷新倒计时："));
}

using JieRiFromChat = WorldTest;

TEST_F(JieRiFromChat, TheChatSaysTheFestivalsRunAndItsLinkOpensTheirPanel) {
    const PanelSlot& panel = *PanelRegistry::find("JieRiView");
    ASSERT_TRUE(advanceUntil([] { return shows("节日活动火热进行中"); }, 10));
    advance(2);
    EXPECT_FALSE(panel.isOpen()) << "nothing waits, so the panel does not open by itself";
    tapLink("《前往参与》");  // the main screen's box opens the chat, whose line has the link
    settle();
    tapLink("《前往参与》");
    advance(0.6);
    EXPECT_TRUE(panel.isOpen());
    EXPECT_TRUE(shows("剩余时间："));
}

}  // namespace

}  // namespace jieRiInWorldTest
