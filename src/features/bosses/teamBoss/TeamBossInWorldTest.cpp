#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "features/instances/InstanceEvents.h"
#include "features/mail/server/Letters.h"
#include "game/items/ItemConstant.h"
#include "game/scene/ElementsManager.h"
#include "proto/broadcast.pb.h"
#include "proto/map.pb.h"
#include "proto/system.pb.h"
#include "proto/team_boss.pb.h"
#include "runtime/screen/PanelManager.h"
#include "support/Links.h"
#include "support/SecondPlayerTest.h"
#include "tables/monsterVO.h"
#include "tables/teamBoss.h"
#include "ui/controls/EditBox.h"
#include "ui/lists/TableView.h"
#include "ui/windows/PanelOpener.h"

namespace teamBossInWorldTest {

using namespace moxproto;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// The monsters of the copy that serve nobody: those that the map holds, apart from the roles' own followers (a
/// fighting child, a battle pet).
std::vector<const moxproto::p_map_monster*> wildMonsters(const devserver::MapCopy& copy) {
    std::vector<const moxproto::p_map_monster*> wild;
    for (const auto& [id, monster] : copy.monsters)
        if (devserver::servesNobody(monster)) wild.push_back(&monster);
    return wild;
}

constexpr int TEAM_BOSS_TAB = 8;
constexpr int64_t FIRST_TEAM_BOSS = 1;

/// The veteran, who leads, and a second player of the world by a socket of his own.
class TeamBossInWorld : public SecondPlayerTest {
protected:
    void SetUp() override {
        SecondPlayerTest::SetUp();
        auto& other = *devserver::Roles::of(createOther()).mutable_attr();
        other.set_level(100);
        // As strong as the veteran, so that the rooms the veteran makes take him.
        other.set_combat_power(devserver::Roles::of(player()).attr().combat_power());
        joinOther();
        peerSends<m_map_enter_tos>();
        settle();
    }

    /// The veteran's own room for the first team boss, as the creation dialog offers it.
    void createRoom() {
        openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = TEAM_BOSS_TAB});
        settle();
        tap("创建队伍");
        settle();
        tap("确 定");
        ASSERT_TRUE(advanceUntil([] { return find("开始挑战") != nullptr; }));
    }

    /// The second player finds the room in the list and joins it.
    void otherJoins() {
        peerSends<m_team_boss_info_tos>("fb_id: 1");
        const auto lists = peerHears<m_team_boss_info_toc>();
        ASSERT_EQ(lists.back().type(), 2);
        ASSERT_EQ(lists.back().team_info_size(), 1) << "the room of one client is listed for another";
        const auto& room = lists.back().team_info(0);
        EXPECT_EQ(room.leader_name(), player().name);
        EXPECT_EQ(room.curr_num(), 1);
        peerSends<m_team_boss_join_tos>(fmt::format("team_id: {}", room.team_id()));
        const auto news = peerHears<m_team_boss_info_toc>();
        ASSERT_EQ(news.back().type(), 1);
        ASSERT_EQ(news.back().team_info(0).roles_size(), 2);
        ASSERT_TRUE(advanceUntil([] { return shows("路人甲"); })) << "the leader's room shows who joined";
    }

    devserver::MapCopy* copyOf(devserver::Player& role) { return domain<devserver::Maps>().copyOf(role); }
};

TEST_F(TeamBossInWorld, TwoPlayersMeetInARoomFightItsBossTogetherAndRollForTheDrops) {
    const auto row = gameconfig::teamBoss().at(FIRST_TEAM_BOSS);
    const int64_t mapId = row.mapId();
    createRoom();
    otherJoins();

    tap("开始挑战");
    settle();
    EXPECT_THAT(toasts(), Contains("还有队员未准备"));
    EXPECT_NE(gameGlobal().map.mapId, mapId);
    peerSends<m_team_boss_op_tos>("fb_id: 1 op_type: 1");
    settle();
    tap("开始挑战");
    ASSERT_TRUE(advanceUntilOn(mapId));
    EXPECT_EQ(textOf("mapname"), row.fbName()) << "the map's corner names the boss's own place";
    ASSERT_EQ(copyOf(*other_), copyOf(player())) << "both fight on one copy of the boss's map";
    peer_->take<m_team_boss_info_toc>();

    // The boss alone waits there; its death pays each the clear's reward and offers its drops to both.
    devserver::MapCopy& copy = *copyOf(player());
    const auto wild = wildMonsters(copy);
    ASSERT_EQ(wild.size(), 1u);
    const int64_t bossId = wild[0]->monsterid();
    EXPECT_EQ(wild[0]->typeid_(), row.bossid());
    const int64_t rewards = devserver::Bag::count(*other_, row.item().typeid_);
    auto& monsters = domain<devserver::Monsters>();
    monsters.provoke(bossId, player());
    monsters.kill(copy, bossId);
    ASSERT_TRUE(advanceUntil([] { return find("dice") != nullptr; }));
    EXPECT_EQ(devserver::Bag::count(*other_, row.item().typeid_), rewards + row.item().num);
    EXPECT_THAT(copy.drops, IsEmpty()) << "the drops go round by the dice, none lies on the ground for the killer";

    const auto offered = peerHears<m_team_boss_roll_info_toc>();
    const auto drops = gameconfig::monsterVO().at(row.bossid()).DropShowId();
    ASSERT_EQ(offered.back().roll_info_size(), std::ssize(drops));
    // The other rolls for each and the leader gives it up: the item is the other's once both have chosen. The first
    // drop, a stone, stays in the bag as it is.
    const int64_t stone = offered.back().roll_info(0).typeid_();
    const int64_t stones = devserver::Bag::count(*other_, stone);
    for (const auto& roll : offered.back().roll_info()) {
        const int64_t before = devserver::Bag::count(*other_, stone);
        peerSends<m_team_boss_roll_tos>(fmt::format("id: {} type: 1", roll.id()));
        EXPECT_EQ(awaitPeer<m_team_boss_roll_toc>().id(), roll.id());
        EXPECT_EQ(devserver::Bag::count(*other_, stone), before) << "the roll waits for the leader";
        tap("closeBtn");
        tap("确定");
        EXPECT_EQ(awaitPeer<m_team_boss_roll_finish_toc>().id(), roll.id());
        EXPECT_EQ(devserver::Bag::count(*other_, stone), stones + 1);
    }
    EXPECT_FALSE(find("dice")) << "no drop is left";

    dispatchEvent<EventType::REQUEST_COMMON_FB_QUIT>();
    ASSERT_TRUE(advanceUntilOff(mapId));
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = TEAM_BOSS_TAB});
    settle();
    EXPECT_THAT(textOf("cards"), HasSubstr(fmt::format("剩余次数：{}", row.dailyTimes() - 1)));
}

TEST_F(TeamBossInWorld, AFullBagGetsTheClearsRewardAndTheDropItWinsByMail) {
    constexpr int64_t ARMOUR = 1021003;
    const auto row = gameconfig::teamBoss().at(FIRST_TEAM_BOSS);
    createRoom();
    otherJoins();
    peerSends<m_team_boss_op_tos>("fb_id: 1 op_type: 1");
    settle();
    tap("开始挑战");
    ASSERT_TRUE(advanceUntilOn(row.mapId()));

    while (devserver::Bag::container(*other_).freeCells() > 0)
        ASSERT_TRUE(domain<devserver::Bag>().add(*other_, ARMOUR));
    const int64_t held = devserver::Bag::count(*other_, row.item().typeid_);
    devserver::MapCopy& copy = *copyOf(player());
    const auto wild = wildMonsters(copy);
    ASSERT_EQ(wild.size(), 1u);
    auto& monsters = domain<devserver::Monsters>();
    monsters.provoke(wild[0]->monsterid(), player());
    monsters.kill(copy, wild[0]->monsterid());
    ASSERT_TRUE(advanceUntil([] { return find("dice") != nullptr; }));
    EXPECT_EQ(devserver::Bag::count(*other_, row.item().typeid_), held);
    const auto& letters = devserver::Letters::inbox(*other_).letters();
    ASSERT_EQ(letters.size(), 1);
    EXPECT_EQ(letters[0].title(), "组队BOSS奖励");
    ASSERT_EQ(letters[0].goods_size(), 1);
    EXPECT_EQ(letters[0].goods(0).key(), row.item().typeid_);
    EXPECT_EQ(letters[0].goods(0).val(), row.item().num);

    // The other rolls for each drop in turn and the leader gives it up: strengthening stones go to the other's count,
    // which a full bag does not stop, and a drop that lies in a bag follows the reward by mail.
    const auto offered = peerHears<m_team_boss_roll_info_toc>();
    ASSERT_FALSE(offered.empty());
    ASSERT_GE(offered.back().roll_info_size(), 2);
    const auto winOne = [&](const p_team_boss_roll& roll) {
        peerSends<m_team_boss_roll_tos>(fmt::format("id: {} type: 1", roll.id()));
        EXPECT_EQ(awaitPeer<m_team_boss_roll_toc>().id(), roll.id());
        tap("closeBtn");
        tap("确定");
        EXPECT_EQ(awaitPeer<m_team_boss_roll_finish_toc>().id(), roll.id());
    };
    const auto& stones = offered.back().roll_info(0);
    ASSERT_EQ(stones.typeid_(), ItemId::RECYCLE_STONE);
    const int64_t stonesHeld = devserver::Roles::of(*other_).attr().strong();
    winOne(stones);
    EXPECT_EQ(devserver::Roles::of(*other_).attr().strong(), stonesHeld + 1);
    EXPECT_EQ(letters.size(), 1);

    const auto& roll = offered.back().roll_info(1);
    const int64_t drops = devserver::Bag::count(*other_, roll.typeid_());
    winOne(roll);
    EXPECT_EQ(devserver::Bag::count(*other_, roll.typeid_()), drops);
    ASSERT_EQ(letters.size(), 2);
    EXPECT_EQ(letters[0].title(), "组队BOSS奖励");
    ASSERT_EQ(letters[0].goods_size(), 1);
    EXPECT_EQ(letters[0].goods(0).key(), roll.typeid_());
}

TEST_F(TeamBossInWorld, ALeaderWhoLeavesHandsTheRoomOnAndALockedRoomWantsItsPassword) {
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = TEAM_BOSS_TAB});
    settle();
    tap("创建队伍");
    settle();
    tap("队伍密码：");
    dynamic_cast<EditBox&>(*find("password")).setString("12");
    tap("确 定");
    ASSERT_TRUE(advanceUntil([] { return find("开始挑战") != nullptr; }));

    peerSends<m_team_boss_info_tos>("fb_id: 1");
    const int64_t roomId = awaitPeer<m_team_boss_info_toc>().team_info(0).team_id();
    peerSends<m_team_boss_join_tos>(fmt::format("team_id: {} password: \"21\"", roomId));
    EXPECT_EQ(awaitPeer<m_system_error_toc>().error_info(), "密码错误");
    peerSends<m_team_boss_join_tos>(fmt::format("team_id: {} password: \"12\"", roomId));
    ASSERT_EQ(awaitPeer<m_team_boss_info_toc>().type(), 1);

    tap("退出队伍");
    ASSERT_TRUE(advanceUntil([] { return shows("只显示可加入队伍"); })) << "the leader is back at the list";
    const auto news = peerHears<m_team_boss_info_toc>();
    ASSERT_EQ(news.back().type(), 1);
    EXPECT_EQ(news.back().team_info(0).leader_id(), other_->id) << "the room is the other's now";
    EXPECT_TRUE(news.back().team_info(0).roles(0).is_leader());
}

TEST_F(TeamBossInWorld, ALeadersCallInTheWorldChannelTakesAnotherIntoTheRoom) {
    peerSends<m_team_boss_create_tos>("fb_id: 1");
    ASSERT_EQ(awaitPeer<m_team_boss_info_toc>().type(), 1);
    peerSends<m_team_boss_op_tos>("fb_id: 1 op_type: 7");
    EXPECT_THAT(peerHears<m_broadcast_general_toc>().back().content(), HasSubstr("狼王洞窟招募队友（1/4）"));
    ASSERT_TRUE(advanceUntil([] { return shows("招募队友"); }));
    tapLink("《加入队伍》");  // the chat box opens the chat, where the link is followed
    settle();
    tapLink("《加入队伍》");
    ASSERT_TRUE(advanceUntil([] { return find("准 备") != nullptr; })) << "the veteran is in the other's room";
    EXPECT_TRUE(shows("路人甲"));
    EXPECT_EQ(peerHears<m_team_boss_info_toc>().back().type(), 6) << "the leader hears who joined";

    peerSends<m_team_boss_op_tos>("fb_id: 1 op_type: 7");
    settle();
    EXPECT_THAT(peer_->take<m_broadcast_general_toc>(), IsEmpty()) << "one call in 15 seconds";
}

/// The members go in one after another: each sees the others there, and none stands on another's cell.
TEST_F(TeamBossInWorld, TheMembersWhoGoInSeeEachOtherOnCellsOfTheirOwn) {
    const auto row = gameconfig::teamBoss().at(FIRST_TEAM_BOSS);
    peerSends<m_team_boss_create_tos>("fb_id: 1");
    ASSERT_EQ(awaitPeer<m_team_boss_info_toc>().type(), 1);
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = TEAM_BOSS_TAB});
    settle();
    tap("加入队伍");
    ASSERT_TRUE(advanceUntil([] { return find("加 入") != nullptr; }));
    tap("加 入");
    ASSERT_TRUE(advanceUntil([] { return find("准 备") != nullptr; }));
    tap("准 备");
    ASSERT_TRUE(advanceUntil([] { return find("取消准备") != nullptr; }));
    peerSends<m_team_boss_op_tos>("fb_id: 1 op_type: 4");
    auto& maps = domain<devserver::Maps>();
    ASSERT_TRUE(advanceUntil([&] {
        const devserver::MapCopy* copy = maps.copyOf(player());
        return copy && copy->mapId == row.mapId() && maps.copyOf(*other_) == copy;
    }));
    EXPECT_NE(maps.cellOf(player()), maps.cellOf(*other_)) << "each lands on a cell of its own";
    ASSERT_TRUE(advanceUntilOn(row.mapId()));
    settle();
    const auto& players = ElementsManager::getAllPlayers();
    ASSERT_TRUE(players.contains(other_->id)) << "the leader, who went in first, stands there";
    EXPECT_TRUE(players.at(other_->id)->isVisible());
}

/// Every team boss that opens on a later server day than the first, as two players meet for it: the other leads, the
/// veteran picks its card, joins from its list and readies, and both go to the boss's own map, where its death pays
/// each and offers its drops. The other, who leaves first, may wait in a new room at once while the veteran stays.
TEST_F(TeamBossInWorld, TheLaterDaysBossesAreFoughtByTwoAndWhoLeavesFirstIsFreeForAnotherRoom) {
    auto& monsters = domain<devserver::Monsters>();
    for (const auto& row : gameconfig::teamBoss()) {
        if (row.openDay() <= 1) continue;
        SCOPED_TRACE(row.fbName());
        const int64_t fbId = row.fbID(), mapId = row.mapId();
        ASSERT_LE(row.openDay(), server().calendar().serverDay());
        for (devserver::Player* role : {&player(), other_}) {
            devserver::Roles::of(*role).mutable_attr()->set_grade(row.grade());
            if (row.ticket()) ASSERT_TRUE(domain<devserver::Bag>().add(*role, {row.ticket()}));
        }
        const int64_t tickets = devserver::Bag::count(player(), row.ticket().typeid_);

        peerSends<m_team_boss_create_tos>(fmt::format("fb_id: {}", fbId));
        ASSERT_EQ(awaitPeer<m_team_boss_info_toc>().type(), 1);
        // The veteran picks the boss's card and joins from its list of rooms.
        openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = TEAM_BOSS_TAB});
        settle();
        auto* cards = dynamic_cast<TableView*>(find("cards"));
        ASSERT_TRUE(cards);
        TableCell* card = cards->getCellByIndex(static_cast<int>(fbId));
        ASSERT_TRUE(card);
        tap(*card);
        tap("加入队伍");
        ASSERT_TRUE(advanceUntil([] { return find("加 入") != nullptr; })) << "the other's room is listed";
        EXPECT_TRUE(shows(row.grade() > 0 ? "需要转生：" : "需要等级："));
        tap("加 入");
        ASSERT_TRUE(advanceUntil([] { return find("准 备") != nullptr; })) << "the veteran is in the other's room";
        tap("准 备");
        ASSERT_TRUE(advanceUntil([] { return find("取消准备") != nullptr; }));
        peerSends<m_team_boss_op_tos>(fmt::format("fb_id: {} op_type: 4", fbId));
        ASSERT_TRUE(advanceUntilOn(mapId));
        EXPECT_EQ(textOf("mapname"), row.fbName()) << "the map's corner names the boss's own place";
        devserver::MapCopy& copy = *copyOf(player());
        ASSERT_EQ(copyOf(*other_), &copy);
        EXPECT_EQ(devserver::Bag::count(player(), row.ticket().typeid_), tickets - row.ticket().num);

        const auto wild = wildMonsters(copy);
        ASSERT_EQ(wild.size(), 1u);
        EXPECT_EQ(wild[0]->typeid_(), row.bossid());
        const int64_t rewards = devserver::Bag::count(player(), row.item().typeid_);
        monsters.provoke(wild[0]->monsterid(), player());
        monsters.kill(copy, wild[0]->monsterid());
        ASSERT_TRUE(advanceUntil([] { return find("dice") != nullptr; })) << "the drops go round";
        EXPECT_EQ(devserver::Bag::count(player(), row.item().typeid_), rewards + row.item().num);
        EXPECT_FALSE(peerHears<m_team_boss_roll_info_toc>().empty());

        peerSends<m_common_fb_quit_tos>();
        ASSERT_TRUE(advanceUntil([&] { return copyOf(*other_) != &copy; }));
        peer_->take<m_team_boss_info_toc>();
        peerSends<m_team_boss_create_tos>(fmt::format("fb_id: {}", fbId));
        EXPECT_EQ(awaitPeer<m_team_boss_info_toc>().type(), 1) << "the one who left waits in a room of his own";
        peerSends<m_team_boss_op_tos>(fmt::format("fb_id: {} op_type: 3", fbId));

        PanelManager::clearView();
        while (find("dice")) {
            tap("closeBtn");
            tap("确定");
        }
        dispatchEvent<EventType::REQUEST_COMMON_FB_QUIT>();
        ASSERT_TRUE(advanceUntilOff(mapId));
        peer_->take<m_team_boss_info_toc>();
    }
}

}  // namespace

}  // namespace teamBossInWorldTest
