/*
 * Sends jump commands, each a code with optional arguments or a link's text, and checks what comes
 * of them. Listeners stand in for the panels' controllers and turn each request to open a panel
 * into a line of text, which a test takes and compares right after the dispatch. Other tests ask
 * ahead of time which panel a command or an on-screen button would open, and the last ones look at
 * the toasts, server requests and open panels that a jump leaves behind.
 */
#include <fmt/format.h>

#include "config/WorldConstants.h"
#include "game/jump/ConfigEvents.h"
#include "game/jump/JumpHooks.h"
#include "game/jump/PanelJumps.h"
#include "game/role/RoleEvents.h"
#include "game/scene/SceneEvents.h"
#include "runtime/screen/LayerManager.h"
#include "support/WorldTest.h"
#include "tables/npcBaseVo.h"
#include "ui/windows/BasePanel.h"
#include "ui/windows/PanelsAhead.h"

namespace jumpRouterTest {

using namespace ConfigEventConstants;

namespace {

void jump(const ConfigEventArgs& command) {
    dispatchEvent<EventType::DO_CONFIG_EVENT>(command);
}

class JumpRouter : public BeginnerTest {
protected:
    /// Listens to the panels in place of their controllers.
    void hear(std::initializer_list<EventType> events) {
        for (const EventType event : events) {
            // The event is captured by value, since the loop variable is gone by the time a
            // request arrives. Fields that are unset add nothing to the line, so a request for
            // index 0 and one without an index read differently.
            listenPanel(this, event, [this, event](const OpenCloseRequest& request) {
                std::string line(EventName(event));
                if (request.index) line += fmt::format(" index {}", *request.index);
                if (request.id) line += fmt::format(" id {}", *request.id);
                if (request.data) line += fmt::format(" data {}", *request.data);
                opened_ += line;
            });
        }
    }

    // Takes the record and empties it in one step, so each call sees only its own command. No
    // frame passes in between: the panel's event has to be raised within the dispatch itself.
    std::string openedBy(const ConfigEventArgs& command) {
        jump(command);
        return std::exchange(opened_, {});
    }

    std::string openedByLink(const std::string& href) {
        dispatchEvent<EventType::DO_HREF>({href});
        return std::exchange(opened_, {});
    }

private:
    std::string opened_;
};

TEST_F(JumpRouter, ArgumentsBecomeThePanelsRequest) {
    using enum EventType;
    hear({OPEN_CLOSE_TALENT_VIEW, OPEN_CLOSE_SKILL_VIEW, OPEN_CLOSE_FORGE_VIEW, OPEN_CLOSE_BOSSFB_VIEW,
          OPEN_CLOSE_ZHIGOU_VIEW, OPEN_CLOSE_ROLE_VIEW, OPEN_JIE_RI});
    struct Case {
        ConfigEventArgs command;
        std::string expected;
    };
    // A missing argument is not the same as 0. TALENT alone asks for index 1 but with 0 for index
    // 0; SKILL alone names no index, while its 0 becomes index 1. FORGE counts its pages from one
    // as well, so 1 becomes index 2, and its missing second argument is passed on as data 0. An
    // empty expectation means that no listened panel was asked for.
    const Case cases[] = {
        {{ROLE}, "OPEN_CLOSE_ROLE_VIEW"},
        {{TALENT}, "OPEN_CLOSE_TALENT_VIEW index 1"},
        {{TALENT, 0}, "OPEN_CLOSE_TALENT_VIEW index 0"},
        {{SKILL}, "OPEN_CLOSE_SKILL_VIEW"},
        {{SKILL, 0}, "OPEN_CLOSE_SKILL_VIEW index 1"},
        {{FORGE, 1}, "OPEN_CLOSE_FORGE_VIEW index 2 data 0"},
        {{OPEN_BOSS_FB_PANEL, 2}, "OPEN_CLOSE_BOSSFB_VIEW index 2 id 0"},
        {{OPEN_BOSS_FB_PANEL, {}, 5}, "OPEN_CLOSE_BOSSFB_VIEW"},
        {{JIE_RI_LIBAO, 3}, "OPEN_JIE_RI data 3"},
        {{ZHIGOU, 2}, "OPEN_CLOSE_ZHIGOU_VIEW id 2"},
        {{ZHIGOU, 0}, ""},
        {{OPEN_ROLE_PANEL, 9}, "OPEN_CLOSE_ROLE_VIEW index 1"},
        {{MISSION}, ""},
        {{}, ""},
    };
    // The last row has no code at all, so a failure there is reported as -1.
    for (const auto& [command, expected] : cases) EXPECT_EQ(openedBy(command), expected) << command.code.value_or(-1);

    // MOUNT stands outside the table because a second thing is checked: nothing opens, and the
    // player is told so by a toast.
    EXPECT_EQ(openedBy({MOUNT}), "");
    EXPECT_THAT(toasts(), testing::Contains("系统尚未开放"));
}

TEST_F(JumpRouter, ThePanelThatACodeOpensIsKnownBeforeItRuns) {
    using enum EventType;
    struct Case {
        ConfigEventArgs command;
        std::optional<EventType> panel;
    };
    const Case cases[] = {
        {{ROLE}, OPEN_CLOSE_ROLE_VIEW},
        {{FORGE, 1}, OPEN_CLOSE_FORGE_VIEW},
        {{JIE_RI_LIBAO, 3}, OPEN_JIE_RI},
        {{MISSION}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& [command, panel] : cases) {
        const auto opening = openingOfJump(command);
        // Only the event is compared here. A command without a panel gives no opening, which must
        // not be dereferenced.
        EXPECT_EQ(opening ? std::optional(opening->event) : std::nullopt, panel) << command.code.value_or(-1);
    }
    // The page too: what the tap opens is what the room ahead is told.
    EXPECT_EQ(openingOfJump({FORGE, 1, 3})->request.index, 2);
    EXPECT_EQ(openingOfJump({FORGE, 1, 3})->request.data, 3);
}

TEST_F(JumpRouter, AJumpButtonOnScreenOffersThePanelThatItOpens) {
    using enum EventType;
    struct Case {
        std::function<void(Node&)> offer;
        std::optional<EventType> panel;
    };
    const Case cases[] = {
        {[](Node& button) {
             offersJump(button, {FORGE, 1});
         },
         OPEN_CLOSE_FORGE_VIEW},
        {[](Node& button) { offersLink(button, "event:open|247|1|70000104"); }, OPEN_CLOSE_BOSSFB_VIEW},
        {[](Node& button) { offersLink(button, "open|0"); }, OPEN_CLOSE_ROLE_VIEW},
        // A code that does more than open a panel, and links that run no code, offer none.
        {[](Node& button) {
             offersJump(button, {GO_TO_NPC, 1});
         },
         std::nullopt},
        {[](Node& button) { offersLink(button, "npc|0"); }, std::nullopt},
        {[](Node& button) { offersLink(button, "open|x"); }, std::nullopt},
    };
    for (const auto& [offer, panel] : cases) {
        Node& button = LayerManager::uiLayer().addChild(Node::create());
        offer(button);
        // A row that expects no panel still needs one to ask about, and OPEN_CLOSE_ROLE_VIEW
        // serves, being the panel that the row before those offers.
        const EventType offered = panel.value_or(OPEN_CLOSE_ROLE_VIEW);
        EXPECT_EQ(PanelsAhead::offers(offered), panel.has_value()) << EventName(offered);
        // Each button has to go before the next row. The role panel's button, if left on the
        // layer, would still offer that panel when the following rows expect that it is not
        // offered.
        button.removeFromParent();
        EXPECT_FALSE(PanelsAhead::offers(offered)) << "once gone";
    }
    // The tab that the jump opens is offered, so that the room ahead decodes that page's pictures.
    Node& button = LayerManager::uiLayer().addChild(Node::create());
    // The 2 after the code is the page. Asking with an index narrows the question to that page, so
    // page 1 of the same panel is not offered.
    offersLink(button, "event:open|247|2|70000104");
    EXPECT_TRUE(PanelsAhead::offers(OPEN_CLOSE_BOSSFB_VIEW, 2));
    EXPECT_FALSE(PanelsAhead::offers(OPEN_CLOSE_BOSSFB_VIEW, 1));
    button.removeFromParent();
}

TEST_F(JumpRouter, LinksAreFollowedByTheirKind) {
    hear({EventType::OPEN_CLOSE_BOSSFB_VIEW, EventType::OPEN_CLOSE_ROLE_VIEW, EventType::OPEN_CLOSE_FORGE_VIEW});
    EXPECT_EQ(openedByLink("event:open|247|1|70000104"), "OPEN_CLOSE_BOSSFB_VIEW index 1 id 70000104");
    // Code 4 leads to the forge. The x is no number, so the first argument counts as missing and
    // no index is asked for, while the 2 behind it keeps its place as the second argument and
    // arrives as data. The "event:" in front of a link may be left out.
    EXPECT_EQ(openedByLink("open|4|x|2"), "OPEN_CLOSE_FORGE_VIEW data 2");
    // Code 0 is a panel, so a missing code must not read as 0.
    for (const char* dead : {"", "open", "open|", "open|x", "npc|x", "event:link|247"}) {
        EXPECT_EQ(openedByLink(dead), "") << dead;
    }
    // This event takes the whole anchor text and not just its href. The empty command that follows
    // opens nothing itself and serves only to fetch the record.
    dispatchEvent<EventType::DO_LINK>("<a href='event:open|0'>角色</a>");
    EXPECT_EQ(openedBy({}), "OPEN_CLOSE_ROLE_VIEW");

    int setOut = 0;
    const auto npc = *gameconfig::npcBaseVo().begin();
    // The callback runs for a link that sends the role to an NPC and not for one that opens a
    // panel, so two links bring the count to 1. The NPC is the table's first row, so its id is
    // known to exist.
    dispatchEvent<EventType::DO_HREF>({fmt::format("npc|{}", npc.id()), [&] { ++setOut; }});
    dispatchEvent<EventType::DO_HREF>({"open|0", [&] { ++setOut; }});
    EXPECT_EQ(setOut, 1);
}

TEST_F(JumpRouter, TheRechargeCodesOpenTheOfferThatIsDue) {
    hear({EventType::OPEN_CLOSE_FIRST_RECHARGE_VIEW, EventType::OPEN_CLOSE_ER_RECHARGE_VIEW});
    JumpHooks::RechargeOffers offers{true, true};
    // The hook reads the flags by reference, so each change below holds for the next jump. The
    // first offer goes before the second: while it is open ER_CHONG opens nothing, once it is
    // closed FIRST_CHARGE leads to the second, and with both closed to nothing.
    JumpHooks::getInstance().rechargeOffers = [&] { return offers; };
    EXPECT_EQ(openedBy({FIRST_CHARGE}), "OPEN_CLOSE_FIRST_RECHARGE_VIEW");
    EXPECT_EQ(openedBy({ER_CHONG}), "");
    offers.firstOpen = false;
    EXPECT_EQ(openedBy({FIRST_CHARGE}), "OPEN_CLOSE_ER_RECHARGE_VIEW");
    offers.secondOpen = false;
    EXPECT_EQ(openedBy({FIRST_CHARGE}), "");
}

TEST_F(JumpRouter, OnlyThePlayersOwnTapIsToldThatAPanelIsMissing) {
    for (const Code code : {WEIXIN, PLATFORM_SPECIAL}) {
        // Time for the toast of the previous code to go, or the check for no toasts would find it.
        advance(5);
        jump({code});
        EXPECT_THAT(toasts(), testing::IsEmpty());
        // The same jump, now run from within a button's tap, brings exactly one toast.
        auto& button = ui::addCentered(LayerManager::topLayer(), ui::newBlueButton("前往", [code] { jump({code}); }));
        tap(button);
        EXPECT_EQ(toasts(), Texts{"该功能暂未开放"});
    }
}

TEST_F(JumpRouter, TravelCodesAskForTheMapAndIgnoreUnknownIds) {
    // The features' own requests on entering the world go first.
    advance(1);
    // The result is dropped on purpose: reading the requests clears them, so that the checks below
    // see only what the jumps send.
    requests();
    for (const Code code : {GO_TO_NPC, GO_TO_NPC_TIPS, GO_TO_POINT, TRANSFER_TO_POINT}) jump({code, 1});
    settle();
    EXPECT_THAT(requests(), testing::IsEmpty());
    EXPECT_FALSE(find("alert"));

    // A map that exists brings exactly one request, which names it. This also shows that the
    // silence above came from the ids and not from a deaf record.
    jump({TRANSFERTO_MAPLIVEPOINT, MAIN_CITY_MAP_ID});
    EXPECT_THAT(requests(), testing::ElementsAre(testing::HasSubstr(std::to_string(MAIN_CITY_MAP_ID))));
}

TEST_F(JumpRouter, AutoFightClearsTheScreen) {
    bool switchedOn = false;
    // The flag gathers with |= so that a later event that carries false cannot undo a true already
    // heard.
    listen<EventType::TO_AUTO_FIGHT>(this, [&](const AutoFightSwitch& to) { switchedOn |= to.value; });
    // Some panel must be open beforehand, or the empty stack below would prove nothing.
    PanelManager::pushView(std::make_unique<BasePanel>());
    jump({GUA_JI});
    EXPECT_THAT(panels(), testing::IsEmpty());
    EXPECT_TRUE(switchedOn);
}

}  // namespace

}  // namespace jumpRouterTest
