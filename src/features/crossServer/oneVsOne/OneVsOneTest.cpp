#include <fmt/format.h>

#include "base/Text.h"
#include "config/WorldConstants.h"
#include "config/codes/Arena1v1Codes.h"
#include "config/codes/RoleConstants.h"
#include "config/codes/ScoreKinds.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "features/crossServer/oneVsOne/OneVsOneController.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/cross_1v1.pb.h"
#include "proto/cross_1v1.send.h"
#include "proto/cross_server.pb.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/CrossServerFixture.h"
#include "support/WorldTest.h"
#include "tables/cross1V1.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/TableView.h"

namespace oneVsOneTest {

using namespace moxproto;
using namespace testing;

namespace {

constexpr int64_t WAIT_MAP = 300003, DUEL_MAP = 300004;

class OneVsOne : public CrossServerTest {
protected:
    static bool claimEnabled() {
        const auto* claim = dynamic_cast<const UIButton*>(find("claim"));
        return claim && claim->isEnabled();
    }
};

/// The names of a bracket list, in order.
Texts namesOf(const google::protobuf::RepeatedPtrField<p_cross_1v1_rank>& list) {
    Texts names;
    for (const auto& player : list) names.push_back(player.role_name());
    return names;
}

TEST_F(OneVsOne, TheBracketPutsWhoWentThroughFirstInEachPairing) {
    struct Case {
        const char* bracket;
        Texts sixteen;
        Texts eight;
    };
    const Case cases[] = {
        // The round of sixteen not played yet: every pair shows its higher place first.
        {"promote_sixteen { rank_id: 2 role_id: 2 role_name: '乙' } promote_sixteen { rank_id: 1 role_id: 1 role_name: "
         "'甲' } promote_sixteen { rank_id: 3 role_id: 3 role_name: '丙' } promote_sixteen { rank_id: 4 role_id: 4 "
         "role_name: '丁' } promote_sixteen { rank_id: 5 role_id: 5 role_name: '戊' }",
         {"乙", "甲", "丁", "丙", "戊"},
         {}},
        // 甲 lost to 乙, 丙 beat 丁.
        {"promote_sixteen { rank_id: 1 role_id: 1 role_name: '甲' } promote_sixteen { rank_id: 2 role_id: 2 role_name: "
         "'乙' } promote_sixteen { rank_id: 3 role_id: 3 role_name: '丙' } promote_sixteen { rank_id: 4 role_id: 4 "
         "role_name: '丁' } promote_eight { rank_id: 2 role_id: 3 role_name: '丙' } promote_eight { rank_id: 1 "
         "role_id: "
         "2 role_name: '乙' } promote_four { rank_id: 1 role_id: 3 role_name: '丙' }",
         {"乙", "甲", "丙", "丁"},
         {"丙", "乙"}},
    };
    for (const Case& c : cases) {
        deliver<m_cross_1v1_rank_promote_toc>(c.bracket);
        const auto& bracket = CrossServerModel::getInstance().rankPromoteInfo.get();
        EXPECT_EQ(namesOf(bracket.promote_sixteen()), c.sixteen) << c.bracket;
        EXPECT_EQ(namesOf(bracket.promote_eight()), c.eight) << c.bracket;
    }
}

TEST_F(OneVsOne, TheHubTabShowsTheTopThreeEntersAndShowsTheBracket) {
    openPanel(EventType::OPEN_CLOSE_CROSS_SERVER_ONE_VS_ONE_VIEW);
    EXPECT_TRUE(isOpen("QuanMingKuaFuView"));
    EXPECT_EQ(requests(), Texts{"m_cross_1v1_reward_info_tos"});
    EXPECT_THAT(texts(), Contains("虚位以待").Times(3));
    deliver<m_cross_1v1_reward_info_toc>(
        "rank: 5 rank_four { server_name: 'S2' role_name: '<b>霜刃' } rank_four { server_name: 'S3' role_name: '烬歌' "
        "}");
    EXPECT_THAT(texts(), IsSupersetOf({"[S2]\n<b>霜刃", "[S3]\n烬歌", "虚位以待"}));

    tap("进入战场");
    EXPECT_EQ(requests(), Texts{"m_cross_server_enter_tos map_id: 300003"});

    tap("排名奖励");
    EXPECT_EQ(requests(), Texts{"m_cross_1v1_rank_promote_tos"});
    EXPECT_FALSE(shows("冠军之战"));
    deliver<m_cross_1v1_rank_promote_toc>(
        "promote_twe { rank_id: 1 role_id: 1 server_name: 'S2' role_name: '霜刃' } promote_twe { rank_id: 2 role_id: 2 "
        "server_name: 'S3' role_name: '烬歌' } promote_one { role_id: 1 } promote_four { rank_id: 1 role_id: 1 "
        "role_name: '甲' } promote_four { rank_id: 2 role_id: 2 role_name: '乙' } promote_four { rank_id: 3 role_id: 3 "
        "role_name: '丙' }");
    frame();
    EXPECT_THAT(texts(), IsSupersetOf({"冠军之战", "十六强之战", "[S2]", "霜刃", "[S3]", "烬歌"}));
    tap("四强之战");
    EXPECT_THAT(texts(), IsSupersetOf({"甲", "乙", "丙"}));
    EXPECT_FALSE(shows("霜刃"));
    tap("十六强之战");
    EXPECT_TRUE(shows("没有排名数据"));

    tap("十六强奖励");
    EXPECT_THAT(texts(), IsSupersetOf({"[S2]<b>霜刃", "[S3]烬歌", "第4名", "暂无", "我的排名：", "5"}));
    EXPECT_FALSE(shows("没有排名数据"));
    // Each row has a cell for each of the five reward columns: the fifth, holding no item, an empty one.
    const auto* rewards = dynamic_cast<TableView*>(find("rewardList"));
    ASSERT_TRUE(rewards);
    const RewardStrip& firstPlace = rewards->getCellByIndex(1)->get<RewardPreview>("items").strip();
    EXPECT_EQ(firstPlace.icons().size(), 4u);
    EXPECT_EQ(firstPlace.cells(), 5u);
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_cross_1v1_reward_tos"});
    deliver<m_cross_1v1_reward_toc>("err_code: 19");
    EXPECT_TRUE(claimEnabled());
    deliver<m_cross_1v1_reward_toc>();
    EXPECT_THAT(toasts(), Contains("领取奖励成功！"));
    EXPECT_FALSE(claimEnabled());

    tap("返回");
    EXPECT_TRUE(shows("进入战场"));
}

TEST_F(OneVsOne, TheEndOfTheContestOpensTheRewardListFiveSecondsLaterAnywhere) {
    deliver<m_cross_1v1_reward_info_toc>("rank: 0");
    deliver<m_cross_1v1_state_toc>("type: 100");
    standOn(100002);
    advance(4.9);
    EXPECT_FALSE(isOpen("QuanMingKuaFuView"));
    advance(0.2);
    EXPECT_TRUE(isOpen("QuanMingKuaFuView"));
    EXPECT_THAT(texts(), IsSupersetOf({"我的排名：", "未入榜", "第4名"}));
    EXPECT_FALSE(claimEnabled());
    deliver<m_cross_1v1_rank_promote_toc>("promote_twe { rank_id: 1 role_name: '霜刃' }");
    frame();
    EXPECT_TRUE(shows("冠军之战"));
    EXPECT_FALSE(shows("霜刃"));
}

TEST_F(OneVsOne, TheWaitMapsPanelShowsStandingStageAndWait) {
    standOn(WAIT_MAP);
    ASSERT_TRUE(isOpen("CSOneVsOneInfoView"));
    EXPECT_THAT(texts(), IsSupersetOf({"我的排名：", "我的战功：0", "赛事进度：", "等待倒计时：", "00:00"}));

    deliver<m_cross_1v1_rank_toc>("type: 2 rank { rank_id: 7 score: 300 }");
    deliver<m_cross_1v1_state_toc>("type: 1 parm: 3");
    deliver<m_cross_1v1_notify_toc>(fmt::format("type: 3 time: {}", now() + 90));
    EXPECT_THAT(texts(), IsSupersetOf({"我的排名：7", "我的战功：300", "赛事进度：3/45", "01:30"}));
    advance(1.05);
    EXPECT_TRUE(shows("01:29"));
    deliver<m_cross_1v1_state_toc>("type: 13");
    EXPECT_TRUE(shows("赛事进度：4强决赛"));
    deliver<m_cross_1v1_state_toc>("type: 7");
    EXPECT_TRUE(shows("赛事进度："));

    deliver<m_cross_1v1_promote_lose_toc>("type: 12");
    EXPECT_TRUE(shows("你已止步八强"));
    deliver<m_cross_1v1_rank_toc>("type: 2 rank { rank_id: 0 score: 310 }");
    EXPECT_TRUE(shows("你已止步八强"));
    EXPECT_TRUE(shows("我的战功：310"));

    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_role_id(42); });
    deliver<m_cross_1v1_rank_toc>(
        "type: 1 rank { rank_id: 2 role_id: 42 server_name: 'S1' role_name: '我' score: 5 } rank { rank_id: 1 role_id: "
        "9 server_name: 'S2' role_name: '<i>他' score: 8 } rank { rank_id: 4 role_id: 7 role_name: '丁' score: 3 }");
    tap("查看排名");
    ASSERT_TRUE(isOpen("CSOneVsOneRankView"));
    EXPECT_THAT(texts(), IsSupersetOf({"跨服排名", "排名", "玩家名", "积分", "[S2]<i>他", "[S1]我"}));
    // The first three places show their medal in place of the number; the fourth its number.
    Node& ranking = *PanelRegistry::find("CSOneVsOneRankView")->getNode();
    const Rect first = pictureBox(ranking, "#crossServer/medal1.png"),
               second = pictureBox(ranking, "#crossServer/medal2.png");
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(second.empty());
    EXPECT_FALSE(first.intersects(second)) << "the medals lie over each other";
    EXPECT_THAT(texts(ranking), AllOf(Not(Contains("1")), Not(Contains("2")), Contains("4")));

    standOn(100002);
    EXPECT_FALSE(isOpen("CSOneVsOneInfoView"));
}

TEST_F(OneVsOne, ADuelMapsPanelNamesTheFightersAndCountsTheMapsTime) {
    deliver<m_cross_1v1_pk_info_toc>(
        "role_list { server_name: 'S1' name: '我' } role_list { server_name: 'S2' name: '他' }");
    standOn(DUEL_MAP);
    EXPECT_THAT(texts(), IsSupersetOf({"战斗倒计时：", "[S1]我", "VS", "[S2]他"}));
    deliver<m_cross_1v1_pk_info_toc>();
    EXPECT_TRUE(shows("[S2]他"));
    dispatchEvent<EventType::UPDATE_SPARE_TIME>({now() + 75});
    EXPECT_TRUE(shows("01:15"));
}

TEST_F(OneVsOne, TheFightCountDownShowsItsSecondsAndGoesWithTheMap) {
    standOn(WAIT_MAP);
    deliver<m_cross_1v1_notify_toc>(fmt::format("type: 2 time: {}", now()));
    EXPECT_THAT(texts(), Not(Contains("0")));

    deliver<m_cross_1v1_notify_toc>(fmt::format("type: 2 time: {}", now() + 3));
    EXPECT_THAT(texts(), Contains("3"));
    advance(1.05);
    EXPECT_THAT(texts(), Contains("2"));
    advance(2);
    EXPECT_THAT(texts(), Not(Contains(AnyOf("1", "2", "3"))));

    deliver<m_cross_1v1_notify_toc>(fmt::format("type: 2 time: {}", now() + 30));
    EXPECT_THAT(texts(), Contains("30"));
    standOn(100002);
    EXPECT_THAT(texts(), Not(Contains("30")));
}

TEST_F(OneVsOne, ADuelsResultShowsWhatItGaveAndANewOneReplacesIt) {
    deliver<m_cross_1v1_result_toc>("type: 1 server_name: 'S2' role_name: '<u>他'");
    EXPECT_THAT(texts(), IsSupersetOf({"恭喜您成功击败(S2)", "<u>他", "获得荣誉:", "60", "获得经验:", "1300000"}));
    EXPECT_FALSE(pictureBox(*PanelRegistry::find("CSFinishView")->getNode(), "#csFinish/winTitle.png").empty());
    advance(5);
    deliver<m_cross_1v1_result_toc>("type: 2 server_name: 'S3' role_name: '她'");
    EXPECT_THAT(texts(), IsSupersetOf({"很遗憾，您被(S3)", "她", "击败！", "20", "1000000"}));
    EXPECT_FALSE(shows("恭喜您成功击败(S2)"));
    advance(9.5);
    EXPECT_TRUE(isOpen("CSFinishView"));
    advance(0.6);
    EXPECT_FALSE(isOpen("CSFinishView"));

    deliver<m_cross_1v1_result_toc>("type: 3");
    EXPECT_TRUE(shows("恭喜你,本轮对手轮空,获得胜利"));
    tap("确 定");
    EXPECT_FALSE(isOpen("CSFinishView"));
}

/// The arena on the local server, with two preliminaries and short waits.
class OneVsOneInWorld : public WorldTest {
protected:
    void SetUp() override {
        config::substitute(
            gameconfig::cross1V1,
            "seqNo,primaryWaitTime,primaryPkTime,primaryRestTime,primaryNum,promoteWaitTime,promotePkTime,"
            "promoteRestTime,winScore,winExp,loseScore,loseExp,waitMapID,primaryPkMapID,promotePkMapID,"
            "born1,born2\n"
            "1,20,10,5,2,15,10,5,60,13000,20,10000,300003,300004,300005,\"42,75\",\"59,92\"\n");
        WorldTest::SetUp();
    }

    static int64_t mapId() { return gameGlobal().map.mapId; }

    /// Another role, played by the peer, that asks from the main city to come into the wait room.
    devserver::Player& otherEnters(devserver::LocalPeer& peer) {
        devserver::Player& other = domain<devserver::Accounts>().create("other", {"对手", 2, SEX_FEMALE});
        domain<devserver::Roles>().setLevel(other, myRole().level());
        peer.play(other);
        domain<devserver::Maps>().moveTo(other, MAIN_CITY_MAP_ID);
        moxproto::m_cross_server_enter_tos enter;
        enter.set_map_id(WAIT_MAP);
        peer.send(enter);
        return other;
    }

    /// Waits out a stay on the wait map and the duel that follows it, to its result.
    void fightADuel(int64_t duelMap) {
        ASSERT_TRUE(advanceUntil([duelMap] { return mapId() == duelMap; }, 40)) << "no duel on " << duelMap;
        ASSERT_TRUE(advanceUntil([] { return mapId() == WAIT_MAP; }, 20)) << "no result on " << duelMap;
        settle();
        EXPECT_TRUE(isOpen("CSFinishView"));
    }
};

TEST_F(OneVsOneInWorld, TheContestRunsFromTheWaitThroughItsRoundsToTheRewardList) {
    KuafuController::m_cross_server_enter_tos(WAIT_MAP);
    ASSERT_TRUE(advanceUntil([] { return mapId() == WAIT_MAP; }));
    settle();
    EXPECT_THAT(requests(), IsSupersetOf({"m_cross_1v1_state_tos", "m_cross_1v1_rank_tos type: 2",
                                          "m_cross_1v1_notify_tos type: 3"}));
    EXPECT_THAT(texts(), IsSupersetOf({"赛事进度：0/2", "我的战功：0", "00:20"}));

    // The first preliminary: the count before it, the pairing and a win.
    ASSERT_TRUE(advanceUntil([] { return mapId() == DUEL_MAP; }, 25));
    settle();
    EXPECT_THAT(texts(), IsSupersetOf<Texts>({"[S1本服]" + myRole().role_name(), "[S4雪岭]孤鸿", "3"}))
        << text::join(texts(), "|");
    ASSERT_TRUE(advanceUntil([] { return isOpen("CSFinishView"); }, 20));
    EXPECT_THAT(texts(), Contains("恭喜您成功击败(S4雪岭)"));
    ASSERT_TRUE(advanceUntil([] { return mapId() == WAIT_MAP; }, 5));
    settle();
    EXPECT_THAT(texts(), IsSupersetOf({"赛事进度：1/2", "我的战功：60", "00:05"}));

    // The second is lost; then the knock-out rounds on their own map.
    fightADuel(DUEL_MAP);
    EXPECT_THAT(texts(), IsSupersetOf({"赛事进度：16强决赛", "我的战功：80"})) << text::join(texts(), "|");
    fightADuel(300005);
    EXPECT_TRUE(shows("8强决赛"));
    fightADuel(300005);
    EXPECT_TRUE(shows("4强决赛"));
    fightADuel(300005);
    EXPECT_TRUE(shows("你已止步四强"));
    EXPECT_TRUE(shows("4强决赛"));

    // The last two rounds go on without the role, and the end brings the reward list.
    ASSERT_TRUE(advanceUntil([] { return shows("双王之争"); }, 20));
    ASSERT_TRUE(advanceUntil([] { return shows("真龙之战"); }, 20));
    ASSERT_TRUE(advanceUntil([] { return shows("赛事落幕"); }, 20));
    EXPECT_FALSE(isOpen("QuanMingKuaFuView"));
    ASSERT_TRUE(advanceUntil([] { return isOpen("QuanMingKuaFuView"); }, 6));
    EXPECT_EQ(mapId(), WAIT_MAP);
}

/// The result panel told of honour and experience that the role never had.
TEST_F(OneVsOneInWorld, EachDuelGivesTheWarMeritAndExperienceThatItsResultShows) {
    const ExchangeShopModel& merit = ExchangeShopModel::getInstance();
    const int64_t meritBefore = devserver::Roles::score(player(), ScoreType::ZHANGONG);
    const int64_t expBefore = myRole().attr().exp();
    KuafuController::m_cross_server_enter_tos(WAIT_MAP);
    ASSERT_TRUE(advanceUntil([] { return mapId() == WAIT_MAP; }));

    fightADuel(DUEL_MAP);  // won
    EXPECT_THAT(texts(), IsSupersetOf({"获得荣誉:", "60", "获得经验:", "13000"}));
    EXPECT_EQ(merit.getScoreByType(ScoreType::ZHANGONG), meritBefore + 60);
    EXPECT_EQ(myRole().attr().exp(), expBefore + 13000);

    fightADuel(DUEL_MAP);  // lost
    EXPECT_THAT(texts(), IsSupersetOf({"20", "10000"}));
    EXPECT_EQ(merit.getScoreByType(ScoreType::ZHANGONG), meritBefore + 80);
    EXPECT_EQ(myRole().attr().exp(), expBefore + 23000);
    EXPECT_EQ(devserver::Roles::score(player(), ScoreType::ZHANGONG), meritBefore + 80);
}

/// The stand-ins' contest gave every role place 5 and a top three of another contest, whatever it had played, and a
/// bracket without the role; the knock-out rivals were not those of the bracket.
TEST_F(OneVsOneInWorld, TheRolesContestIsItsBracketAndPlaceAndItsPlacesRewardIsClaimedOnce) {
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = 2, .data = OneVsOneController::REWARD_VIEW});
    settle();
    EXPECT_TRUE(shows("未入榜"));
    send::m_cross_1v1_reward_tos();
    settle();
    EXPECT_THAT(toasts(), Not(Contains("领取奖励成功！")));
    closePanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW);

    KuafuController::m_cross_server_enter_tos(WAIT_MAP);
    ASSERT_TRUE(advanceUntil([] { return mapId() == WAIT_MAP; }));
    fightADuel(DUEL_MAP);
    fightADuel(DUEL_MAP);
    // Each knock-out rival is the role's partner in the bracket of its round.
    const std::pair<const char*, const char*> rounds[] = {
        {"恭喜您成功击败(S3烬原)", "烬歌"}, {"恭喜您成功击败(S2霜原)", "霜刃"}, {"很遗憾，您被(S1本服)", "寒鸦"}};
    for (const auto& [said, rival] : rounds) {
        fightADuel(300005);
        EXPECT_THAT(texts(), IsSupersetOf({said, rival})) << text::join(texts(), "|");
        send::m_cross_1v1_rank_promote_tos();
        settle();
        const auto& bracket = CrossServerModel::getInstance().rankPromoteInfo.get();
        EXPECT_THAT(namesOf(bracket.promote_sixteen()), Contains(myRole().role_name()));
        EXPECT_EQ(bracket.promote_sixteen_size(), 16);
    }
    const auto& bracket = CrossServerModel::getInstance().rankPromoteInfo.get();
    EXPECT_THAT(namesOf(bracket.promote_four()), Contains(myRole().role_name()));
    EXPECT_THAT(namesOf(bracket.promote_twe()), Not(Contains(myRole().role_name())));

    // Out in the round of four, the role is third, after the two finalists.
    ASSERT_TRUE(advanceUntil([] { return isOpen("QuanMingKuaFuView"); }, 80));
    settle();
    EXPECT_THAT(texts(), IsSupersetOf({"我的排名：", "3"}));
    send::m_cross_1v1_rank_promote_tos();
    settle();
    EXPECT_EQ(namesOf(CrossServerModel::getInstance().rankPromoteInfo.get().promote_one()), Texts{"寒鸦"});
    EXPECT_EQ(namesOf(CrossServerModel::getInstance().rewardInfo.get().rank_four()),
              (Texts{"寒鸦", "落霞", myRole().role_name(), "夜枭"}));

    const std::pair<int64_t, int64_t> reward[] = {{40500002, 260}, {2200018, 1}, {25100301, 460}, {23500603, 260}};
    BagModel& bag = BagModel::getInstance();
    std::vector<int64_t> had;
    for (const auto& [item, count] : reward) had.push_back(bag.getAllGoodsBy410(item));
    tap("领取奖励");
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty() && toasts().back() == "领取奖励成功！"; }, 5));
    send::m_cross_1v1_reward_tos();
    settle();
    EXPECT_TRUE(CrossServerModel::getInstance().rewardInfo.get().is_rewarded());
    for (size_t i = 0; i < std::size(reward); ++i)
        EXPECT_EQ(bag.getAllGoodsBy410(reward[i].first), had[i] + reward[i].second) << reward[i].first;
}

/// The shipped contest asks for 45 preliminaries and waits of minutes, which nobody could play through at the desk.
TEST_F(OneVsOneInWorld, TheDevelopersArenaCommandBringsTheContestsStepsForward) {
    config::substitute(gameconfig::cross1V1,
                       "seqNo,primaryWaitTime,primaryPkTime,primaryRestTime,primaryNum,promoteWaitTime,promotePkTime,"
                       "promoteRestTime,winScore,winExp,loseScore,loseExp,waitMapID,primaryPkMapID,promotePkMapID,"
                       "born1,born2\n"
                       "1,300,300,300,6,300,300,300,60,13000,20,10000,300003,300004,300005,\"42,75\",\"59,92\"\n");
    devserver::GameMaster& commands = domain<devserver::GameMaster>();
    EXPECT_EQ(commands.run(player(), "arena"), "不在跨服英雄会之中");
    const int64_t expBefore = myRole().attr().exp();
    KuafuController::m_cross_server_enter_tos(WAIT_MAP);
    ASSERT_TRUE(advanceUntil([] { return mapId() == WAIT_MAP; }));

    // Four preliminaries at once: won, lost, won, lost.
    EXPECT_EQ(commands.run(player(), "arena 4"), "");
    settle();
    EXPECT_THAT(texts(), IsSupersetOf({"赛事进度：4/6", "我的战功：160", "05:00"})) << text::join(texts(), "|");
    EXPECT_EQ(myRole().attr().exp(), expBefore + 2 * 13000 + 2 * 10000);

    // The fifth is a bye: nobody to meet, so no duel map; its result comes in the wait room.
    EXPECT_EQ(commands.run(player(), "arena"), "");
    settle();
    EXPECT_EQ(mapId(), WAIT_MAP);
    EXPECT_THAT(texts(), IsSupersetOf({"恭喜你,本轮对手轮空,获得胜利", "赛事进度：5/6", "我的战功：220"}));
    EXPECT_THAT(texts(), Not(Contains(HasSubstr("孤鸿"))));

    // However many are asked, the last one is fought: its wait and its duel, each ended at once, lead into the
    // knock-out.
    EXPECT_EQ(commands.run(player(), "arena 9"), "");
    EXPECT_EQ(commands.run(player(), "arena"), "");
    ASSERT_TRUE(advanceUntil([] { return mapId() == DUEL_MAP; }, 1));
    EXPECT_EQ(commands.run(player(), "arena"), "");
    ASSERT_TRUE(advanceUntil([] { return mapId() == WAIT_MAP; }, 1));
    settle();
    EXPECT_TRUE(isOpen("CSFinishView"));
    EXPECT_THAT(texts(), IsSupersetOf({"赛事进度：16强决赛", "我的战功：240"})) << text::join(texts(), "|");
    EXPECT_EQ(commands.run(player(), "arena 3"), "只在预选赛的等待之中可用");

    // Four knock-out rounds, the role out in the third, and the two it watches, to the end of the contest.
    for (int step = 0; step < 8; ++step) {
        EXPECT_EQ(commands.run(player(), "arena"), "") << step;
        settle();
    }
    EXPECT_TRUE(shows("你已止步四强"));
    // Out of it, the role's wait counts to the next round decided without it: a rest and a duel.
    EXPECT_TRUE(shows("10:00")) << text::join(texts(), "|");
    EXPECT_EQ(commands.run(player(), "arena"), "");
    ASSERT_TRUE(advanceUntil([] { return shows("赛事落幕"); }, 1));
    EXPECT_EQ(commands.run(player(), "arena"), "不在跨服英雄会之中");
}

/// Two roles who come into the wait room stood on one cell, the names of both drawn over each other.
TEST_F(OneVsOneInWorld, TwoRolesComingIntoTheWaitRoomStandSideBySide) {
    devserver::LocalPeer peer(server());
    devserver::Player& other = otherEnters(peer);
    const auto entered = peer.take<moxproto::m_cross_server_enter_toc>();
    ASSERT_EQ(entered.size(), 1u);
    ASSERT_EQ(entered[0].error_code(), 0) << entered[0].reason();
    KuafuController::m_cross_server_enter_tos(WAIT_MAP);
    ASSERT_TRUE(advanceUntil([] { return mapId() == WAIT_MAP; }));
    ASSERT_EQ(domain<devserver::Maps>().copyOf(other), domain<devserver::Maps>().copyOf(player()));
    EXPECT_NE(domain<devserver::Maps>().cellOf(other), domain<devserver::Maps>().cellOf(player()));
}

/// Each role's ranking held the stand-ins and itself alone: two roles of one contest, in one wait room, never found
/// each other there, and each saw a place that left the other out.
TEST_F(OneVsOneInWorld, TheRankingHoldsEveryRoleOfTheContestAndMovesAsEachScores) {
    devserver::LocalPeer peer(server());
    devserver::Player& other = otherEnters(peer);
    ASSERT_EQ(domain<devserver::GameMaster>().run(other, "arena 1"), "");  // a won preliminary: 60

    KuafuController::m_cross_server_enter_tos(WAIT_MAP);
    ASSERT_TRUE(advanceUntil([] { return mapId() == WAIT_MAP; }));
    settle();
    // Fifteen stand-ins and the other role stand above a role that has fought nothing.
    EXPECT_THAT(texts(), Contains("我的排名：17")) << text::join(texts(), "|");
    tap("查看排名");
    ASSERT_TRUE(isOpen("CSOneVsOneRankView"));
    auto* list =
        dynamic_cast<TableView*>(PanelRegistry::find("CSOneVsOneRankView")->getNode()->findNode([](Node& node) {
            return dynamic_cast<TableView*>(&node) != nullptr;
        }));
    ASSERT_TRUE(list);
    list->scrollToIndex(16);
    settle();
    EXPECT_THAT(texts(), IsSupersetOf<Texts>({"[S1本服]对手", "60", "[S1本服]" + myRole().role_name()}))
        << text::join(texts(), "|");

    // The role's win is told to the other at once, with the other's own place.
    peer.take<moxproto::m_cross_1v1_rank_toc>();
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "arena 1"), "");
    const auto told = peer.take<moxproto::m_cross_1v1_rank_toc>();
    const auto whole = std::ranges::find(told, int32_t{ARENA1V1_RANK_WHOLE}, &moxproto::m_cross_1v1_rank_toc::type);
    ASSERT_NE(whole, told.end());
    const auto mine = std::ranges::find(whole->rank(), player().id, &moxproto::p_cross_1v1_rank::role_id);
    ASSERT_NE(mine, whole->rank().end());
    EXPECT_EQ(mine->score(), 60);
    const auto own = std::ranges::find(told, int32_t{ARENA1V1_RANK_OWN}, &moxproto::m_cross_1v1_rank_toc::type);
    ASSERT_NE(own, told.end());
    ASSERT_EQ(own->rank_size(), 1);
    EXPECT_EQ(own->rank(0).role_id(), other.id);
}

}  // namespace

}  // namespace oneVsOneTest
