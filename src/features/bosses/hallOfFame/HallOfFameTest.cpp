/*
 * Drives the trial's panels the way the server and a player would: pushes go in as message text,
 * buttons are tapped by name, and the requests, toasts and labels that come out are compared. The
 * fixture is shared by all the cases. Reading the requests through trial() also empties them, so
 * each expectation covers just what was sent since the previous read, and a case that ignores some
 * requests still has to read them away. Time moves only by advance and skip, which lets the
 * 30-second counts of the result panels be checked around their last moment.
 */
#include <cmath>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "features/bosses/hallOfFame/HallOfFameEvents.h"
#include "features/bosses/hallOfFame/HallOfFameModel.h"
#include "features/instances/InstanceHooks.h"
#include "game/role/RoleModel.h"
#include "proto/halloffame_fb.pb.h"
#include "runtime/WorldEntry.h"
#include "runtime/events/Dispatcher.h"
#include "support/RoleStates.h"
#include "support/SettledClientTest.h"
#include "tables/hallOfFameTestVO.h"
#include "tables/shendian.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BasePanel.h"
#include "ui/windows/PanelOpener.h"

namespace hallOfFameTest {

using namespace moxproto;
using testing::Contains;
using testing::Not;

namespace {

// Mission ids are not places: 1 stands at place 1, 101 at place 2 and 511 at the end of the
// ladder. Code that counts cells works with places, while messages carry ids.
constexpr int64_t FIRST = 1, SECOND = 101, LAST = 511;
/// The stage at the 29th place of the ladder.
constexpr int64_t PLACE_29 = 509;

class HallOfFame : public SettledClientTest {
protected:
    void SetUp() override {
        SettledClientTest::SetUp();
        // A level of 150 keeps the level limits out of the way; a case about levels lowers it
        // itself.
        setLevel(150);
    }
    // Opens the stage list and answers its first request; `more` is appended as further message
    // fields. The requests of the opening are read away first, so what trial() returns later stems
    // from the reply or from taps. The half second outlasts the list's delayed second drawing at
    // 0.3 s, so a request sent by that drawing would be noticed too.
    void openStages(int64_t missionId, const std::string& more = "") {
        openPanel(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW);
        trial();
        deliver<m_halloffame_fb_info_toc>(fmt::format("mission_id: {} {}", missionId, more));
        advance(0.5);
    }
    // Takes the requests of the trial and of the blood line, the two families the stage list
    // sends. A second call without new requests returns nothing.
    Texts trial() { return requestsOf({"m_halloffame_fb", "m_blood2"}); }
    // Needs a delivered stage description: the list does not exist before the first one.
    static int cells() { return dynamic_cast<TableView*>(find("list"))->getItemCount(); }
    /// How far the record holder, a label or a link, stands off the line of its caption.
    static float holderOffTheLine() {
        // Middles are compared rather than edges, as the label and the link need not be equally
        // high.
        const auto middle = [](const char* name) {
            const Rect box = find(name)->getWorldBox();
            return box.y + box.height / 2;
        };
        return std::abs(middle("holder") - middle("recordCaption"));
    }
};

TEST_F(HallOfFame, TheChallengesLeftAreANoticeFromLevelEighty) {
    EXPECT_THAT(WorldEntry::names(), Contains("m_halloffame_fb_info_tos"));
    int notices = 0;
    // The watch begins before the push, so a count of 1 means that one push raises exactly one
    // notice.
    ui::watch(this, HallOfFameModel::getInstance().rewardNotice, [&notices] { ++notices; });
    deliver<m_halloffame_fb_info_toc>("mission_id: 1 remain_times: 2");
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(HallOfFameModel::getInstance().isNotice(), 2);
    // The remaining count is still 2; the level alone silences the notice.
    setLevel(79);
    EXPECT_EQ(HallOfFameModel::getInstance().isNotice(), 0);
}

TEST_F(HallOfFame, TheLadderShowsTheStageAfterTheCurrentOneButNeverPastTheLast) {
    const struct {
        int64_t current;
        // By place p the cells are (p + 2) / 2, or (p + 1) / 2 at the last two places: 1 gives 3 /
        // 2 = 1, 29 gives 31 / 2 = 15, 30 gives 31 / 2 = 15 and 31 gives 32 / 2 = 16.
        int cells;
    } cases[] = {{FIRST, 1}, {PLACE_29, 15}, {510, 15}, {LAST, 16}};
    for (const auto& c : cases) {
        openStages(c.current);
        EXPECT_EQ(cells(), c.cells) << c.current;
        EXPECT_THAT(trial(), Not(Contains("m_halloffame_fb_info_tos"))) << "the redraw asks nothing";
        closePanel(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW);
    }
}

TEST_F(HallOfFame, TheStageListDescribesTheStageAndItsRecordHolder) {
    openPanel(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW);
    // Both requests leave in this order while the panel is built, and the holder's line still
    // shows its initial text.
    EXPECT_EQ(trial(), (Texts{"m_halloffame_fb_info_tos", "m_blood2_info_tos"}));
    EXPECT_TRUE(shows("天下第一"));
    // Without a fame_role_id the stage counts as never cleared, and without a status it is not
    // marked as passed.
    deliver<m_halloffame_fb_info_toc>("mission_id: 101 has_challenge: false");
    EXPECT_EQ(textOf("bossName"), "黑战士·战士");
    EXPECT_EQ(textOf("stageLevel"), "挑战等级限制:80级");
    EXPECT_EQ(textOf("attack"), "推荐攻击:4700");
    EXPECT_TRUE(shows("暂无通关玩家"));
    EXPECT_LT(holderOffTheLine(), 2);
    EXPECT_EQ(textOf("fastest"), "最快通关时间:暂无");
    EXPECT_FALSE(find("passed"));
    tap("challenge");
    EXPECT_EQ(trial(), Texts{}) << "a stage that cannot be challenged now";

    // The same stage is described again in the open panel: the holder turns from a label into a
    // link, status 2 brings the mark, and the button now sends.
    deliver<m_halloffame_fb_info_toc>(
        "mission_id: 101 status: 2 has_challenge: true fame_role_id: 7 fame_role_name: '<b>剑</b>' fame_use_time: 95");
    EXPECT_TRUE(shows("<b>剑</b>")) << "another player's name as typed";
    EXPECT_LT(holderOffTheLine(), 2);
    EXPECT_EQ(textOf("fastest"), "最快通关时间:95秒");
    EXPECT_TRUE(find("passed"));
    tap("challenge");
    EXPECT_EQ(trial(), Texts{"m_halloffame_fb_enter_tos mission_id: 101"});
}

TEST_F(HallOfFame, PickingAStageAsksForItOnce) {
    openStages(SECOND, "has_challenge: true");
    // Stage 101 is place 2, which the list selects when it is made.
    tap("slot2");
    EXPECT_EQ(trial(), Texts{}) << "the current stage is shown already";
    tap("slot1");  // the first place, below the current stage
    EXPECT_EQ(trial(), Texts{"m_halloffame_fb_info_tos mission_id: 1"});
    // The selection moves at the tap and not at the reply, so the repeated tap is silent although
    // nothing has been answered yet.
    tap("slot1");
    EXPECT_EQ(trial(), Texts{});
    tap("slot2");
    EXPECT_EQ(trial(), Texts{"m_halloffame_fb_info_tos mission_id: 101"});
}

TEST_F(HallOfFame, AWonStageIsRewardedAndLeadsOnToTheNext) {
    deliver<m_halloffame_fb_status_toc>("status: 1 mission_id: 1 time: 42");
    // The reward is claimed as soon as the win arrives, without a tap.
    EXPECT_EQ(trial(), Texts{"m_halloffame_fb_reward_tos mission_id: 1"});
    EXPECT_THAT(toasts(), Contains("恭喜你成功击杀黑战士·守卫"));
    ASSERT_TRUE(isOpen("HallOfFameFinishView"));
    EXPECT_TRUE(shows("首胜奖励:"));
    EXPECT_EQ(textOf("countDown"), "倒计时：30s");
    advance(1.2);
    EXPECT_EQ(textOf("countDown"), "倒计时：29s");
    openPanel(EventType::OPEN_CLOSE_HALL_FAME_INFO_VIEW);
    tap("next");
    // The next stage follows the ladder, not the id: after mission 1 comes 101.
    EXPECT_EQ(trial(), Texts{"m_halloffame_fb_enter_tos mission_id: 101"});
    EXPECT_FALSE(isOpen("HallOfFameFinishView"));

    // Two reasons not to go on: no stage follows the last one, and level 120 is too low for the
    // stage after place 29. Either way the player gets a toast, nothing is sent and the panel
    // closes.
    const struct {
        int64_t mission;
        int level;
        const char* refusal;
    } refusals[] = {{LAST, 150, "你已通过最后一关"}, {PLACE_29, 120, "等级不足"}};
    for (const auto& r : refusals) {
        setLevel(r.level);
        deliver<m_halloffame_fb_status_toc>(fmt::format("status: 2 mission_id: {}", r.mission));
        // Reads away what the push itself sent, so that the check after the tap sees the tap
        // alone.
        trial();
        EXPECT_TRUE(shows("顺利通关"));
        tap("next");
        EXPECT_THAT(toasts(), Contains(r.refusal));
        EXPECT_EQ(trial(), Texts{});
        EXPECT_FALSE(isOpen("HallOfFameFinishView"));
    }
}

TEST_F(HallOfFame, AResultPanelLeftAloneQuitsTheStageOnce) {
    deliver<m_halloffame_fb_status_toc>("status: 1 mission_id: 1");
    trial();
    EXPECT_TRUE(shows("17")) << "a push without its time";
    // One second past the 30 of the count; comparing the whole list proves a single quit.
    advance(31);
    EXPECT_EQ(trial(), Texts{"m_halloffame_fb_quit_tos"});
    EXPECT_FALSE(isOpen("HallOfFameFinishView"));

    // Neither status is a win (1, 2) or a loss (3, 4): no panel opens and no request leaves.
    deliver<m_halloffame_fb_status_toc>("status: 5 mission_id: 1");
    deliver<m_halloffame_fb_status_toc>("status: 0 mission_id: 1");
    EXPECT_EQ(trial(), Texts{});
    EXPECT_TRUE(panels().empty());
}

// A choice made in the count's last moment is the player's: the count of the panel that it closed does not quit the
// stage it leads to, nor quit a second time.
TEST_F(HallOfFame, AChoiceInTheLastSecondEndsTheCount) {
    for (const char* choice : {"next", "confirm"}) {
        deliver<m_halloffame_fb_status_toc>("status: 1 mission_id: 1");
        trial();
        // Half a second is left at the tap, and the skip of one second carries time past the end
        // of the count. A count still running would add a second request to the one expected.
        advance(29.5);
        tap(choice);
        skip(1);
        EXPECT_EQ(trial(), Texts{choice == std::string("next") ? "m_halloffame_fb_enter_tos mission_id: 101"
                                                               : "m_halloffame_fb_quit_tos"})
            << choice;
    }
}

TEST_F(HallOfFame, ALostStageOffersTheWaysToGrowStronger) {
    // Statuses 3 and 4 both open the panel of a lost stage; this case uses one for the shortcut
    // and the other for the way out.
    deliver<m_halloffame_fb_status_toc>("status: 3 mission_id: 101");
    ASSERT_TRUE(isOpen("HallOfFameFailView"));
    EXPECT_TRUE(shows("胜败乃兵家常事,少侠可以从头来过"));
    int practice = 0;
    // The index is recorded, with 0 for none, so the check proves which page is asked for and not
    // merely that a panel opens.
    listen<EventType::OPEN_CLOSE_PRACETICE_VIEW>(
        this, [&practice](const OpenCloseRequest& request) { practice = request.index.value_or(0); });
    tap("shortcut1");  // the shipped codes 3, 4 and 1, smallest first
    EXPECT_EQ(practice, 1);
    EXPECT_FALSE(isOpen("HallOfFameFailView"));
    EXPECT_EQ(trial(), Texts{}) << "a shortcut does not leave the stage";

    deliver<m_halloffame_fb_status_toc>("status: 4 mission_id: 101");
    tap("我会回来的");
    EXPECT_EQ(trial(), Texts{"m_halloffame_fb_quit_tos"});
    EXPECT_FALSE(isOpen("HallOfFameFailView"));
}

TEST_F(HallOfFame, EnteringAStagePlacesOneSidePanelUntilTheMainCity) {
    deliver<m_halloffame_fb_enter_toc>("mission_id: 101");
    ASSERT_TRUE(isOpen("HallOfFameInfoView"));
    EXPECT_EQ(textOf("condition"), "通关条件:击杀黑战士·战士");
    EXPECT_TRUE(find("reward1"));
    EXPECT_FALSE(find("reward2"));
    deliver<m_halloffame_fb_enter_toc>("mission_id: 1");
    EXPECT_EQ(textOf("condition"), "通关条件:击杀黑战士·战士") << "no second side panel";
    // Opening it again while it stands does not toggle it away, and the single close below still
    // removes it.
    openPanel(EventType::OPEN_CLOSE_HALL_FAME_INFO_VIEW);
    EXPECT_TRUE(isOpen("HallOfFameInfoView"));
    closePanel(EventType::OPEN_CLOSE_HALL_FAME_INFO_VIEW);
    EXPECT_FALSE(isOpen("HallOfFameInfoView"));

    // Comes after the close, so that a panel found here could only stem from the refused entry.
    deliver<m_halloffame_fb_enter_toc>("err_code: 17 mission_id: 1");
    EXPECT_FALSE(isOpen("HallOfFameInfoView"));
}

TEST_F(HallOfFame, TheStrengthChecksShowTheVerdictAndLeadToGrowth) {
    // The first check holds one wording per category after the '#', parted by '|': category 2 gets
    // the second, 两万. The second check has a single wording for everyone, and the third, 0, is
    // left out.
    config::substitute(gameconfig::hallOfFameTestVO, "id,test1,test2,test3\n101,攻击达到#一万|两万|三万,坐骑五阶,0\n");
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_category(2); });
    openPanel<EventType::OPEN_CLOSE_HALL_OF_FAME_TEST_VIEW>({.mission_id = SECOND, .failure = true});
    EXPECT_EQ(trial(), Texts{"m_halloffame_fb_check_tos mission_id: 101"});
    EXPECT_TRUE(find("failure"));
    EXPECT_TRUE(shows("攻击达到两万"));
    EXPECT_TRUE(shows("坐骑五阶"));
    tap("go");
    EXPECT_EQ(trial(), Texts{}) << "before the verdict";

    int stronger = 0;
    listen<EventType::OPEN_CLOSE_STRONGER_VIEW>(
        this, [&stronger](const OpenCloseRequest& request) { stronger = request.index.value_or(0); });
    // The verdicts belong to the rows by order: the first row is met, the second is not, and one
    // unmet row is enough for the warning.
    deliver<m_halloffame_fb_check_toc>("condition { type: 6 status: true } condition { type: 8 status: false }");
    EXPECT_EQ(textOf("tips"), "提示:你有未达成的推荐实力,可能会导致挑战失败");
    EXPECT_TRUE(shows("(完成)"));
    EXPECT_TRUE(shows("(未完成)"));
    tap("go", 1);
    EXPECT_EQ(stronger, 0) << "a check whose jump names no panel";
    tap("go", 2);
    EXPECT_EQ(stronger, 4);

    // A reply without conditions reads as everything achieved.
    deliver<m_halloffame_fb_check_toc>("");
    EXPECT_EQ(textOf("tips"), "提示:恭喜您达成了全部条件，拥有了挑战关卡的实力。");
    tap("start");
    EXPECT_EQ(trial(), Texts{"m_halloffame_fb_enter_tos mission_id: 101"});
    EXPECT_FALSE(isOpen("HallOfFameTestView"));
}

TEST_F(HallOfFame, ALostTempleLevelShowsItsOwnShortcuts) {
    config::substitute(gameconfig::shendian, "map,icon1,icon2,icon3\n520001,7,5,0\n");
    // The temples report a loss through this hook with the map's id, which picks the row of the
    // table; no status push is involved.
    callHook(instanceHooks().onCloseHallFameFailInfoView, 520001);
    ASSERT_TRUE(isOpen("HallOfFameFailView"));
    EXPECT_TRUE(find("shortcut2"));
    EXPECT_FALSE(find("shortcut3")) << "a code of 0 is no shortcut";
    int horcrux = 0;
    listen<EventType::OPEN_CLOSE_HORCRUX_VIEW>(this, [&horcrux](const OpenCloseRequest&) { ++horcrux; });
    tap("shortcut1");
    EXPECT_EQ(horcrux, 1);
}

TEST_F(HallOfFame, TheRingOfTheStageAndTheGuidesBubbleLeaveTheCaptionsBesideThemReadable) {
    // Challenges must be left, or the guide does not appear and there is nothing to measure.
    deliver<m_halloffame_fb_info_toc>("mission_id: 1 remain_times: 2");
    openStages(FIRST, "has_challenge: true remain_times: 2");
    Rect ring;
    // The effect may consist of several sprites, so their boxes are joined. The first one replaces
    // the empty start, which would otherwise take part in the union.
    find("targetred")->forEachNode([&ring](Node& node) {
        if (const auto* sprite = dynamic_cast<Sprite*>(&node))
            ring = ring.empty() ? sprite->getWorldBox() : ring.united(sprite->getWorldBox());
    });
    ASSERT_FALSE(ring.empty());
    ASSERT_TRUE(find("第1关"));
    EXPECT_FALSE(ring.intersects(find("第1关")->getWorldBox())) << "the ring round the current stage's boss";

    const Rect bubble = pictureBox(Stage::getInstance().getRoot(), "#common/guidetalkdown.png");
    // An empty box intersects nothing, so without this the checks below would pass with no bubble
    // at all.
    ASSERT_FALSE(bubble.empty()) << "a challenge is left: the guide points at it";
    for (const char* caption : {"badge", "bloodLevel", "bloodCaption", "blood"})
        EXPECT_FALSE(bubble.intersects(find(caption)->getWorldBox())) << caption;
    const Rect hand = pictureBox(Stage::getInstance().getRoot(), "#common/guidegesture.png");
    EXPECT_FALSE(hand.intersects(pictureBox(Stage::getInstance().getRoot(), "#hallOfFame/jrtz.png")))
        << "the hand leaves the button's caption readable";
    // Climbs from a node inside the panel to the window that holds it; the guide has to stay
    // within that window's box.
    const Node* window = find("rightBg");
    while (window && !dynamic_cast<const BasePanel*>(window)) window = window->getParent();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->getWorldBox().contains(hand) && window->getWorldBox().contains(bubble));
}

}  // namespace

}  // namespace hallOfFameTest
