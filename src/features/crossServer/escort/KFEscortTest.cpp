/*
 * Checks the cross-server escort from two sides. The first fixtures run the client alone: a test
 * hands in server messages as text, then reads back the shown words, the open panels and the
 * requests sent. KFEscortInWorld runs against the local server instead, so its numbers come out of
 * real exchanges. Both read the KFEscortModel singleton, which holds what the last messages told.
 * requests() also empties its record, so a bare call before a step drops what went out earlier.
 */
#include "config/InstanceMaps.h"
#include "devserver/domains/Accounts.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "features/crossServer/escort/KFEscortController.h"
#include "features/crossServer/escort/KFEscortModel.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/scene/elements/NpcElement.h"
#include "proto/cross_yabiao.pb.h"
#include "proto/cross_yabiao.send.h"
#include "support/CrossServerFixture.h"
#include "support/PicturesAhead.h"
#include "support/WorldTest.h"
#include "tables/npcBaseVo.h"
#include "ui/windows/PanelOpener.h"

namespace kFEscortTest {

using namespace moxproto;
using namespace testing;

namespace {

constexpr const char* COMMON_CART = "task_type: 1 camp_id: 1 pos { tx: 40 ty: 30 }";
constexpr const char* ADVANCED_CART = "task_type: 2 camp_id: 1 pos { tx: 40 ty: 30 }";
// Without task_type the field reads 0, and KFEscortModel::getCurrState() then gives INIT, so this
// message stands for a role with no cart under way.
constexpr const char* NO_CART = "camp_id: 1";

class KFEscort : public CrossServerTest {
protected:
    // Standing on the map comes first, as the arrival itself asks for the cart and this message is
    // the answer. The default of 4503 seconds is 75 * 60 + 3, so the banner starts at 75:03.
    void arrive(const std::string& cart, int64_t secondsLeft = 4503) {
        standOn(CROSS_ESCORT_MAP_ID);
        deliver<m_cross_yabiao_monster_info_toc>(cart + " end_time: " + std::to_string(now() + secondsLeft));
    }
};

using KFEscortAhead = ClientTest;

// The carts' panel greys the cart not chosen: with its atlas decoded ahead plain, it waited 22 to 24 frames after its
// tap for the atlas's whole grey copy (841 x 1037). (Out of the world the shared atlas is not decoded ahead.)
TEST_F(KFEscortAhead, AnOpenerHasTheCartsGreyedAheadAndItsTapShowsThePanelWhole) {
    offerFromAnOpener(EventType::OPEN_CLOSE_KFESCORT_GET_VIEW);
    const std::string atlas = SpriteFrameCache::texturePathOf("allPlist/kfEscort.plist");
    // If the atlas were not decoded yet, the panel could be waiting for plain pixels, and the
    // checks below would say nothing about the grey ones.
    ASSERT_TRUE(decodedAhead(atlas));
    openPanel(EventType::OPEN_CLOSE_KFESCORT_GET_VIEW);
    Stage& stage = Stage::getInstance();
    stage.tick(0);
    stage.draw();
    const PanelSlot* carts = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_KFESCORT_GET_VIEW);
    ASSERT_TRUE(carts->isOpen() && carts->getNode());
    const TexturePtr escort = TextureCache::getInstance().getTextureForKey(atlas);
    // Other pictures may still be undecoded at this point; the test fails only when the carts' own
    // atlas is among them.
    for (const Texture* picture : stage.findUndecoded(*carts->getNode()))
        EXPECT_NE(picture, escort.get()) << "the carts drawn grey wait for the atlas's grey copy";
    EXPECT_EQ(escort->getGreyByteCount(), 0u) << "no whole grey copy";
}

TEST_F(KFEscort, ArrivingTakesTheHintTheSidePanelAndTheCountDown) {
    standOn(CROSS_ESCORT_MAP_ID);
    EXPECT_TRUE(shows("获得势力积分越多，奖励越丰厚哦！为了钻石元宝，勇士们冲吧！"));
    // Comparing the whole list, not just looking for one entry, also proves that the arrival sends
    // nothing else. The ranks are asked for only after the cart's answer has come.
    EXPECT_EQ(requests(), Texts{"m_cross_yabiao_monster_info_tos"});
    deliver<m_cross_yabiao_monster_info_toc>(std::string(NO_CART) + " end_time: " + std::to_string(now() + 4503));
    EXPECT_TRUE(isOpen("KFEscortInfoView"));
    EXPECT_EQ(requests(), Texts{"m_cross_yabiao_info_tos"});
    EXPECT_TRUE(shows("倒计时：75:03")) << "the time left, from the start";
    advance(1.1);
    EXPECT_TRUE(shows("倒计时：75:02"));
    EXPECT_TRUE(shows("南镖局镖头接取镖车"));

    standOn(CROSS_ESCORT_MAP_ID);
    // This end time is 9 seconds away, yet the banner is expected to go on from the first one at
    // 75:0x: a later cart message does not restart a running countdown.
    deliver<m_cross_yabiao_monster_info_toc>(std::string(COMMON_CART) + " end_time: " + std::to_string(now() + 9));
    EXPECT_TRUE(shows("西北镖局镖头"));
    EXPECT_TRUE(shows("积分 500"));
    advance(1);
    EXPECT_THAT(texts(), Contains(StartsWith("倒计时：75:0")));
}

TEST_F(KFEscort, LeavingWithACartGivesItUpOnceAndClearsTheMap) {
    arrive(COMMON_CART);
    requests();
    standOn(100002);
    const Texts sent = requests();
    // Counts by prefix, so a second end request of another kind would fail too; the next line then
    // pins the kind to op_type 2, giving up.
    EXPECT_THAT(sent, Contains(StartsWith("m_cross_yabiao_end_tos")).Times(1));
    EXPECT_THAT(sent, Contains("m_cross_yabiao_end_tos op_type: 2"));
    EXPECT_FALSE(isOpen("KFEscortInfoView"));
    EXPECT_FALSE(isOpen("KFEscortCountdown"));
    // The cart was given up on the first change of map, so a second change must not send the
    // request again.
    standOn(100003);
    EXPECT_THAT(requests(), Not(Contains(StartsWith("m_cross_yabiao_end_tos"))));

    arrive(NO_CART);
    requests();
    standOn(100002);
    EXPECT_THAT(requests(), Not(Contains(StartsWith("m_cross_yabiao_end_tos"))));
}

TEST_F(KFEscort, AHandInPaysTheCartsRewardAndARobberyTellsWhoDidIt) {
    arrive(ADVANCED_CART);
    deliver<m_cross_yabiao_end_toc>("op_type: 1");
    EXPECT_TRUE(shows("恭喜你押镖成功。获得奖励积分1000, 钻石400！"));
    EXPECT_THAT(requests(), Contains("m_cross_yabiao_monster_info_tos"));
    tap("confirm");
    deliver<m_cross_yabiao_monster_info_toc>(COMMON_CART);
    // The common cart pays 500 score and no diamonds, and the success text then leaves the
    // diamonds out altogether instead of naming a zero.
    deliver<m_cross_yabiao_end_toc>("op_type: 1");
    EXPECT_TRUE(shows("恭喜你押镖成功。获得奖励积分500！"));
    tap("confirm");

    // The robber's name carries a tag on purpose: it must appear letter for letter, as a name
    // taken for markup would lose its "<b>" or restyle the rest of the alert.
    deliver<m_cross_yabiao_rob_notice_toc>(
        R"(task_type: 2 rob_server_name: "S3" rob_role_name: "<b>劫匪" return_score: 250 return_gold: 100)");
    EXPECT_TRUE(shows("你押送的高级镖车已被【S3 <b>劫匪】击毁，现返回积分250，钻石100。"));
    standOn(100002);
    EXPECT_FALSE(shows("你押送的高级镖车"));
}

TEST_F(KFEscort, TheCartChoiceWeighsTheDiamondsAndCountsTheAdvancedCarts) {
    arrive(NO_CART);
    // The NPC's id is handed to the panel by whoever opens it, and must come back unchanged in the
    // start request at the end of this test.
    openPanel(EventType::OPEN_CLOSE_KFESCORT_GET_VIEW, {.npcid = 12006001});
    EXPECT_THAT(requests(), Contains("m_cross_yabiao_task_count_tos"));
    EXPECT_TRUE(shows("押送成功奖励：积分1000 钻石400"));
    EXPECT_TRUE(shows("领取需要扣除：积分250"));
    // Key 2 is the advanced cart. One used leaves 2, so its limit is 3; the five common carts must
    // not enter into the sum.
    deliver<m_cross_yabiao_task_count_toc>("list { key: 1 val: 5 } list { key: 2 val: 1 }");
    EXPECT_TRUE(shows("剩余次数：2"));

    // One diamond short of the 200 that the advanced cart costs, so this tests the very edge. The
    // refusal must come from the client, with no start request sent.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_gold_bind(199); });
    tap("card2");
    tap("start");
    EXPECT_EQ(lastToast(), "钻石不足！");
    EXPECT_THAT(requests(), Not(Contains(StartsWith("m_cross_yabiao_start_tos"))));
    tap("card1");
    tap("start");
    EXPECT_EQ(requests(), Texts{"m_cross_yabiao_start_tos task_type: 1 npc_id: 12006001"});
    EXPECT_FALSE(isOpen("KFEscortGetView"));
}

TEST_F(KFEscort, TheSidePanelAsksOnceForACartOutOfSight) {
    arrive(COMMON_CART);
    requests();
    advance(5.1);
    EXPECT_EQ(requests(), Texts{"m_cross_yabiao_monster_info_tos"});
    // Once the server has answered, the side panel knows the cart is far off: it offers the way
    // back and repeats the toast, but does not ask again, even in ten more seconds.
    deliver<m_cross_yabiao_monster_info_toc>(COMMON_CART);
    EXPECT_TRUE(shows("离镖车过远，前往寻找"));
    advance(10);
    EXPECT_THAT(requests(), Not(Contains("m_cross_yabiao_monster_info_tos")));
    EXPECT_THAT(toasts(), Contains("当前离镖车太远！"));
    deliver<m_cross_yabiao_monster_info_toc>(NO_CART);
    EXPECT_FALSE(shows("离镖车过远，前往寻找"));
}

TEST_F(KFEscort, TheCampsRankByScoreAndTheRewardsByBand) {
    KFEscortModel& model = KFEscortModel::getInstance();
    // Camps 2 and 3 tie at 5 and arrive with 3 ahead, so the expected order 1, 2, 3 holds only if
    // equal scores are sorted by camp and not left as they came.
    deliver<m_cross_yabiao_rank_score_toc>(R"(list { camp_id: 3 server_name: "丙" score: 5 }
        list { camp_id: 1 server_name: "甲" score: 9 } list { camp_id: 2 server_name: "乙" score: 5 })");
    ASSERT_EQ(model.allRankInfo->size(), 3u);
    EXPECT_EQ(model.allRankInfo.get()[1].camp_id(), 2);
    openPanel(EventType::OPEN_CLOSE_KFESCORT_RANK_VIEW);
    EXPECT_THAT(texts(), IsSupersetOf({"第1名", "甲", "9", "第3名", "丙"}));

    std::vector<std::string> bands;
    for (const auto& band : model.getRewardInfo(1)) bands.push_back(band.rank);
    EXPECT_EQ(bands, (std::vector<std::string>{"1", "2", "3", "4-10", "11-9999"}));
    // Both ends of a band are tried: 4 and 10 pay the same, 11 falls into the next band, and 10000
    // lies past the last one, 11-9999, and so brings an empty list.
    EXPECT_EQ(KFEscortModel::getRewardByPersonal(1, 10), KFEscortModel::getRewardByPersonal(1, 4));
    EXPECT_NE(KFEscortModel::getRewardByPersonal(1, 11), KFEscortModel::getRewardByPersonal(1, 10));
    EXPECT_TRUE(KFEscortModel::getRewardByPersonal(1, 10000).empty());
}

TEST_F(KFEscort, AfterTheEscortTheResultTellsTheRanksAndTheMailedRewards) {
    deliver<m_cross_yabiao_info_toc>("item { rank_key: 2 rank_val: 4 }");
    EXPECT_THAT(panels(), Contains("KFEscortFinishView"));
    EXPECT_TRUE(shows("我的势力积分总排名：2"));
    // Camp rank 2 with personal rank 4 falls into the band 4-10 of that camp rank; each reward
    // stands on a line of its own.
    EXPECT_TRUE(shows("铜镖宝箱 * 6\n押镖酬金袋 * 9"));
    tap("确定");
    // No band holds personal rank 0, so the reward list is empty and the panel shows its word for
    // none.
    deliver<m_cross_yabiao_info_toc>("item { rank_key: 2 rank_val: 0 }");
    EXPECT_TRUE(shows("无"));
}

TEST_F(KFEscort, TheActivityPanelAsksBeforeEnteringAndShowsItsRules) {
    openPanel(EventType::OPEN_CLOSE_KFESCORT_VIEW);
    EXPECT_TRUE(shows("16:00-17:00"));
    tap("escort");
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_cross_server_enter_tos map_id: 12006"});
    tap("info");
    tap("返 回");
    // The back key leads from the rules back to the page, and then closes the panel.
    tap("info");
    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_TRUE(find("escort"));
    EXPECT_TRUE(isOpen("KFEscortView"));
    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_FALSE(isOpen("KFEscortView"));
    openPanel(EventType::OPEN_CLOSE_KFESCORT_VIEW);
    tap("rewards");
    EXPECT_THAT(panels(), Contains("KFEscortRewardView"));
    EXPECT_TRUE(shows("第4-10名"));
    // The third camp rank has the same bands of personal ranks, so the row's label stays as it
    // was; this shows that the tab fills its list, not that the rewards differ.
    tap("tab3");
    EXPECT_TRUE(shows("第4-10名"));
}

/// The escort's page of the dominate panel, where a player finds the escort, had no way to its rules.
TEST_F(KFEscort, TheDominatePanelsEscortPageShowsItsRulesToo) {
    openPanel(EventType::OPEN_CLOSE_DOMINATE_VIEW);
    tap("跨服押镖");
    EXPECT_TRUE(shows("16:00-17:00"));
    tap("info");
    // The rules take the place of the description instead of lying over it, so its entry button
    // must be gone until the way back is tapped.
    EXPECT_FALSE(find("escort"));
    tap("返 回");
    tap("escort");
    tap("confirm");
    EXPECT_THAT(requests(), Contains("m_cross_server_enter_tos map_id: 12006"));
}

TEST_F(KFEscort, TheActivitysWordsStandInsideTheirInsetClearOfItsEdge) {
    openPanel(EventType::OPEN_CLOSE_KFESCORT_VIEW);
    Node* words = find("desc");
    ASSERT_TRUE(words && words->getParent());
    // Both boxes are in world coordinates, so they can be compared although the words are a child
    // of the node that draws the inset.
    const Rect inset = pictureBox(*words->getParent(), "#common/middleBj.png"), text = words->getWorldBox();
    ASSERT_FALSE(inset.empty());
    EXPECT_GE(text.x - inset.x, 8);
    EXPECT_TRUE(inset.contains(text));
}

TEST_F(KFEscort, TheRewardPreviewsHeadingStandsBelowTheTitleAndAboveItsWordsAndTheirList) {
    openPanel(EventType::OPEN_CLOSE_KFESCORT_REWARD_VIEW);
    Node* view = PanelRegistry::find("KFEscortRewardView")->getNode();
    ASSERT_TRUE(view);
    const Rect title = pictureBox(*view, "#common/titleBg.png");
    const Rect heading = pictureBox(*view, "#kfEscort/activityreward.png");
    ASSERT_FALSE(title.empty() || heading.empty());
    const Rect words = find("note")->getWorldBox(), list = find("list")->getWorldBox();
    // Upwards: the title, the heading, the words and the list, none over the next.
    EXPECT_LE(heading.top(), title.y);
    // y is a box's lower edge and top() its upper one. Equality passes, so neighbours may touch
    // but not overlap.
    EXPECT_LE(words.top(), heading.y);
    EXPECT_LE(list.top(), words.y);
}

}  // namespace

namespace {

/// The veteran on the escort's map in its hours, with a common cart under way.
class KFEscortInWorld : public WorldTest {
protected:
    // 16:10 lies inside the activity's 16:00-17:00. Outside it the server refuses the way onto the
    // map, and takeACommonCart() would fail on its wait.
    void SetUp() override {
        WorldTest::SetUp();
        setClock("16:10");
    }

    // An ASSERT in a helper ends the helper alone, so callers wrap this in ASSERT_NO_FATAL_FAILURE
    // to stop their own test as well. The start request goes straight to the controller, without
    // the choice panel.
    void takeACommonCart() {
        KuafuController::m_cross_server_enter_tos(CROSS_ESCORT_MAP_ID);
        ASSERT_TRUE(advanceUntilOn(CROSS_ESCORT_MAP_ID));
        settle();
        KFEscortController::m_cross_yabiao_start_tos(KFEscortModel::COMMON_CART,
                                                     KFEscortModel::getInstance().getStartNpcId());
        settle();
    }
};

TEST_F(KFEscortInWorld, AHandedInCartMovesTheCampsWhoseScoresAreAskedFor) {
    ASSERT_NO_FATAL_FAILURE(takeACommonCart());
    EXPECT_EQ(KFEscortModel::getInstance().monsterInfo->task_type(), KFEscortModel::COMMON_CART);
    // Dropping the earlier requests matters here: the scores asked for below must be the hand-in's
    // doing, as the test itself never sends that request.
    requests();
    KFEscortController::m_cross_yabiao_end_tos(1, KFEscortModel::getInstance().getEndNpcId().front());
    ASSERT_TRUE(advanceUntil([] { return KFEscortModel::getInstance().allRankInfo->size() == 4; }, 5));
    EXPECT_THAT(requests(), Contains("m_cross_yabiao_rank_score_tos"));
    // The delivery lifts the role's camp to 6650, past the second camp's 6500, so its name leads
    // the sorted list.
    EXPECT_EQ(KFEscortModel::getInstance().allRankInfo.get().front().server_name(), "霜原一区");
}

// The score is the server's: the deposit leaves it, a delivery brings it back with the bonus, a lost cart half of
// it, and the ranks follow. The first camp's others hold 6400, the second camp 6500; the camp-mates 2400 to 200.
TEST_F(KFEscortInWorld, TheDepositAndTheRewardMoveTheRanksOfTheRoleAndItsCamp) {
    // Asks the server afresh for both messages and lets them arrive before reading. The tuple
    // holds the camp's rank, the role's rank in its camp and the camp's score, or -1 when camp 1
    // is not listed.
    const auto ranks = [] {
        KFEscortController::m_cross_yabiao_info_tos();
        send::m_cross_yabiao_rank_score_tos();
        settle();
        const auto& camps = KFEscortModel::getInstance().allRankInfo.get();
        const auto own = std::ranges::find(camps, 1, &moxproto::p_yabiao_camp_score::camp_id);
        const auto& rank = KFEscortModel::getInstance().rankInfo.get();
        return std::tuple{rank.rank_key(), rank.rank_val(), own == camps.end() ? -1 : own->score()};
    };
    ASSERT_NO_FATAL_FAILURE(takeACommonCart());
    // The deposit of 250 puts the role at -250: 6400 - 250 = 6150, behind the second camp, and the
    // role is seventh after its six camp-mates.
    EXPECT_EQ(ranks(), std::tuple(2, 7, 6150));
    KFEscortController::m_cross_yabiao_end_tos(1, KFEscortModel::getInstance().getEndNpcId().front());
    settle();
    // The delivery pays 500, so the role stands at 250 and passes the camp-mate with 200: sixth,
    // and 6400 + 250 = 6650.
    EXPECT_EQ(ranks(), std::tuple(1, 6, 6650));

    KFEscortController::m_cross_yabiao_start_tos(KFEscortModel::COMMON_CART,
                                                 KFEscortModel::getInstance().getStartNpcId());
    settle();
    world().play("escort.robbed");
    settle();
    // The second deposit takes the role from 250 to 0 and the robbery returns 125. That is below
    // 200 again, so seventh, while 6525 still keeps the camp ahead of 6500.
    EXPECT_EQ(ranks(), std::tuple(1, 7, 6525));

    // A cart given up keeps none of its deposit.
    KFEscortController::m_cross_yabiao_start_tos(KFEscortModel::COMMON_CART,
                                                 KFEscortModel::getInstance().getStartNpcId());
    settle();
    KFEscortController::m_cross_yabiao_end_tos(2, 0);
    settle();
    // The third deposit is lost whole: 125 - 250 = -125, hence 6400 - 125 = 6275 and the second
    // place for the camp.
    EXPECT_EQ(ranks(), std::tuple(2, 7, 6275));
}

/// The camp held the camp-mates of other servers and the asking role alone: another role of the server that had
/// escorted that day neither added to the camp's score nor stood among its escorts.
TEST_F(KFEscortInWorld, EveryRoleThatEscortedTodayAddsToTheCampAndRanksAmongItsEscorts) {
    ASSERT_NO_FATAL_FAILURE(takeACommonCart());
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"镖师"});
    // The contribution is written straight into the other role's daily record, so no second client
    // has to run an escort.
    other.daily("escort.contribution") = 3000;
    KFEscortController::m_cross_yabiao_info_tos();
    send::m_cross_yabiao_rank_score_tos();
    settle();
    const auto& camps = KFEscortModel::getInstance().allRankInfo.get();
    const auto own = std::ranges::find(camps, 1, &moxproto::p_yabiao_camp_score::camp_id);
    ASSERT_NE(own, camps.end());
    EXPECT_EQ(own->score(), 6150 + 3000);
    const auto& rank = KFEscortModel::getInstance().rankInfo.get();
    EXPECT_EQ(rank.rank_key(), 1) << "past the second camp's 6500";
    EXPECT_EQ(rank.rank_val(), 8) << "below the six camp-mates and the other role";
}

TEST_F(KFEscortInWorld, ARobbedCartIsToldWithItsRobberAndIsGone) {
    ASSERT_NO_FATAL_FAILURE(takeACommonCart());
    world().play("escort.robbed");
    ASSERT_TRUE(advanceUntil([] { return shows("现返回积分125"); }, 5));
    // 125 is half of the common cart's deposit of 250. Unlike the success text, this one names the
    // diamonds even when they are 0.
    EXPECT_TRUE(shows("你押送的普通镖车已被【S2霜原 霜刃】击毁，现返回积分125，钻石0。"));
    // This first check reads what the client holds after the robbery; the second one, below, reads
    // the server's own answer.
    EXPECT_EQ(KFEscortModel::getInstance().monsterInfo->task_type(), 0);
    // The cart is gone on the server too.
    KFEscortController::m_cross_yabiao_monster_info_tos();
    settle();
    EXPECT_EQ(KFEscortModel::getInstance().monsterInfo->task_type(), 0);
}

TEST_F(KFEscortInWorld, TheCampsNpcsKeepTheirMarksAsTheyComeIntoSightAndAreTapped) {
    KuafuController::m_cross_server_enter_tos(CROSS_ESCORT_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(CROSS_ESCORT_MAP_ID));
    settle();
    // Keeps three cases apart: an NPC not yet in view, one in view with a mark, and one in view
    // without any, which gives an empty string.
    const auto markOf = [](int64_t npcId) -> std::string {
        const NpcElement* npc = ElementsManager::getNpcByKey(npcId);
        if (!npc || !npc->isInView()) return "out of sight";
        for (const char* mark : {"task_unaccept", "task_complete"})
            if (npc->headCharacterNode->findByName(mark)) return mark;
        return "";
    };
    const int64_t startNpc = KFEscortModel::getInstance().getStartNpcId();
    ASSERT_EQ(markOf(startNpc), "out of sight");
    constexpr const char* HINT = "获得势力积分越多，奖励越丰厚哦！为了钻石元宝，勇士们冲吧！";
    // The hint may lie over the side panel's line that is tapped next. Three taps at most, so a
    // hint that never goes fails the test instead of hanging it.
    for (int hints = 0; hints < 3 && shows(HINT); ++hints) tap(HINT);
    tap("南镖局镖头接取镖车");
    ASSERT_TRUE(advanceUntil([&] { return markOf(startNpc) != "out of sight"; }, 30));
    EXPECT_EQ(markOf(startNpc), "task_unaccept");
    Stage::getInstance().tap(ElementsManager::getNpcByKey(startNpc)->getWorldBox().center());
    frame();
    EXPECT_EQ(markOf(startNpc), "task_unaccept");

    // The tap on the NPC brought up the cart choice. It is closed because the cart is taken
    // through the controller, and an open panel could catch the later taps.
    closePanel(EventType::OPEN_CLOSE_KFESCORT_GET_VIEW);
    KFEscortController::m_cross_yabiao_start_tos(KFEscortModel::COMMON_CART, startNpc);
    settle();
    EXPECT_EQ(markOf(startNpc), "");
    // The hand-in NPCs stand at the map's far points: on the way to one it comes into sight already marked.
    const int64_t endNpc = KFEscortModel::getInstance().getEndNpcId().front();
    ASSERT_EQ(markOf(endNpc), "out of sight");
    tap(gameconfig::npcBaseVo().at(endNpc).name());
    ASSERT_TRUE(advanceUntil([&] { return markOf(endNpc) != "out of sight"; }, 60));
    EXPECT_EQ(markOf(endNpc), "task_complete");
}

}  // namespace

}  // namespace kFEscortTest
