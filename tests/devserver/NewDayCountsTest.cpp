/*
 * Checks that the daily counts a client shows are renewed at midnight without the client asking
 * again. Each entry of one table pairs the server's side, a write to the player's record of the
 * day, with the client's side, the request a panel sends and the model it reads. The test first
 * spends and asks for every count, then moves the clock to just before midnight and past it,
 * comparing what is shown at each stage. The guild must exist before anything is spent, since two
 * of the entries work on it.
 */
#include "config/derived/Instances.h"
#include "devserver/domains/GameMaster.h"
#include "features/activity/findTreasure/FindTreasureModel.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "features/bosses/hallOfFame/HallOfFameController.h"
#include "features/bosses/hallOfFame/HallOfFameModel.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/family/server/Guilds.h"
#include "features/instances/advanceBoss/AdvanceBossModel.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "features/instances/temple/TempleModel.h"
#include "proto/advboss_fb.send.h"
#include "proto/copy.send.h"
#include "proto/cross_4v4.send.h"
#include "proto/family.send.h"
#include "proto/fmlshop.send.h"
#include "proto/grade_boss.send.h"
#include "proto/hunt.send.h"
#include "proto/shendian.send.h"
#include "proto/team_boss.send.h"
#include "proto/xinghun_fb.pb.h"
#include "proto/xinghun_fb.send.h"
#include "support/WorldTest.h"
#include "tables/everyDayFBVO.h"
#include "tables/familyShop.h"
#include "tables/family_pay.h"
#include "tables/teamBoss.h"
#include "tables/xinghunFB.h"

#include <fmt/format.h>

namespace newDayCountsTest {

namespace {

using NewDayCounts = WorldTest;

const gameconfig::everyDayFBVORow& anInstance() {
    for (const auto& [mapId, row] : gameconfig::allEveryDayFBVO()) {
        // Star soul instances are passed over, as they have an entry of their own in the table.
        // Free entries are needed so that the spent count, 0, differs from the fresh one.
        if (row.copyType() != gameconfig::CopyType::STAR_SOUL && row.freeNum() > 0) return row;
    }
    throw std::logic_error("no instance with free entries");
}

gameconfig::teamBossRow aTeamBoss() {
    return *gameconfig::teamBoss().begin();
}

// Gives -1 both when no info has come and when the boss is not in it, a value that matches neither
// expected count.
int64_t teamBossChallenges() {
    const auto& info = BossFBModel::getInstance().teamBossInfo;
    if (!info) return -1;
    for (const auto& entry : *info) {
        if (entry.key == aTeamBoss().fbID()) return entry.val;
    }
    return -1;
}

// Spending, reading and the expected numbers all go through this one row, the table's first, so
// the table must not be empty.
gameconfig::familyShopRow aGuildShopRow() {
    return *gameconfig::familyShop().begin();
}

/// The guild's stock of the row left today, as the open shop lists it (sold out, it is not listed).
int64_t guildShopStock() {
    for (const auto& goods : FamilyModel::getInstance().getFamilyShopGoods()) {
        if (goods.id() == aGuildShopRow().id()) return goods.num();
    }
    return 0;
}

int64_t starSoulChallenges() {
    return gameconfig::xinghunFB().at(1).times();
}

// The kind is 1 here, in the key that the entry below spends and in the model's answer it reads;
// the three must stay the same.
int64_t sacrificesOfTheFirstKind() {
    return gameconfig::family_pay().at(1).times();
}

/// A count of the day that a panel shows, as the server keeps it and as the client has it.
struct DayCount {
    const char* panel;
    std::function<void(devserver::Player&)> spend;  ///< uses up today's
    std::function<void()> ask;                      ///< as the panel does when it opens
    std::function<int64_t()> shown;
    // Both are in the terms of what the panel shows: where it shows what is left, spent is 0 and
    // fresh is the day's allowance; where it shows what was used, spent is the number used and
    // fresh is 0.
    int64_t spent, fresh;
};

// Nothing in the client asks for these again at midnight: a panel left open as the day turns shows the new day's
// counts only because the server tells them, else it offers what the server refuses or refuses what it allows.
TEST_F(NewDayCounts, APanelLeftOpenAtMidnightShowsTheNewDaysCounts) {
    const int64_t mapId = anInstance().mapId();
    const DayCount counts[] = {
        {"instances' entries",
         [mapId](devserver::Player& player) {
             // All free entries are used and none bought, so nothing remains today; the next day
             // the free number is back.
             player.daily(fmt::format("copy.used.{}", mapId)) = anInstance().freeNum();
             player.daily(fmt::format("copy.bought.{}", mapId)) = 0;
         },
         [] { send::m_copy_progress_tos(); },
         [mapId] { return DungeonModel::getInstance().getFBRemainNumByMapId(mapId).value_or(-1); }, 0,
         anInstance().freeNum()},
        {"rebirth boss", [](devserver::Player& player) { player.daily("gradeBoss.challenges") = 1; },
         [] { send::m_grade_boss_info_tos(); },
         [] {
             const auto& info = BossFBModel::getInstance().gradeBossInfo.get();
             return info ? info->left_times : -1;
         },
         0, 1},
        {"team boss",
         [](devserver::Player& player) {
             // This count goes up: a spent day shows the full daily number, a new one 0.
             player.daily(fmt::format("teamBoss.challenges.{}", aTeamBoss().fbID())) = aTeamBoss().dailyTimes();
         },
         [] { send::m_team_boss_info_tos(0); }, teamBossChallenges, aTeamBoss().dailyTimes(), 0},
        {"temple", [](devserver::Player& player) { player.daily("temple.1") = 1; }, [] { send::m_shendian_info_tos(); },
         [] {
             const auto& left = TempleModel::getInstance().challengesLeft.get();
             return left.empty() ? -1 : left.front();
         },
         0, 1},
        {"advancement boss's summons", [](devserver::Player& player) { player.daily("advanceBoss.summons") = 3; },
         [] { send::m_advboss_fb_info_tos(); },
         [] {
             const auto& info = AdvanceBossModel::getInstance().summonInfo.get();
             return info ? int64_t{info->my_summon_times()} : -1;
         },
         3, 0},
        {"hall of fame's challenges", [](devserver::Player& player) { player.daily("hallOfFame.challenges") = 3; },
         [] { HallOfFameController::m_halloffame_fb_info_tos(0); },
         [] { return HallOfFameModel::getInstance().remainTimes(); }, 0, 3},
        {"star soul's challenges",
         [](devserver::Player& player) {
             // Uses the whole allowance with nothing bought on top, so 0 challenges are left until
             // the day turns.
             player.daily("starSoul.used") = starSoulChallenges();
             player.daily("starSoul.bought") = 0;
         },
         [] { send::m_xinghun_fb_info_tos(); },
         [] {
             const auto* info = DungeonModel::getInstance().getXingHunFBInfo();
             return info ? int64_t{info->tz_num()} : -1;
         },
         0, starSoulChallenges()},
        {"treasure hunt's free draw", [](devserver::Player& player) { player.markToday("hunt.free"); },
         [] { send::m_hunt_info_tos(); }, [] { return FindTreasureModel::getInstance().huntData.get().free_times; }, 0,
         1},
        {"3v3 arena's fights", [](devserver::Player& player) { player.daily("arena3v3.fights") = 2; },
         [] { send::m_cross_4v4_team_info_tos(); },
         [] { return int64_t{CrossServerModel::getInstance().teamInfo.get().today_times()}; }, 2, 0},
        {"guild sacrifice",
         [](devserver::Player& player) { player.daily("family.sacrifice1") = sacrificesOfTheFirstKind(); },
         [] { send::m_family_consume_info_tos(); },
         [] { return FamilyModel::getInstance().getSacrificeLeftTime().at(1); }, 0, sacrificesOfTheFirstKind()},
        {"guild shop's stock",
         [this](devserver::Player& player) {
             const auto* guild = domain<devserver::Guilds>().guildOf(player);
             // The stock sold today is kept on the player whose id is the guild's family id, not
             // on whoever buys. Both lookups are used unchecked, so this may run only once the
             // player has a guild.
             world().server().findPlayer(guild->family_id())->daily(fmt::format("fmlshop.{}", aGuildShopRow().id())) =
                 aGuildShopRow().num();
         },
         [] { send::m_fmlshop_list_tos(); }, guildShopStock, 0, aGuildShopRow().num()},
    };
    // Comes before any spending, because the sacrifice and the shop need a guild.
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "guild"), "");
    settle();
    for (const DayCount& count : counts) {
        // Spending writes straight to the server's record, and asking afterwards brings the spent
        // number to the client. The other way round, the reply could still carry the unspent one.
        count.spend(player());
        count.ask();
    }
    settle();
    for (const DayCount& count : counts) EXPECT_EQ(count.shown(), count.spent) << count.panel << ", today";

    // Moves the time but not the day, so the counts must stay spent. This shows that the change
    // seen later comes from midnight and not from the clock being set.
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "time 23:59"), "");
    settle();
    for (const DayCount& count : counts) EXPECT_EQ(count.shown(), count.spent) << count.panel << ", before midnight";
    // Ninety seconds from 23:59 end about half a minute into the next day. Nothing is asked again
    // here, so a fresh count can only have come from the server by itself.
    advance(90);
    for (const DayCount& count : counts) EXPECT_EQ(count.shown(), count.fresh) << count.panel << ", the next day";
}

}  // namespace

}  // namespace newDayCountsTest
