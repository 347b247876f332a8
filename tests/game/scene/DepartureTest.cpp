#include "game/scene/Departure.h"

#include "config/InstanceMaps.h"
#include "config/codes/RoleConstants.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "gallery/Screen.h"
#include "game/scene/SceneFixture.h"
#include "proto/chat.pb.h"
#include "runtime/screen/PanelManager.h"

namespace departureTest {

namespace {

constexpr int FIELD_BOSS_TAB = 6;
/// A time in the quiz's window (答题竞赛, 12:30 to 12:45).
constexpr const char* QUIZ_OPEN = "12:31";
constexpr int64_t MEADOW = 100003;

/// A tap, or a panel's opening as the main screen's icon for it would.
struct Step {
    std::string_view tap;
    int which = 1;
    std::optional<EventType> open = {};
    OpenCloseRequest request = {};
};

/// A way into another map: the panels that it is asked from and the tap that asks.
struct WayIn {
    std::string_view name;
    std::vector<Step> panels;
    Step go;
    /// Where the role then stands (0: any other map); none where the server refuses.
    std::optional<int64_t> arrival;
    /// Dead as far as the server knows, which then refuses it an instance.
    bool deadThere = false;
    /// Where the role stands when the panels are opened.
    int64_t from = MAIN_CITY_MAP_ID;
};

/// The map panel follows the role wherever it goes.
const Step MAP = {.open = EventType::OPEN_CLOSE_MAP_PANEL};
const Step ACTIVITY_HUB = {.open = EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW};
const std::vector<Step> HANDBOOK_BOSS = {MAP, ACTIVITY_HUB, {"福利大厅"}, {"icon", 4}, {"我要装备"}, {"前往"}};
const std::vector<Step> QUIZ = {MAP, ACTIVITY_HUB, {.open = EventType::OPEN_ANSWER_ENTER_VIEW}};

const WayIn WAYS_IN[] = {
    {.name = "a boss hall's 进入, reached through the handbook of the welfare hall",
     .panels = HANDBOOK_BOSS,
     .go = {"进 入"},
     .arrival = 0},
    {.name = "the quiz's 进入副本, an instance", .panels = QUIZ, .go = {"进入副本"}, .arrival = QUIZ_MAP_ID},
    {.name = "a field boss's 传送 that walks to the NPC of its map, in another map",
     .panels = {MAP, ACTIVITY_HUB, {.open = EventType::OPEN_CLOSE_BOSSFB_VIEW, .request = {.index = FIELD_BOSS_TAB}}},
     .go = {"传  送"},
     .arrival = MAIN_CITY_MAP_ID,
     .from = MEADOW},
    {.name = "the main screen's leave, out of the rune tower",
     .panels = {{"leaveBtn"}, MAP, ACTIVITY_HUB},
     .go = {"confirm"},
     .arrival = 0,
     .from = RUNE_TOWER_MAP_ID},
    {.name = "the quiz's 进入副本, refused", .panels = QUIZ, .go = {"进入副本"}, .deadThere = true},
};

/// The veteran in the main city.
class Departures : public SceneFixture {
protected:
    static void take(const Step& step) {
        if (step.open) {
            openPanel(*step.open, step.request);
        } else {
            tap(step.tap, step.which);
        }
    }

    /// Touches the button, and lets no frame pass: the local server would answer within it.
    static void ask(const Step& step) {
        Node* button = screen::findTappable(step.tap, step.which);
        ASSERT_TRUE(button) << screen::whyNotTappable(step.tap, step.which);
        screen::tap(*button);
    }

    /// Opens the bag in the frame of the request, before any answer: a panel of where the role goes.
    static std::string openTheBagOnTheWay() {
        openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
        return PanelManager::panelManagerTag(*PanelManager::views().back());
    }

    void backToTheCity() {
        PanelManager::clearView();
        world().goTo(MAIN_CITY_MAP_ID);
        ASSERT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID));
    }
};

}  // namespace

TEST_F(Departures, ThePanelsThatARequestLeavesCloseOnArrivalWhileTheMapPanelAndThoseOpenedSinceStay) {
    setClock(QUIZ_OPEN);  // the quiz lets roles in only in its window
    for (const WayIn& way : WAYS_IN) {
        SCOPED_TRACE(way.name);
        if (way.from != MAIN_CITY_MAP_ID) {
            maps().moveTo(player(), way.from);
            ASSERT_TRUE(advanceUntilOn(way.from));
        }
        devserver::Roles::of(player()).mutable_base()->set_status(way.deadThere ? ROLE_STATUS_DEAD
                                                                                : ROLE_STATUS_NORMAL);
        for (const Step& step : way.panels) {
            take(step);
            settle();
        }
        ask(way.go);
        const std::string bag = openTheBagOnTheWay();
        const Texts sent = panels();
        ASSERT_EQ(mapId(), way.from);
        ASSERT_GT(sent.size(), 2u) << "the request leaves panels besides the map and the bag";
        if (way.arrival) {
            ASSERT_TRUE(advanceUntilOff(way.from, 60));
            settle();
            EXPECT_EQ(panels(), (Texts{"MapPanel", bag})) << "from " << testing::PrintToString(sent);
            if (*way.arrival != 0) EXPECT_EQ(mapId(), *way.arrival);
        } else {
            advance(2);
            EXPECT_EQ(mapId(), way.from);
            EXPECT_EQ(panels(), sent);
            maps().moveTo(player(), MEADOW);
            ASSERT_TRUE(advanceUntilOn(MEADOW));
            EXPECT_EQ(panels(), sent) << "the refusal has ended what the request left behind";
        }
        backToTheCity();
    }
}

TEST_F(Departures, AMoveOfTheServersOwnLeavesThePanelsSaveOneIntoAnInstanceFromOutside) {
    take(MAP);
    openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
    openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW);
    settle();
    const Texts open = panels();
    ASSERT_EQ(open.size(), 3u);
    maps().moveTo(player(), MEADOW);
    ASSERT_TRUE(advanceUntilOn(MEADOW));
    EXPECT_EQ(panels(), open) << "a field keeps them";

    maps().moveTo(player(), PREROGATIVE_BOSS_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(PREROGATIVE_BOSS_MAP_ID));
    EXPECT_EQ(panels(), Texts{"MapPanel"}) << "they would cover the fight";
}

TEST_F(Departures, TheChatFollowsTheRoleIntoAnInstanceWithTheLineBeingTyped) {
    openPanel(EventType::OPEN_CLOSE_CHAT_VIEW);
    settle();
    tap("input");
    Stage::getInstance().typeText("大家好");
    maps().moveTo(player(), PREROGATIVE_BOSS_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(PREROGATIVE_BOSS_MAP_ID));
    ASSERT_EQ(panels(), Texts{"ChatView"});
    Stage::getInstance().pressKey(Key::Enter);
    const auto lines = sent<moxproto::m_chat_in_channel_tos>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].msg(), "大家好");
}

}  // namespace departureTest
