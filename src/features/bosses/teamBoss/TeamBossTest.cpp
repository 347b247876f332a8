/*
 * Plays the team-boss tab and the dice for its drops through taps and typed words, while deliver()
 * supplies the server's messages in protobuf text form. One fixture opens the tab with the day's
 * counts in; the other offers two drops, which brings up the dice. Expectations read the shown
 * texts, the boxes and the requests sent. requests() empties its record as it answers, so a bare
 * call leaves just the next step's messages to check. An info message's type tells its news: 1 the
 * own room, 2 the room list, 3 a member changed, 4 left, 5 the day's counts, 6 joined.
 */
#include "engine/Label.h"
#include "engine/Stage.h"
#include "features/bosses/teamBoss/TeamBossDialogs.h"
#include "game/items/ItemActionEvents.h"
#include "game/role/RoleModel.h"
#include "proto/team_boss.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "support/ClientTest.h"
#include "tables/teamBoss.h"
#include "ui/controls/EditBox.h"
#include "ui/lists/TableView.h"
#include "ui/windows/PanelOpener.h"

namespace teamBossTest {

using namespace moxproto;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

// No panel is opened for these tests: the roll message itself brings up the dice. In the requests
// that follow, type 1 is a roll and type 2 a pass.
class TeamBoss : public BagFixture {
protected:
    /// Offers 1011036 (roll 1) and then 6402004 (roll 2), for `seconds`.
    void offer(int seconds = 120) {
        // The end is a moment on the server's clock, not a duration, and it is shared by both
        // items.
        deliver<m_team_boss_roll_info_toc>(
            fmt::format("end_time: {} roll_info {{ id: 1 typeid: 1011036 }} roll_info {{ id: 2 typeid: 6402004 }}",
                        gameGlobal().serverTime + seconds));
    }
    // The dice button stands for the whole drop view, so this also tells whether the view has
    // closed.
    static bool rolling() { return find("dice") != nullptr; }
};

// Messages that carry this id speak of the player; 8001, 8002 and 9001 are other roles.
constexpr int64_t ME = 7001;

/// The team-boss tab, its cards counted for the day, with the first team boss chosen.
class TeamBossRooms : public ClientTest {
protected:
    // Level 90 clears the first boss's required 80, and power 1000 is the edge that the room
    // filter is tried against.
    void SetUp() override {
        ClientTest::SetUp();
        RoleModel::getInstance().setModel([](moxproto::p_role_detail& role) {
            role.mutable_base()->set_role_id(ME);
            role.mutable_attr()->set_level(90);
            role.mutable_attr()->set_combat_power(1000);
        });
        advance(0.5);  // what other features ask for at the new level goes out
        openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 8});
        // Drops what opening the tab sent, so that a test's first check sees its own requests
        // alone.
        requests();
        // Two entries used at boss 1 leave 2 - 2 = 0 there, while the bosses without an entry show
        // their full count. Until such a message comes, the tab's two buttons do nothing.
        deliver<m_team_boss_info_toc>("type: 5 fb_times { key: 1 val: 2 }");
    }
    static std::string member(int64_t id, bool leader = false, bool ready = false) {
        return fmt::format(
            "roles {{ role_id: {} role_name: \"R{}\" level: 90 power: 800 is_leader: {} ready: {} head: 11 }}", id, id,
            leader, ready);
    }
    /// The own room, led by `leader`.
    void inRoom(int64_t leader) {
        // The room holds two members, the leader first: inRoom(9001) seats 9001 and the player,
        // inRoom(ME) the player and 8001.
        deliver<m_team_boss_info_toc>(
            fmt::format("type: 1 fb_id: 1 team_info {{ team_id: 5 fb_id: 1 leader_id: {} {} {} }}", leader,
                        member(leader, true), leader == ME ? member(8001) : member(ME)));
    }
    // The box is emptied first so that its content is the typed words alone; the tap gives it the
    // keyboard before they are typed.
    static void type(const std::string& box, const std::string& words) {
        dynamic_cast<EditBox&>(*find(box)).setString("");
        tap(box);
        Stage::getInstance().typeText(words);
        Stage::getInstance().pressKey(Key::Enter);
    }
};

TEST_F(TeamBossRooms, CardsCountTheDaysEntriesAndWaitForThem) {
    EXPECT_THAT(textOf("cards"), testing::HasSubstr("剩余次数：0"));
    EXPECT_THAT(textOf("cards"), testing::HasSubstr("剩余次数：2")) << "no entry of its own: the full count";
    // The list replaces the stored one whole, so boss 1 loses its entry and counts as unused
    // again.
    deliver<m_team_boss_info_toc>("type: 5");
    EXPECT_THAT(textOf("cards"), Not(testing::HasSubstr("剩余次数：0"))) << "an empty list resets every card";

    // Reopening starts a tab that has not heard the day's counts, unlike the one that SetUp
    // prepared.
    closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 8});
    // Besides checking that the counts are asked for, this empties the record, so the check below
    // covers the two taps alone.
    EXPECT_THAT(requests(), Contains("m_team_boss_info_tos"));
    tap("加入队伍");
    tap("创建队伍");
    EXPECT_THAT(requests(), IsEmpty()) << "nothing before the day's counts";
    EXPECT_FALSE(find("确 定"));
}

TEST_F(TeamBossRooms, TheChosenCardAloneIsLitAndItsRoomsAndItsCreationAreOffered) {
    // Gives the 1-based number of the card whose frame encloses the lit mark, or 0 when no mark is
    // found or no frame holds it.
    const auto litCard = [] {
        const Node* lit = find("selected");
        EXPECT_EQ(find("selected", 2), nullptr) << "one card lit";
        for (int card = 1; lit && find("frame", card); ++card) {
            if (find("frame", card)->getWorldBox().contains(lit->getWorldBox())) return card;
        }
        return 0;
    };
    EXPECT_EQ(litCard(), 1) << "the first card is chosen at first";
    tap("frame", 2);
    EXPECT_EQ(litCard(), 2);
    tap("创建队伍");
    EXPECT_TRUE(shows(gameconfig::teamBoss().at(2).fbName())) << "the room to create is the chosen boss's";
    tap("取 消");
    tap("加入队伍");
    // The request carries the chosen card's number, since cards and team bosses share their
    // numbering.
    EXPECT_THAT(requests(), Contains("m_team_boss_info_tos fb_id: 2"));
}

TEST_F(TeamBossRooms, ACardsDropsStandWithinItsFrame) {
    const Node* frame = find("frame");
    const Node* drops = find("drops");
    ASSERT_TRUE(frame && drops);
    EXPECT_TRUE(frame->getWorldBox().contains(drops->getWorldBox()));
}

TEST_F(TeamBossRooms, TheRoomTallerThanTheTabsPageLiesOverTheHallsTabs) {
    tap("加入队伍");
    deliver<m_team_boss_info_toc>("type: 2 fb_id: 1");
    const Texts shown = texts();
    // The comparison below rests on texts() listing in drawing order: what comes later lies on
    // top.
    const auto tab = std::ranges::find(shown, "组队BOSS");
    const auto room = std::ranges::find(shown, "只显示可加入队伍");
    ASSERT_NE(tab, shown.end());
    ASSERT_NE(room, shown.end());
    EXPECT_LT(tab, room) << "the room's title plate reaches the tab strip and is drawn after it";
}

TEST_F(TeamBossRooms, TheRoomListFiltersAndJoinsWithAPasswordWhereOneIsSet) {
    tap("加入队伍");
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_info_tos fb_id: 1"));
    deliver<m_team_boss_info_toc>("type: 2 fb_id: 1");
    EXPECT_EQ(textOf("need"), "需要等级：80级");
    const auto* none = dynamic_cast<const Label*>(find("当前没有队伍"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getStyle().color, ui::color::red) << "no room is told in red";
    // One room for each case, against the player's power of 1000: open with exactly 1000 asked,
    // locked, full with 4 of 4, and asking 1001, one too many.
    deliver<m_team_boss_info_toc>(
        "type: 2 fb_id: 1 team_info { team_id: 1 leader_name: \"开门\" curr_num: 1 need_num: 4 power: 1000 }"
        " team_info { team_id: 2 leader_name: \"上锁\" curr_num: 1 need_num: 4 password: \"x\" }"
        " team_info { team_id: 3 leader_name: \"满员\" curr_num: 4 need_num: 4 }"
        " team_info { team_id: 4 leader_name: \"强者\" curr_num: 1 need_num: 4 power: 1001 }");
    EXPECT_TRUE(shows("满员"));
    tap("只显示可加入队伍");
    EXPECT_TRUE(shows("开门")) << "a power equal to one's own is joinable";
    EXPECT_FALSE(shows("满员"));
    EXPECT_FALSE(shows("强者"));
    deliver<m_team_boss_info_toc>(
        "type: 2 fb_id: 1 team_info { team_id: 3 leader_name: \"满员\" curr_num: 4 need_num: 4 }");
    EXPECT_TRUE(shows("当前没有队伍")) << "a refreshed list keeps the filter";
    // News of a member may come while the list is shown and the player is in no room; the steps
    // below still find the list and its filter.
    deliver<m_team_boss_info_toc>("type: 3 team_info { " + member(8001, false, true) + " }");
    // The second tap takes the filter off again.
    tap("只显示可加入队伍");
    deliver<m_team_boss_info_toc>(
        "type: 2 fb_id: 1 team_info { team_id: 1 leader_name: \"开门\" curr_num: 1 need_num: 4 power: 1000 }"
        " team_info { team_id: 2 leader_name: \"上锁\" curr_num: 1 need_num: 4 password: \"x\" }");

    tap("加 入", 1);
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_join_tos team_id: 1"));
    tap("加 入", 2);
    EXPECT_THAT(requests(), IsEmpty()) << "a locked room asks first";
    const auto* hint = dynamic_cast<const Label*>(find("请在此输入密码"));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->getStyle().color, ui::color::red) << "the empty box's hint in the box's red";
    type("password", "4321");
    tap("确 定");
    // The words go out as typed, though the list gave this room another password: comparing them
    // is left to the server.
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_join_tos team_id: 2 password: \"4321\""));
}

TEST_F(TeamBossRooms, AMemberReadiesByTheServersWordAndTheLeaderRunsTheRoom) {
    tap("加入队伍");
    requests();
    inRoom(9001);
    EXPECT_TRUE(shows("R9001"));
    EXPECT_FALSE(find("踢出队伍"));
    // Two members are in the room, yet the list counts five places.
    EXPECT_EQ(dynamic_cast<TableView&>(*find("members")).getItemCount(), 5);
    tap("准 备");
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_op_tos fb_id: 1 op_type: 1 role_id: 7001"));
    EXPECT_TRUE(find("准 备")) << "the button waits for the server";
    // The button turns to cancelling on this news, not on the tap: op_type 1 asked for readiness,
    // 2 takes it back and 3 leaves.
    deliver<m_team_boss_info_toc>("type: 3 team_info { " + member(ME, false, true) + " }");
    tap("取消准备");
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_op_tos fb_id: 1 op_type: 2 role_id: 7001"));
    tap("退出队伍");
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_op_tos fb_id: 1 op_type: 3 role_id: 7001"));

    // A second message of the own room replaces the first; now the player leads, with 8001 as the
    // other member.
    inRoom(ME);
    EXPECT_TRUE(find("开始挑战"));
    deliver<m_team_boss_info_toc>("type: 3 team_info { " + member(8001, false, true) + " }");
    const Rect ready = pictureBox(*find("members"), "#teamBossSub/ready.png");
    ASSERT_FALSE(ready.empty()) << "the leader sees who is ready";
    EXPECT_FALSE(ready.intersects(find("踢出队伍")->getWorldBox())) << "beside the kick button, not under it";
    const Node& mark = *find("ready");
    // Z-orders compare only among children of one parent, so the figure is looked up beside the
    // mark.
    EXPECT_GT(mark.getZOrder(), mark.getParent()->getChildByName("figure")->getZOrder()) << "over the figure";
    tap("踢出队伍");
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_kick_tos role_id: 8001"));
    // The same arrival is told twice, and the room must still show the member after the repeat.
    deliver<m_team_boss_info_toc>("type: 6 team_info { " + member(8002) + " }");
    deliver<m_team_boss_info_toc>("type: 6 team_info { " + member(8002) + " }");
    EXPECT_TRUE(shows("R8002"));
    deliver<m_team_boss_info_toc>("type: 4 team_info { " + member(8001) + " }");
    EXPECT_FALSE(shows("R8001"));

    tap("寻求队友");
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_op_tos fb_id: 1 op_type: 7 role_id: 7001"));
    tap("寻求队友");
    EXPECT_THAT(requests(), IsEmpty()) << "locked for 15 seconds";
    // Half a second past the 15 seconds of the lock. Other features may send during such a wait,
    // so the check below looks at this feature's messages alone.
    advance(15.5);
    tap("寻求队友");
    EXPECT_THAT(requests("m_team_boss_"), ElementsAre("m_team_boss_op_tos fb_id: 1 op_type: 7 role_id: 7001"));
}

TEST_F(TeamBossRooms, ARoomIsCreatedWithTheConditionsTicked) {
    tap("创建队伍");
    EXPECT_TRUE(shows("狼王洞窟"));
    const auto* hint = dynamic_cast<const Label*>(find("请输入数字密码"));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->getStyle().color, ui::color::red) << "the password box's hint in its red";
    // Climbs from a label inside to the dialog that holds it, whose edge the words are measured
    // against.
    const Node* dialog = find("powerAfter");
    while (dialog && !dynamic_cast<const TeamBossCreateView*>(dialog)) dialog = dialog->getParent();
    ASSERT_TRUE(dialog);
    constexpr float FRAME = 20;
    EXPECT_LE(find("powerAfter")->getWorldBox().right(), dialog->getWorldBox().right() - FRAME)
        << "the power line's words stay inside the dialog's frame";
    type("power", "多少");
    EXPECT_THAT(toasts(), Contains("请输入数字！"));
    EXPECT_EQ(dynamic_cast<EditBox&>(*find("power")).getString(), "");
    tap("确 定");
    // Conditions left empty are absent from the request; starting by itself is ticked from the
    // outset.
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_create_tos fb_id: 1 auto_start: true"));

    type("power", "3000");
    type("password", "12");
    // Tapping the words ticks the password's condition. The power's is in force already, so the
    // later tap on its words takes the power out of the request.
    tap("队伍密码：");
    tap("确 定");
    EXPECT_THAT(requests(),
                ElementsAre("m_team_boss_create_tos fb_id: 1 auto_start: true password: \"12\" power: 3000"));
    tap("战力达到：");
    tap("确 定");
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_create_tos fb_id: 1 auto_start: true password: \"12\""));

    // The dialog stays open through the confirmations above; the server's message of the own room
    // is what closes it.
    inRoom(ME);
    EXPECT_FALSE(find("确 定")) << "the own room replaces the dialog";
    EXPECT_TRUE(find("开始挑战"));
}

TEST_F(TeamBossRooms, TheCheckBoxesStandInARowWithinTheFramesOfTheCreationAndTheRoomList) {
    constexpr float FRAME = 20;
    // Climbs from a named part to the nearest panel around it, and gives an empty box when there
    // is none.
    const auto panelOf = [](const char* part) {
        const Node* panel = find(part);
        while (panel && !dynamic_cast<const BasePanel*>(panel)) panel = panel->getParent();
        return panel ? panel->getWorldBox() : Rect{};
    };
    tap("创建队伍");
    const Rect dialog = panelOf("autoStart");
    for (const char* box : {"powerCheck", "autoStart", "passwordCheck"}) {
        ASSERT_TRUE(find(box)) << box;
        EXPECT_FLOAT_EQ(find(box)->getWorldBox().x, find("powerCheck")->getWorldBox().x) << box << " in the row";
        EXPECT_GE(find(box)->getWorldBox().x, dialog.x + FRAME) << box << " clear of the dialog's frame";
    }
    tap("取 消");

    tap("加入队伍");
    deliver<m_team_boss_info_toc>("type: 2 fb_id: 1");
    ASSERT_TRUE(find("available"));
    const Rect filter = find("available")->getWorldBox();
    const Rect room = panelOf("available");
    EXPECT_GE(filter.x, room.x + FRAME) << "the filter's box clear of the room's frame";
    EXPECT_FLOAT_EQ(filter.x, find("need")->getWorldBox().x) << "in line with the conditions above";
}

TEST_F(TeamBoss, EachDropIsRolledForOrPassedUntilNoneIsLeft) {
    offer();
    ASSERT_TRUE(rolling());
    // Kept for comparison, so that the test need not know the items' names.
    const std::string first = textOf("name");
    tap("dice");
    tap("dice");
    // Both taps are sent, as the client does not lock the dice after a roll.
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_roll_tos id: 1 type: 1", "m_team_boss_roll_tos id: 1 type: 1"));
    EXPECT_EQ(textOf("name"), first) << "a roll waits for the server";

    deliver<m_team_boss_roll_finish_toc>("id: 1");
    EXPECT_NE(textOf("name"), first);
    // A late answer for item 1, which is already finished: its notice still appears, but item 2
    // must stay on offer.
    deliver<m_team_boss_roll_toc>("type: 2 id: 1");
    EXPECT_THAT(toasts(), Contains("你放弃了摇骰子机会"));
    EXPECT_TRUE(rolling()) << "a pass of an item gone restarts the current one";

    tap("closeBtn");
    tap("确定");
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_roll_tos id: 2 type: 2"));
    // Passing the last item closes the dice at once, without the server's finish message.
    EXPECT_FALSE(rolling()) << "the last item is finished";
}

TEST_F(TeamBoss, TheItemsPlateAndTheBarLieInTheInnerBoxUnderACentredTitle) {
    offer();
    const Rect panel = PanelRegistry::find("TeamBossDropView")->getNode()->getWorldBox();
    // The background's dark box, within its frame and below the title's strip.
    const Rect inner{panel.x + 16, panel.y + 17, panel.width - 32, 112};
    // Heights grow upwards here: the inner box runs from 17 to 17 + 112 = 129 above the panel's
    // bottom, and the title must lie above that.
    for (const char* part : {"icon", "nameBg", "bar", "dice"})
        EXPECT_TRUE(inner.contains(find(part)->getWorldBox())) << part;
    EXPECT_TRUE(find("nameBg")->getWorldBox().contains(find("name")->getWorldBox())) << "the name fits its plate";
    EXPECT_NEAR(find("hint")->getWorldBox().center().x, panel.center().x, 1);
    EXPECT_GT(find("hint")->getWorldBox().y, inner.top());
}

// With the end at 40 seconds, the bar runs out between 31.5 and 32.5. At 42.5 the open prompt
// holds the dice past the end, and at 52.5 the stopped count still does. The next item starts
// counting again and closes the dice.
TEST_F(TeamBoss, TheBarRunsOutIntoThePromptWhichHoldsTheEnd) {
    offer(40);
    advance(31.5);
    EXPECT_FALSE(shows("是否放弃本次摇色子?"));
    advance(1);
    EXPECT_TRUE(shows("是否放弃本次摇色子?"));
    advance(10);
    EXPECT_TRUE(rolling()) << "the end waits while the prompt does";
    tap("取消");
    advance(10);
    EXPECT_TRUE(rolling()) << "the count stays stopped until the next item";
    deliver<m_team_boss_roll_finish_toc>("id: 1");
    advance(1.1);
    EXPECT_FALSE(rolling()) << "the next item finds the end passed";
}

TEST_F(TeamBoss, TheCloseButtonsPromptLeavesTheCountRunning) {
    offer(20);
    tap("closeBtn");
    ASSERT_TRUE(shows("是否放弃本次摇色子?"));
    tap("取消");
    EXPECT_THAT(requests(), IsEmpty());
    // One second past the end of 20. Here the count went on under the prompt, unlike when the
    // bar's own end opens it.
    advance(21);
    EXPECT_FALSE(rolling()) << "the end of the roll closes the dice all the same";
}

TEST_F(TeamBoss, TheBarRunningOutUnderAnOpenPromptOpensNoSecond) {
    offer();
    tap("closeBtn");
    // Past the 32.5 seconds by which the bar has run out, with the close button's prompt still
    // open.
    advance(33);
    EXPECT_EQ(std::ranges::count(texts(), std::string("是否放弃本次摇色子?")), 1);
    tap("确定");
    EXPECT_THAT(requests(), ElementsAre("m_team_boss_roll_tos id: 1 type: 2"));
    EXPECT_FALSE(shows("是否放弃本次摇色子?")) << "the next item is offered, not passed as well";
}

// The prompt asks of the item shown when it opened; the server may finish that one while it waits (its time is up, or
// everybody has chosen). The question goes with the item, and no answer passes the next one, nor the last one's leaves
// a prompt behind the dice.
TEST_F(TeamBoss, APromptGoesWithItsItemAndPassesNoOther) {
    offer();
    const std::string first = textOf("name");
    tap("closeBtn");
    ASSERT_TRUE(shows("是否放弃本次摇色子?"));
    deliver<m_team_boss_roll_finish_toc>("id: 1");
    EXPECT_FALSE(shows("是否放弃本次摇色子?"));
    EXPECT_NE(textOf("name"), first);
    // An item that the server finished must not be passed by the client as well.
    EXPECT_THAT(requests(), IsEmpty());

    tap("closeBtn");
    ASSERT_TRUE(shows("是否放弃本次摇色子?"));
    deliver<m_team_boss_roll_finish_toc>("id: 2");
    EXPECT_FALSE(rolling());
    EXPECT_FALSE(shows("是否放弃本次摇色子?")) << "no prompt outlives the dice";
}

TEST_F(TeamBoss, ANewRollReplacesTheItemsAndAnEmptyOneCloses) {
    offer();
    deliver<m_team_boss_roll_info_toc>(
        fmt::format("end_time: {} roll_info {{ id: 9 typeid: 6402004 }}", gameGlobal().serverTime + 60));
    // Finishing item 9 alone closes the dice, which shows that items 1 and 2 went with the former
    // offer.
    deliver<m_team_boss_roll_finish_toc>("id: 9");
    EXPECT_FALSE(rolling());
    EXPECT_THAT(requests(), IsEmpty());

    // An end time without items must bring up no dice.
    deliver<m_team_boss_roll_info_toc>(fmt::format("end_time: {}", gameGlobal().serverTime + 60));
    EXPECT_FALSE(rolling());
}

}  // namespace

// The clear's reward comes into the bag while the drops are rolled for: its quick-use prompt stands clear of the dice.
TEST_F(TeamBoss, TheRewardsQuickUsePromptAndTheDiceLeaveEachOtherInSight) {
    enterGame();
    offer();
    constexpr int64_t BLADE = 1011001;
    openPanel<EventType::OPEN_CLOSE_QUICK_USE_PANEL>(hold(1, BLADE));
    frame();
    const Rect dice = PanelRegistry::find("TeamBossDropView")->getNode()->getWorldBox();
    const Node* use = find("立即装备");
    ASSERT_TRUE(use && use->isShown());
    // Climbs to the child of the window layer, so that the whole prompt is compared with the dice
    // and not its button alone.
    const Node* prompt = use;
    while (prompt->getParent() != &LayerManager::windowLayer()) prompt = prompt->getParent();
    EXPECT_FALSE(dice.intersects(prompt->getWorldBox()));
    requests();
    // Both taps must reach their buttons while both windows are open.
    tap("dice");
    tap("立即装备");
    const Texts sent = requests();
    EXPECT_THAT(sent, Contains("m_team_boss_roll_tos id: 1 type: 1"));
    EXPECT_THAT(sent, Contains(testing::StartsWith("m_equip_load_tos")));
}

}  // namespace teamBossTest
