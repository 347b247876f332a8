/*
 * Tests the corner prompts, the potion offer and the summons box from the player's side: events,
 * server messages and taps go in, and shown texts and sent requests are checked. The fixture
 * enters the game before each test, and offer() sends the same panel event that the controller
 * listens to. Tests that run through several rounds clear the prompts in between, since a leftover
 * one would satisfy the next round's checks. Several call requests() and drop the result, so that
 * a later check sees only what followed.
 */
#include "config/InstanceMaps.h"
#include "engine/Stage.h"
#include "features/inventory/reactions/BagReactions.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/recharge/crossWheel/CrossWheelController.h"
#include "features/welfare/quickUse/QuickUseController.h"
#include "features/welfare/quickUse/QuickUseViews.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/ItemHooks.h"
#include "game/role/RoleModel.h"
#include "game/settings/SettingModel.h"
#include "proto/chat.pb.h"
#include "proto/item.pb.h"
#include "proto/relive.pb.h"
#include "proto/role.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "ui/Toolkit.h"
#include "ui/windows/PanelOpener.h"

namespace quickUseTest {

namespace {

using namespace moxproto;

constexpr int64_t BLADE = 1011001, OTHER_BLADE = 1011002, POTION_MATERIAL = 22010004, SKILL_BOOK = 2110101;

class QuickUse : public BagFixture {
protected:
    // Entering the game may send requests of its own. Reading them here keeps them out of the
    // tests' checks.
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        requests();
    }
    void offer(const GoodsPtr& goods) { openPanel<EventType::OPEN_CLOSE_QUICK_USE_PANEL>(goods); }
};

TEST_F(QuickUse, ANewPieceIsOfferedOnceAndUsedByItselfAtTheEndOfItsCount) {
    const GoodsPtr blade = hold(1, BLADE);
    const GoodsPtr other = hold(2, OTHER_BLADE);
    offer(blade);
    offer(other);
    EXPECT_EQ(std::ranges::count(texts(), "立即装备"), 2) << "two items, two prompts";
    // The goods id is the same and nobody is typing a count, so the controller closes the first
    // prompt and shows another: the number stays 2 and does not become 3.
    offer(blade);
    EXPECT_EQ(std::ranges::count(texts(), "立即装备"), 2) << "a second request replaces the prompt of its item";
    EXPECT_TRUE(shows("战斗力："));
    EXPECT_TRUE(shows("(5)"));
    // The label changes once a second: after 2.2 seconds two whole seconds are gone, and (5) has
    // become (3).
    advance(2.2);
    EXPECT_TRUE(shows("(3)"));
    requests();
    // Together with the 2.2 seconds before, 5.7 seconds have passed, more than the count of 5, so
    // the item is put on without a tap.
    advance(3.5);
    EXPECT_THAT(requests(), testing::Contains(testing::StartsWith("m_equip_load_tos")));
}

TEST_F(QuickUse, APromptThatComesWhileTheChatIsOpenLeavesItsSendButtonFree) {
    // One prompt comes before the chat opens and one while the player types, so the send button
    // must be free of both an old and a new prompt.
    offer(hold(1, BLADE));
    openPanel(EventType::OPEN_CLOSE_CHAT_VIEW);
    frame();
    tap("input");
    Stage::getInstance().typeText("大家好");
    // This call runs keepChatInFront(), which lowers both prompts beneath the chat. If either
    // stayed in front, the tap on the send button could land on it and no message would be sent.
    offer(hold(2, OTHER_BLADE));
    tap("发 送");
    EXPECT_EQ(sent<m_chat_in_channel_tos>().at(0).msg(), "大家好");

    // The prompts were only lowered, not closed, so one can be tapped as soon as the chat is gone.
    closePanel(EventType::OPEN_CLOSE_CHAT_VIEW);
    advance(0.5);
    requests();
    tap("立即装备");
    EXPECT_THAT(requests(), testing::Contains(testing::StartsWith("m_equip_load_tos")));
}

TEST_F(QuickUse, PromptsWaitUnseenBehindTheUnfoldedFunctionMenu) {
    const GoodsPtr blade = hold(1, BLADE);
    offer(blade);
    ASSERT_TRUE(shows("立即装备"));
    tap("menuArrow");
    advance(0.3);
    EXPECT_FALSE(shows("立即装备")) << "the menu stands where the prompt was";
    // This prompt is created while the menu is open, so it is hidden by showInCorner()'s onRoom
    // and not by the menu's event, which came earlier.
    offer(hold(2, OTHER_BLADE));
    EXPECT_FALSE(shows("立即装备")) << "a prompt that comes meanwhile waits as well";
    tap("menuArrow");
    advance(0.3);
    EXPECT_EQ(std::ranges::count(texts(), "立即装备"), 2) << "both are back once the menu folds";
    tap("立即装备");
    EXPECT_THAT(requests(), testing::Contains(testing::StartsWith("m_equip_load_tos")));
}

// At 960 x 540 the relive dialog fills the middle down to the prompts' corner: a prompt, whether it came before the
// death or after, keeps clear of the dialog or waits, and the dialog's choices stay within reach until it is answered.
TEST_F(QuickUse, APromptGivesWayToTheReliveDialogThatMustBeAnswered) {
    Stage::getInstance().setPixelSize(960, 540);
    mapChangedTo(CROSS_MELEE_MAP_ID);
    frame();
    // Each round takes one order of arrival, because a prompt that already stands and one that
    // comes later reach their place by different steps.
    for (const bool promptFirst : {true, false}) {
        const GoodsPtr blade = hold(1, promptFirst ? BLADE : OTHER_BLADE);
        if (promptFirst) offer(blade);
        deliver<m_role2_dead_toc>("killer: '敌人' relive_type: 1");
        if (!promptFirst) offer(blade);
        advance(0.3);
        const Node* dialog = PanelRegistry::find("BossRebornView")->getNode();
        ASSERT_TRUE(dialog) << promptFirst;
        const Node* prompt = find("立即装备");
        ASSERT_TRUE(prompt) << promptFirst;
        // A prompt that found no room is hidden, and its box then means nothing, so the overlap is
        // checked only for a shown one.
        if (prompt->isShown()) EXPECT_FALSE(dialog->getWorldBox().intersects(prompt->getWorldBox())) << promptFirst;
        // Without a role on the map to stand up, the choice closes the dialog: the tap reached it.
        tap("安全复活");
        advance(0.3);
        ASSERT_FALSE(PanelRegistry::find("BossRebornView")->isOpen()) << promptFirst;
        EXPECT_TRUE(find("立即装备")->isShown()) << "the prompt is back once the dialog is answered";
        // Tidying the bag closes the prompts, so the second round begins with an empty corner.
        dispatchEvent<EventType::BAG_TIDY_SUCC>();
    }
}

/// The target list opens beside the skill bar, at the height of the prompts' corner: a prompt, whether it came before
/// the list or after, stands clear of it or waits, and both stay within reach, on a wide screen and a narrow one.
TEST_F(QuickUse, APromptAndTheTargetListKeepClearOfEachOther) {
    // Climbs from the button to the QuickUsePanel around it, so that the box compared below is the
    // whole prompt's and not just the button's. It gives null when no such parent exists.
    const auto promptOf = [](Node* button) {
        while (button && !dynamic_cast<QuickUsePanel*>(button)) button = button->getParent();
        return button;
    };
    // Two screen sizes with two orders of arrival make four rounds, and SCOPED_TRACE names the
    // round in a failure.
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, width == 1280 ? 720 : 540);
        for (const bool promptFirst : {true, false}) {
            SCOPED_TRACE(::testing::Message() << width << (promptFirst ? ", the prompt first" : ", the list first"));
            const GoodsPtr blade = hold(1, promptFirst ? BLADE : OTHER_BLADE);
            if (promptFirst) offer(blade);
            openPanel(EventType::OPEN_CLOSE_SELECT_TARGET_VIEW);
            if (!promptFirst) offer(blade);
            advance(0.3);
            const Node* list = PanelRegistry::find("SelectTargetLayer")->getNode();
            ASSERT_TRUE(list);
            const Node* prompt = promptOf(find("立即装备"));
            ASSERT_TRUE(prompt);
            EXPECT_TRUE(prompt->isShown()) << "the corner has room beside the list";
            EXPECT_FALSE(list->getWorldBox().intersects(prompt->getWorldBox()));
            // A prompt lying over the list could swallow this tap. The text that follows proves
            // that the list received it.
            tap("怪物");
            EXPECT_TRUE(shows("附近无目标"));
            closePanel(EventType::OPEN_CLOSE_SELECT_TARGET_VIEW);
            dispatchEvent<EventType::BAG_TIDY_SUCC>();
            advance(0.3);
        }
    }
}

TEST_F(QuickUse, NothingIsOfferedWhileADrawTurnsOrAPieceIsInfused) {
    // An empty view stands in for the infusion panel. isHeldBack() looks only for an open panel on
    // this event, so its content does not matter.
    struct InfusionView : BaseLayer {};
    PanelOpener<InfusionView> infusion;
    infusion.opensOn(EventType::OPEN_CLOSE_ZHULIN_VIEW);
    const GoodsPtr blade = hold(1, BLADE);
    QuickUseController::getInstance().clearQuickUsePanel();  // the bag offered it as it arrived
    // The level, the 75 materials and the setting together make a potion offer possible. Without
    // them the compose panel would stay away in any case, and its absence below would prove
    // nothing.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_level(198); });
    hold(3, POTION_MATERIAL, 75);
    SettingModel::getInstance().setConfigExtInfo({{.key = "auto_compose_leveldrug", .val3 = true}});
    const struct {
        const char* what;
        std::function<void(bool)> hold;
    } cases[] = {
        {"the cross-server wheel turns", [](bool on) { CrossWheelController::getInstance().isrunning = on; }},
        {"the fortune dish spins",
         [](bool on) { ItemHooks::getInstance().isFortuneDishSpinning = [on] { return on; }; }},
        {"the infusion panel is open", [&](bool on) { on ? infusion.open() : infusion.close(); }},
    };
    for (const auto& each : cases) {
        each.hold(true);
        offer(blade);
        openPanel<EventType::OPEN_CLOSE_LEVELDRUG_AUTO_COMPOSE_PANEL>(GoodsModel::create(POTION_MATERIAL));
        EXPECT_FALSE(shows("立即装备")) << each.what;
        EXPECT_FALSE(shows("合 成")) << each.what;
        // The same offer must succeed once the hold ends, which shows that the hold alone had
        // stopped it. The tap on close then leaves the corner free for the next case.
        each.hold(false);
        offer(blade);
        EXPECT_TRUE(shows("立即装备")) << "once " << each.what << " no longer";
        tap("close");
    }
}

TEST_F(QuickUse, TheCKeyPutsAPromptAwayWithoutBringingUpTheNextOne) {
    const GoodsPtr blade = hold(1, BLADE);
    const GoodsPtr other = hold(2, OTHER_BLADE);
    offer(blade);
    // The second item is queued by hand, so closeStep() would have something to bring up. The key
    // goes to justClose(), which leaves the queue at one entry.
    BagReactions::getInstance().addnewNeedShowGoods(other);
    dispatchEvent<EventType::WINDOWS_PRESS_KEY_C>();
    frame();
    EXPECT_FALSE(shows("立即装备"));
    EXPECT_EQ(BagReactions::getInstance().getnewNeedShowGoods().size(), 1U) << "the waiting request stays queued";
}

TEST_F(QuickUse, ASkillBookAsksTheSkillButtonsDotAgain) {
    Texts refreshed;
    FuncNotices::getInstance().refreshed.connect(*this,
                                                 [&](const std::string& key, bool) { refreshed.push_back(key); });
    // The blade comes first to show that an ordinary item does not refresh the dot, so the later
    // refresh is due to the skill book.
    offer(hold(1, BLADE));
    EXPECT_THAT(refreshed, testing::Not(testing::Contains("skill")));
    offer(hold(2, SKILL_BOOK));
    EXPECT_THAT(refreshed, testing::Contains("skill"));
}

TEST_F(QuickUse, ASummonsAsksWhileTheCallLasts) {
    deliver<m_role2_call_toc>(
        fmt::format(R"(type: 1 timeout: {} map_id: 100003 tx: 10 ty: 12 src_role_name: "<b>阿青</b>")",
                    gameGlobal().serverTime + 60));
    // The call ends 60 seconds after the server time, and after 1.1 seconds the label has moved on
    // to 59 whole seconds.
    advance(1.1);
    EXPECT_TRUE(shows("00:59内有效"));
    EXPECT_TRUE(shows("<b>阿青</b>")) << "the caller's name is plain text";
    EXPECT_TRUE(shows("队伍"));
    tap("否");
    EXPECT_FALSE(shows("内有效"));
}

TEST_F(QuickUse, LevelPotionsAreComposedAsFarAsTheRoleCanUseThem) {
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_level(198); });
    SettingModel::getInstance().setConfigExtInfo({{.key = "auto_compose_leveldrug", .val3 = true}});
    hold(1, POTION_MATERIAL, 75);
    const auto offer = LvDrugAutoComposePanel::offer();
    ASSERT_TRUE(offer);
    // The count is the smaller of two limits: 2 levels at level 198, which means the potion works
    // up to 199, and the five potions that 75 materials would make.
    EXPECT_EQ(offer->count, 2) << "two levels left of the band, though five could be made";
    openPanel<EventType::OPEN_CLOSE_LEVELDRUG_AUTO_COMPOSE_PANEL>(GoodsModel::create(POTION_MATERIAL));
    requests();
    tap("compose");
    // The whole list is compared, so the tap must send this one request and nothing else.
    EXPECT_EQ(requests(), Texts{"m_item_compose_tos compose_id: 30500001 number: 2"});
}

}  // namespace

}  // namespace quickUseTest
