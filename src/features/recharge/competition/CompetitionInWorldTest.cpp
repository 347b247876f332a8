#include <fmt/format.h>

#include "devserver/core/Calendar.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "engine/Node.h"
#include "features/mail/server/Letters.h"
#include "features/recharge/competition/ChongZhiHuiKuiModel.h"
#include "features/recharge/competition/CompetitionEvents.h"
#include "features/recharge/competition/CompetitionHooks.h"
#include "proto/competition.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "support/WorldTest.h"

namespace competitionInWorldTest {

namespace {

using CompetitionInWorld = WorldTest;
using Model = ChongZhiHuiKuiModel;

TEST_F(CompetitionInWorld, TheLocalServerAnswersTheRankingAndTheWholeServerSuitReward) {
    Model& model = Model::getInstance();
    send::m_competition_rank_info_tos(Model::COMPETITION_TYPE_WARGOD_LEVEL);
    settle();
    // Every war-pet row, those up to the veteran's pet reached.
    const auto& rows = Model::getChongZhiConfigData(Model::COMPETITION_TYPE_WARGOD_LEVEL);
    EXPECT_EQ(model.getRankDatas(Model::COMPETITION_TYPE_WARGOD_LEVEL).size(), rows.size());
    const int64_t petLevel = competitionHooks().getGodOfWarLevel();
    EXPECT_EQ(model.getShenQiTipNum(Model::COMPETITION_EVENT_WARPET, 2),
              std::ranges::count_if(rows, [petLevel](const auto& row) { return row.condition() <= petLevel; }));
    EXPECT_GT(model.getEndTime(Model::COMPETITION_TYPE_WARGOD_LEVEL), gameGlobal().serverTime);
    // A type that is no comparison has no ranking.
    send::m_competition_rank_info_tos(Model::COMPETITION_TYPE_SUIT_LEVEL);
    settle();
    EXPECT_EQ(model.getEndTime(Model::COMPETITION_TYPE_SUIT_LEVEL), 0);

    int told = 0;
    listen<events::FELSH_QUANMING_JIANGLI>(this, [&told] { ++told; });
    send::m_competition_suit_info_tos();
    settle();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(model.getQuanMingState(), 0);
}

TEST_F(CompetitionInWorld, TheVeteransGuCurseTierIsReachedClaimedOnceAndShownClaimed) {
    Model& model = Model::getInstance();
    openPanel(EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, {.index = 2, .type = Model::COMPETITION_EVENT_GUZHOU});
    settle();
    // The veteran's gu curse stands at its first tier: the first row is reached.
    ASSERT_EQ(model.getShenQiTipNum(Model::COMPETITION_EVENT_GUZHOU, 2), 1);
    EXPECT_TRUE(shows("(当前阶位:1/1)"));
    tap("领取奖励");
    settle();
    EXPECT_EQ(model.getShenQiTipNum(Model::COMPETITION_EVENT_GUZHOU, 2), 0);
    EXPECT_FALSE(shows("领取奖励"));
    // Asked again, the row stays claimed.
    send::m_competition_level_get_reward_tos(Model::COMPETITION_TYPE_GUZHOU_LEVEL, 1);
    settle();
    EXPECT_EQ(model.getShenQiTipNum(Model::COMPETITION_EVENT_GUZHOU, 2), 0);
}

// The veteran wears a piece at each of the ten main positions, none of them of a divine-suit level; a developer raises
// them all to the third, and the first three conditions are met, each claimed once into the bag.
TEST_F(CompetitionInWorld, TheDivineSuitConditionsAreMetByTheTenWornPiecesAndClaimedOnce) {
    constexpr int64_t FIRST_REWARD = 23500603, FIRST_REWARD_COUNT = 30;
    Model& model = Model::getInstance();
    const auto open = [] {
        openPanel(EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, {.index = 2, .type = Model::COMPETITION_EVENT_SUIT});
        settle();
    };
    open();
    EXPECT_TRUE(shows("(神化装备0/10)"));
    EXPECT_FALSE(model.isTaoZhuangNotice());
    closePanel(EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW);

    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "shenhua 3"), "");
    settle();
    EXPECT_TRUE(model.isTaoZhuangNotice());
    open();
    EXPECT_EQ(std::ranges::count(texts(), std::string("(神化装备10/10)")), 3) << testing::PrintToString(texts());
    const int64_t held = devserver::Bag::count(player(), FIRST_REWARD);
    tap("领取");
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), FIRST_REWARD), held + FIRST_REWARD_COUNT);
    // Asked again, and for a condition not met: refused, and nothing more comes.
    send::m_shenhua_competition_fetch_tos(1);
    settle();
    send::m_shenhua_competition_fetch_tos(4);
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), FIRST_REWARD), held + FIRST_REWARD_COUNT);
    EXPECT_EQ(std::ranges::count(model.getTaoZhuangData(), 2, &ShenhuaCondition::state), 1);
    EXPECT_EQ(std::ranges::count(model.getTaoZhuangData(), 1, &ShenhuaCondition::state), 2);
}

TEST_F(CompetitionInWorld, AnEventsRechargeTiersAreReachedOnlyByWhatIsRechargedDuringIt) {
    Model& model = Model::getInstance();
    auto& commands = domain<devserver::GameMaster>();
    const auto reached = [&model](int64_t type) {
        return std::ranges::count(model.getRechargeData(type), int64_t{1}, &CompetitionEntry::val);
    };
    // 200 yuan are a million diamonds, past the first tier (990,000) of each event.
    ASSERT_EQ(commands.run(player(), "day 7"), "");
    ASSERT_EQ(commands.run(player(), "recharge 200"), "");
    settle();
    EXPECT_EQ(reached(Model::COMPETITION_TYPE_SUIT_PAY), 1);

    // The war pet's event, two days later, has seen nothing recharged yet.
    ASSERT_EQ(commands.run(player(), "day 9"), "");
    settle();
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    openPanel(EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, {.type = Model::COMPETITION_EVENT_WARPET});
    settle();
    EXPECT_EQ(reached(Model::COMPETITION_TYPE_WARGOD_PAY), 0);

    // What it sees recharged reaches its tier, which is claimed once.
    ASSERT_EQ(commands.run(player(), "recharge 100"), "");
    ASSERT_EQ(commands.run(player(), "day 10"), "");
    ASSERT_EQ(commands.run(player(), "recharge 100"), "");
    settle();
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    ASSERT_EQ(reached(Model::COMPETITION_TYPE_WARGOD_PAY), 1) << "its two days count together";
    tap("领取奖励");
    settle();
    EXPECT_EQ(reached(Model::COMPETITION_TYPE_WARGOD_PAY), 0);
    EXPECT_TRUE(shows("已领取"));
}

TEST_F(CompetitionInWorld, EachIconShowsOnItsOwnServerDaysWithItsDaysLeftUnderIt) {
    struct Case {
        const char* icon;
        int first, last;
        int64_t rechargeType;
    };
    const auto shownIcon = [](const char* name) {
        return LayerManager::createLayers().findNode(
            [name](Node& node) { return node.getName() == name && node.isShown(); });
    };
    for (const auto& [icon, first, last, rechargeType] :
         {Case{"competition", 5, 6, Model::COMPETITION_TYPE_HAMMER_PAY},
          Case{"shenhuataozhuang", 7, 8, Model::COMPETITION_TYPE_SUIT_PAY},
          Case{"godofwarbiping", 9, 10, Model::COMPETITION_TYPE_WARGOD_PAY},
          Case{"guzhoubiping", 11, 12, Model::COMPETITION_TYPE_GUZHOU_PAY}}) {
        for (int day = first - 1; day <= last + 1; ++day) {
            ASSERT_EQ(domain<devserver::GameMaster>().run(player(), fmt::format("day {}", day)), "");
            settle();
            const bool running = first <= day && day <= last;
            const Node* button = shownIcon(icon);
            EXPECT_EQ(button != nullptr, running) << icon << " on day " << day;
            if (!button) continue;
            EXPECT_TRUE(button->getChildByName("countDown")) << icon << " on day " << day;
            // The panel counts down to the same end as the icon: that of the event's last day, its last day too.
            EXPECT_EQ(Model::getInstance().getEndTime(rechargeType),
                      devserver::Calendar::lastSecondOf(server().calendar().midnight(), last - day + 1))
                << icon << " on day " << day;
        }
    }
}

/// A merged server counts its days from the merge, as its clients do, so the competitions of the first days run again
/// from it: the suit competition of days 7 and 8 goes with a merge on day 7, and comes on the seventh day after it
/// with its two days left, as its panel counts them too.
TEST_F(CompetitionInWorld, OnAMergedServerTheIconsFollowTheDaysSinceTheMerge) {
    const auto suitIcon = [] {
        return LayerManager::createLayers().findNode(
            [](Node& node) { return node.getName() == "shenhuataozhuang" && node.isShown(); });
    };
    devserver::GameMaster& commands = domain<devserver::GameMaster>();
    ASSERT_EQ(commands.run(player(), "day 7"), "");
    settle();
    ASSERT_TRUE(suitIcon());
    ASSERT_EQ(commands.run(player(), "merge on"), "");
    settle();
    EXPECT_FALSE(suitIcon()) << "the merge's first day";
    ASSERT_EQ(commands.run(player(), "day 13"), "");
    settle();
    ASSERT_TRUE(suitIcon()) << "the seventh day since the merge";
    EXPECT_TRUE(suitIcon()->getChildByName("countDown"));
    EXPECT_EQ(Model::getInstance().getActivityOfMinDay(2), std::optional<int64_t>(2));
    EXPECT_EQ(Model::getInstance().getEndTime(Model::COMPETITION_TYPE_SUIT_PAY),
              devserver::Calendar::lastSecondOf(server().calendar().midnight(), 2));
}

/// The war pet's events run on days 9 and 10. On the 11th every reward that the role had reached in them and left
/// unclaimed comes by mail, one letter a row in its row's words, and is claimed: a turn of the day, the clock moved
/// back and on, or a reconnect sends nothing more.
TEST_F(CompetitionInWorld, TheRewardsLeftUnclaimedWhenAnEventEndsComeByMailOnce) {
    devserver::GameMaster& commands = domain<devserver::GameMaster>();
    const auto& letters = devserver::Letters::inbox(player()).letters();
    const auto titles = [&letters] {
        std::vector<std::string> shown;
        for (const auto& letter : letters) shown.push_back(letter.title());
        return shown;
    };
    // 3.5 million diamonds reach the first two recharge tiers (990,000 and 3,240,000); the veteran's pet reaches its
    // first tier.
    ASSERT_EQ(commands.run(player(), "recharge 700"), "");
    ASSERT_EQ(competitionHooks().getGodOfWarLevel(), 1);
    // The first recharge tier is claimed before the end, into the bag.
    send::m_competition_pay_get_reward_tos(Model::COMPETITION_TYPE_WARGOD_PAY, 12);
    settle();
    const int before = letters.size();

    ASSERT_EQ(commands.run(player(), "day 11"), "");
    settle();
    // Beside them come the veteran's places on the flower boards, whose round ends with the same day.
    const auto flowers = std::ranges::count(letters, std::string("鲜花排行奖励"), &moxproto::p_letter::title);
    ASSERT_EQ(letters.size() - flowers, before + 2) << testing::PrintToString(titles());
    const auto recharge = std::ranges::find(letters, std::string("充值回馈奖励"), &moxproto::p_letter::title);
    ASSERT_NE(recharge, letters.end());
    EXPECT_EQ(recharge->text(), "亲爱的玩家，您在充值回馈活动中有奖励尚未领取，请查收附件。");
    std::vector<std::string> goods;
    for (const auto& item : recharge->goods()) goods.push_back(fmt::format("{}x{}", item.key(), item.val()));
    EXPECT_EQ(goods, (std::vector<std::string>{"23500603x20", "20000615x198", "22700101x2"})) << "the second tier's";
    const auto pet = std::ranges::find(letters, std::string("战宠比拼奖励"), &moxproto::p_letter::title);
    ASSERT_NE(pet, letters.end());
    EXPECT_EQ(pet->text(), "亲爱的玩家，这是您在战宠比拼中获得的奖励，请查收附件。");
    EXPECT_EQ(pet->goods_size(), 3);
    // Mailed is claimed: the pet's tier shows so.
    send::m_competition_level_info_tos(Model::COMPETITION_TYPE_WARGOD_LEVEL);
    settle();
    EXPECT_EQ(Model::getInstance().getShenQiTipNum(Model::COMPETITION_EVENT_WARPET, 2), 0);

    const int mailed = letters.size();
    for (const char* day : {"day 10", "day 11", "day 12"}) {
        ASSERT_EQ(commands.run(player(), day), "");
        settle();
    }
    EXPECT_EQ(letters.size(), mailed);
    server().dropConnections();
    ASSERT_TRUE(advanceUntil([] { return shows("网络断开是否进行重新连接"); }));
    tap("重连");
    ASSERT_TRUE(advanceUntil([this] { return server().isInGame(player()); }));
    settle();
    EXPECT_EQ(letters.size(), mailed);
}

}  // namespace

}  // namespace competitionInWorldTest
