#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "config/codes/MergeActKinds.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "features/quests/map/MapHooks.h"
#include "features/serverEvents/merge/HeFuHuoDongController.h"
#include "features/serverEvents/merge/HeFuHuoDongEvents.h"
#include "features/serverEvents/merge/HeFuHuoDongModel.h"
#include "features/serverEvents/merge/HeFuHuoDongPages.h"
#include "proto/merge_shop.send.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"

namespace mergeShopWorldTest {

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The merge shop's gift for killing a random boss.
constexpr int64_t RANDOM_BOSS_GIFT = 71;

/// A server merged on its opening day, whose merge shop the client asks as the random bosses' page does. The client
/// counts the days from the opening it logged in to, which are then the days since the merge.
class MergeShopWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        domain<devserver::GameMaster>().run(player(), "day 1");
        domain<devserver::GameMaster>().run(player(), "merge on");
        settle();
        listen<EventType::HEFU_SHOP_ITEMS>(this, [this](const MergeShopItems& log) { bought_ = log.items; });
    }
    std::vector<int64_t> askLog() {
        bought_.reset();
        HeFuHuoDongController::m_merge_shop_info_tos();
        EXPECT_TRUE(advanceUntil([this] { return bought_.has_value(); }, 5));
        return bought_.value_or(std::vector<int64_t>{});
    }
    std::optional<std::vector<int64_t>> bought_;
};

TEST_F(MergeShopWorld, TheRandomBossGiftIsTakenOnceADayApartFromTheKingCitysGift) {
    EXPECT_THAT(askLog(), IsEmpty());
    send::m_merge_shop_buy_tos(RANDOM_BOSS_GIFT, 1);
    ASSERT_TRUE(advanceUntil([] { return shows("领取奖励成功！"); }, 5));
    EXPECT_THAT(askLog(), ElementsAre(RANDOM_BOSS_GIFT)) << "the page greys its claim by this log";

    // The king city's owner still takes his piece of equipment, once a day.
    send::m_merge_shop_buy_tos(36, 1);
    ASSERT_TRUE(advanceUntil([this] { return askLog().size() == 2; }, 5));
    send::m_merge_shop_buy_tos(37, 1);
    ASSERT_TRUE(advanceUntil([] { return shows("奖励已经领取过了"); }, 5));
    EXPECT_THAT(askLog(), ElementsAre(36, RANDOM_BOSS_GIFT));
}

TEST_F(MergeShopWorld, TheNirvanaBossPageTakesTheRoleToItsMap) {
    domain<devserver::GameMaster>().run(player(), "day 2");
    settle();
    openPanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW, {.type = mergeAct::NIRVANA_BOSS});
    settle();
    tap("进入地图");
    EXPECT_TRUE(advanceUntilOn(MERGE_BOSS_MAP_ID, 5));
    EXPECT_THAT(panels(), testing::Not(testing::Contains("HeFuHuoDongView")));

    // The main screen's leave button takes the role back to the main city. Before, the map stood in the tables as a
    // field, which has no leave button, and the role found no way back but the world map.
    settle();
    tap("leaveBtn");
    settle();
    tap("confirm");
    EXPECT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID, 5));
}

TEST_F(MergeShopWorld, TheMapPanelOfTheNirvanaMapHearsOfTheBossesStandingOnIt) {
    constexpr int64_t NIRVANA_BOSS = 6400102;
    std::vector<MergeBossInfo> heard;
    listen<EventType::HEFU_BOSS_INFO_CHNAGE>(this, [&heard](const MergeBossInfo& info) { heard.push_back(info); });
    world().goTo(MERGE_BOSS_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(MERGE_BOSS_MAP_ID, 5));
    devserver::MapCopy& copy = *domain<devserver::Maps>().copyOf(player());
    const auto& boss =
        domain<devserver::Monsters>().spawn(copy, NIRVANA_BOSS, domain<devserver::Maps>().cellOf(player()));
    const int64_t bossId = boss.monsterid();
    const Cell bossCell{boss.pos().tx(), boss.pos().ty()};

    openPanel(EventType::OPEN_CLOSE_MAP_PANEL);
    ASSERT_TRUE(advanceUntil([&heard] { return !heard.empty(); }, 5));
    EXPECT_EQ(heard.back().map_id, MERGE_BOSS_MAP_ID);
    ASSERT_EQ(heard.back().list.size(), 1u);
    EXPECT_EQ(heard.back().list.front().monster_id, bossId);
    EXPECT_EQ(heard.back().list.front().monster_type_id, NIRVANA_BOSS);
    EXPECT_EQ(heard.back().list.front().cell, bossCell);

    // From another map the nirvana map's bosses are not listed.
    closePanel(EventType::OPEN_CLOSE_MAP_PANEL);
    world().goTo(MAIN_CITY_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID, 5));
    heard.clear();
    HeFuHuoDongController::m_hefu_boss_map_info_tos(MERGE_BOSS_MAP_ID);
    ASSERT_TRUE(advanceUntil([&heard] { return !heard.empty(); }, 5));
    EXPECT_TRUE(heard.back().list.empty());
}

/// A server that is merged while the role is in the world, as the developer's `merge on` does: on its opening day, so
/// that the client's days, counted from the opening that it logged in to, are those since the merge.
using MergingWorld = WorldTest;

TEST_F(MergingWorld, TheDailyRechargeGiftFollowsAMergeAndTheDayThatTurnsAfterIt) {
    auto& gm = domain<devserver::GameMaster>();
    gm.run(player(), "day 1");
    gm.run(player(), "recharge 100");
    settle();
    gm.run(player(), "merge on");
    const auto& pay = HeFuHuoDongModel::getInstance().getPayInfo();
    ASSERT_TRUE(advanceUntil([&pay] { return pay && pay->pay_money > 0; }, 5)) << "the merge tells today's recharge";

    const auto extras = mergeExtraPages();
    const auto gift = std::ranges::find(extras, std::string_view("每日充值"),
                                        [](const MergeExtraPage& page) { return std::string_view(page.label); });
    ASSERT_NE(gift, extras.end());
    const auto index = HeFuHuoDongModel::getInstance().getItemConfigs().size() + (gift - extras.begin()) + 1;
    openPanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW, {.index = static_cast<int>(index)});
    settle();
    tap("领取奖励");
    ASSERT_TRUE(advanceUntil([] { return shows("已领取"); }, 5));

    gm.run(player(), "day 2");
    EXPECT_TRUE(advanceUntil([&pay] { return pay && pay->pay_money == 0; }, 5)) << "a new day's recharge starts at 0";
}

/// A role that has played a new server from its opening day when it merges.
class NewServerMerging : public WorldTest {
protected:
    void SetUp() override {
        startWorld({.openingDay = 1});
        enterWorld();
    }
};

TEST_F(NewServerMerging, TheIconOfTheMergeEventsCountsDownFromTheMerge) {
    command("day 2");
    command("day 8");
    command("merge on");
    ASSERT_TRUE(advanceUntil([] { return find("hefuhuodong") != nullptr; }, 5));
    settle();
    Node* icon = find("hefuhuodong");
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->getChildByName("countDown"), nullptr) << "as a role that logs in to the merged server sees it";
}

TEST_F(NewServerMerging, ARechargeBeforeTheMergeLeavesTheIconItsCountDown) {
    // The server tells the merge's recharge ladder after each recharge, merged or not: "over" before the merge.
    command("recharge 30");
    command("day 8");
    command("merge on");
    ASSERT_TRUE(advanceUntil([] { return find("hefuhuodong") != nullptr; }, 5));
    settle();
    EXPECT_GT(HeFuHuoDongModel::getInstance().getLeftTime(), gameGlobal().serverTime);
    EXPECT_NE(find("hefuhuodong")->getChildByName("countDown"), nullptr);
}

}  // namespace

}  // namespace mergeShopWorldTest
