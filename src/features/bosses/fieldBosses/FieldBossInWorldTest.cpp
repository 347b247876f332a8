#include <cstdlib>
#include <map>

#include "config/WorldConstants.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "features/bosses/BossEvents.h"
#include "features/bosses/fieldOutline/DaBaoOutlineEvents.h"
#include "features/bosses/fieldOutline/DaBaoOutlineModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/dabao_fb.pb.h"
#include "support/ChallengeFixture.h"
#include "support/StandingMonsters.h"
#include "ui/windows/PanelOpener.h"

namespace fieldBossInWorldTest {

namespace {

// 九尾妖狐 is reached by teleporting to its entry map and walking on into 归墟二层, to its cell there.
constexpr int64_t BOSS_MAP = 800006;
constexpr Cell BOSS_CELL{30, 30};
constexpr int FIELD_TAB = 6;

using FieldBossInWorld = ChallengePlay;

bool nearTheBoss() {
    const Cell here = ElementsManager::getMyPlayer().gridPosition();
    return gameGlobal().map.mapId == BOSS_MAP && std::abs(here.x - BOSS_CELL.x) <= 3 &&
           std::abs(here.y - BOSS_CELL.y) <= 3;
}

TEST_F(FieldBossInWorld, TheTransferTeleportsToTheEntryMapAndWalksOnToTheBoss) {
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = FIELD_TAB});
    ASSERT_TRUE(advanceUntil([] { return !textOf("bossName").empty(); }));
    EXPECT_EQ(textOf("bossName"), "镇塔魔将 Lv.210") << "the strongest first, reached through an NPC";
    tap("九尾妖狐");
    EXPECT_EQ(textOf("bossName"), "九尾妖狐 Lv.190");
    // The third row's: 镇塔魔将 and 神殿之主 stand above it.
    tap("传  送", 3);
    ASSERT_TRUE(advanceUntil(nearTheBoss, 60))
        << "at " << currentMap() << " " << ElementsManager::getMyPlayer().gridPosition().x << ","
        << ElementsManager::getMyPlayer().gridPosition().y;
}

// The hall that the handbook's link opens stands on the handbook; a transfer to the boss's NPC leaves neither open
// behind the NPC's talk, as it leaves nothing behind the hall that the main screen's icon opens.
TEST_F(FieldBossInWorld, AHallOpenedFromTheHandbookLeavesNothingBehindTheNpcsTalk) {
    constexpr int EQUIPMENT_TAB = 3;
    openPanel(EventType::OPEN_CLOSE_NEWER_GUIDE_VIEW, {.index = EQUIPMENT_TAB});
    settle();
    ASSERT_TRUE(shows("挑战BOSS"));
    tap("前往");
    settle();
    tap("野外BOSS");
    ASSERT_TRUE(advanceUntil([] { return !textOf("bossName").empty(); }));
    EXPECT_EQ(textOf("bossName"), "镇塔魔将 Lv.210");
    const Texts underIt = panels();
    tap("传  送");
    ASSERT_TRUE(advanceUntil([&underIt] { return panels() != underIt && !panels().empty(); }, 30));
    settle();
    EXPECT_EQ(panels().size(), 1u) << testing::PrintToString(panels()) << " under " << testing::PrintToString(underIt);
}

TEST_F(FieldBossInWorld, TheBossLevelsCountTheBossesThatTheirMapsPlaceUntilTheyDie) {
    constexpr int64_t SECOND_FLOOR = 700002, MAGMA_GIANT = 70000203;
    static constexpr int BOSS_LEVELS_TAB = 7;
    const auto countsOfTheGiant = [] {
        openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = BOSS_LEVELS_TAB});
        settle();
        tap("70级BOSS");
        std::string counts = textOf("maps");
        closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
        return counts;
    };
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = BOSS_LEVELS_TAB});
    settle();
    EXPECT_TRUE(shows("1转BOSS")) << "the bosses of level 110 and more by their rebirth tier";
    EXPECT_FALSE(shows("0转BOSS"));
    closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
    // 蚩尤陵一层 places no boss; 镇魔塔一层 has the bounty's 魔甲虫 of level 70.
    EXPECT_EQ(countsOfTheGiant(), "蚩尤陵二层剩余数量1只传 送镇魔塔一层剩余数量1只传 送");

    domain<devserver::Maps>().moveTo(player(), SECOND_FLOOR);
    ASSERT_TRUE(advanceUntilOn(SECOND_FLOOR));
    settle();
    ASSERT_TRUE(standing(MAGMA_GIANT));
    devserver::MapCopy* copy = domain<devserver::Maps>().copyOf(player());
    ASSERT_TRUE(copy);
    killOnServer(*copy, MAGMA_GIANT);
    settle();
    EXPECT_EQ(countsOfTheGiant(), "蚩尤陵二层剩余数量0只传 送镇魔塔一层剩余数量1只传 送");
}

TEST_F(FieldBossInWorld, TheOutlinesGoOfABossWalkedToLeadsToAnNpcWhoseTalkTakesTheRoleToItsMap) {
    constexpr int64_t SECOND_FLOOR = 700002, MAGMA_GIANT = 70000203;
    openPanel(EventType::OPEN_CLOSE_DABAOOUTLINE_VIEW);
    EXPECT_THAT(requests(), testing::Contains("m_dabao_fb_info_tos"));
    ASSERT_TRUE(advanceUntil([] { return find("place1") != nullptr; }));
    const auto& kept = DaBaoOutlineModel::getInstance().getDaBaoBossInfo();
    const auto giant = std::ranges::find(kept, MAGMA_GIANT, &FieldBossRecord::typeid_);
    ASSERT_NE(giant, kept.end()) << "the veteran may enter 蚩尤陵";
    tap(fmt::format("place{}", giant - kept.begin() + 1));
    ASSERT_TRUE(shows("蚩尤陵二层")) << testing::PrintToString(texts());
    tap("前往");
    EXPECT_FALSE(isOpen("DaBaoOutlineView"));
    // Its NPC in the main city, not the super-VIP envoy, whose talk offers the boss's own floor among the others.
    ASSERT_TRUE(advanceUntil([] { return isOpen("LevelMapEnterView"); }, 30));
    EXPECT_EQ(currentMap(), MAIN_CITY_MAP_ID);
    EXPECT_TRUE(shows("野外首领"));
    EXPECT_TRUE(shows("殷墟二层"));
    tap("进入地图");
    ASSERT_TRUE(advanceUntilOn(SECOND_FLOOR, 30));
    settle();
    EXPECT_TRUE(standing(MAGMA_GIANT));
}

TEST_F(FieldBossInWorld, AFestivalBossStandsOnItsSlotsMapForTheSlotsHalfHourOfItsServerDays) {
    // Server day 10 is the third slot's: 13:00 to 13:30 on the guild contest's third map. The sixth, at 16:00, is a
    // merged server's.
    constexpr int64_t SLOT_MAP = 821003, ICE_DRAGON = 10110009, MERGED_SLOT_MAP = 821006, DEMON_CHIEF = 6400102;
    std::map<int64_t, int> states;
    listen<EventType::FESTIVAL_BOSS_INFO>(this, [&states](const moxproto::m_dabao_fb_info_toc& reply) {
        for (const auto& boss : reply.boss_info()) states[boss.typeid_()] = boss.state();
    });
    // What the festival's boss tab hears of it: 2 while it stands.
    const auto reported = [&states](int64_t boss) {
        states.clear();
        dispatchEvent<EventType::REQUEST_DABAO_FB_INFO>();
        settle();
        return states[boss];
    };
    const auto command = [this](const std::string& line) {
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), line), "");
        advance(1.5);
    };
    const auto goTo = [this](int64_t map) {
        domain<devserver::Maps>().moveTo(player(), map);
        ASSERT_TRUE(advanceUntilOn(map));
        settle();
    };
    goTo(SLOT_MAP);
    EXPECT_FALSE(standing(ICE_DRAGON)) << "at nine in the morning";
    EXPECT_EQ(reported(ICE_DRAGON), 1);

    command("time 13:00");
    EXPECT_TRUE(standing(ICE_DRAGON));
    EXPECT_EQ(reported(ICE_DRAGON), 2);
    command("time 13:30");
    EXPECT_FALSE(standing(ICE_DRAGON)) << "gone when its half hour ends";
    EXPECT_EQ(reported(ICE_DRAGON), 1);

    command("time 16:00");
    goTo(MERGED_SLOT_MAP);
    EXPECT_FALSE(standing(DEMON_CHIEF)) << "not on a server that has not merged";
    command("merge on");
    command("time 16:01");
    ASSERT_TRUE(standing(DEMON_CHIEF));
    killOnServer(*domain<devserver::Maps>().copyOf(player()), DEMON_CHIEF);
    advance(3);
    EXPECT_FALSE(standing(DEMON_CHIEF));
    EXPECT_EQ(reported(DEMON_CHIEF), 1) << "killed, it waits for the next slot";
}

}  // namespace

}  // namespace fieldBossInWorldTest
