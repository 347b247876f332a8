#include <algorithm>

#include <fmt/format.h>

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "devserver/domains/Maps.h"
#include "features/crossServer/bonfire/server/Bonfires.h"
#include "game/scene/ElementsManager.h"

#include "features/crossServer/CrossServerModel.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/elements/MonsterElement.h"
#include "proto/cross_bonfire.pb.h"
#include "support/CrossServerFixture.h"
#include "support/WorldTest.h"

namespace bonfireTest {

using namespace moxproto;
using namespace testing;

namespace {

constexpr int64_t FIRE = 9001;
constexpr int64_t OTHER_FIRE = 9002;

class Bonfire : public CrossServerTest {
protected:
    /// The player picks the bonfire on the map.
    void pick(int64_t id) {
        MonsterElement fire;
        fire.id = id;
        fire.m_bIsBonFire = true;
        sceneHooks().elementPicked.emit(fire);
        frame();
    }

    void report(int64_t id, int64_t lifeTime, int64_t remainExp = 4800) {
        deliver<m_cross_bonfire_info_toc>(fmt::format(
            "monster_id: {} interval: 5 exp: 1200 grade: 30 remain_times: 7 remain_exp: {} remain_grade: 90 "
            "life_time: {}",
            id, remainExp, lifeTime));
    }
};

TEST_F(Bonfire, APickedFireShowsItsYieldAndBurnsDownToSpent) {
    pick(FIRE);
    EXPECT_EQ(requests(), Texts{"m_cross_bonfire_info_tos monster_id: 9001"});
    EXPECT_TRUE(shows("1次"));
    EXPECT_TRUE(shows("·每天都有篝火获取次数上限，请尽量寻找大篝火获取收益"));

    report(FIRE, now() + 100);
    EXPECT_THAT(texts(), IsSupersetOf({"篝火在", "1分40秒", "后消失", "每", "5", "秒获得", "1200", "经验+", "30",
                                       "修为", "4800", "经验，", "90", "7次"}));
    advance(1.05);
    EXPECT_TRUE(shows("1分39秒"));

    report(OTHER_FIRE, now() + 9, 1);
    EXPECT_TRUE(shows("4800"));

    advance(100);
    EXPECT_TRUE(shows("篝火已消失"));
    EXPECT_FALSE(shows("后消失"));
    EXPECT_FALSE(shows("4800"));
    EXPECT_THAT(texts(), Contains("0").Times(2));
    EXPECT_TRUE(isOpen("BonFireView"));
}

TEST_F(Bonfire, AFireWithNothingLeftIsSpentAtOnce) {
    pick(FIRE);
    report(FIRE, now() + 100, 0);
    EXPECT_TRUE(shows("篝火已消失"));
    EXPECT_FALSE(shows("1分40秒"));
}

TEST_F(Bonfire, TheFireLeavingTheMapClosesItsPanelButAnotherDoesNot) {
    pick(FIRE);
    pick(OTHER_FIRE);
    EXPECT_EQ(requests(), Texts{"m_cross_bonfire_info_tos monster_id: 9001"});
    dispatchEvent<EventType::MONSTER_IS_REMOVE>(OTHER_FIRE);
    EXPECT_TRUE(isOpen("BonFireView"));
    dispatchEvent<EventType::MONSTER_IS_REMOVE>(FIRE);
    frame();
    EXPECT_EQ(lastToast(), "篝火已消失!");
    EXPECT_FALSE(isOpen("BonFireView"));

    report(FIRE, now() + 100);  // with no panel, dropped
    deliver<m_cross_bonfire_disappear_toc>("big_bonfire: 5 littile_bonfire: 6");
    EXPECT_EQ(CrossServerModel::getInstance().bonFireTime->littile_bonfire, 6);
}

using BonfireInWorld = WorldTest;

MonsterElement* fireShown(const std::string& name) {
    for (const auto& [id, monster] : ElementsManager::getAllMonsterCache())
        if (monster->m_bIsBonFire && monster->mdata.monster_name == name) return monster;
    return nullptr;
}

/// No bonfire burnt on the island, so that its panel opened for nothing a player could pick; and the panel of one
/// that warmed the role showed the gains of its opening until it was opened again.
TEST_F(BonfireInWorld, TheFieldsFiresBurnAndOneWarmsARoleStandingBesideIt) {
    domain<devserver::Maps>().moveTo(player(), DEVIL_ISLAND_FIELD_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(DEVIL_ISLAND_FIELD_MAP_ID));
    settle();
    ASSERT_NE(fireShown("小篝火"), nullptr);
    MonsterElement* fire = fireShown("大篝火");
    ASSERT_NE(fire, nullptr);

    tap(*fire);
    ASSERT_TRUE(advanceUntil([] { return shows("120000"); }, 5)) << text::join(texts(), "|");
    EXPECT_THAT(texts(), IsSupersetOf({"篝火在", "后消失", "4800000", "1200", "20次"}));
    EXPECT_TRUE(shows("10分0秒") || shows("9分59秒"));

    // The pick walks the role, who stood some cells off, into the fire's warmth.
    const Cell at = fire->gridPosition();
    EXPECT_TRUE(advanceUntil([at] { return getGridDistance(ElementsManager::getMyPlayer().lastCell, at) <= 3; }, 10));
    // The open panel follows each gain: what it took off the fire's stock, and the gains left today.
    domain<devserver::Maps>().place(player(), {at.x + 1, at.y});
    ASSERT_TRUE(advanceUntil([] { return shows("19次"); }, 6)) << text::join(texts(), "|");
    EXPECT_TRUE(shows("4680000"));
    EXPECT_TRUE(shows("1170"));
    EXPECT_EQ(devserver::Bonfires::cultivation(player()), 30);  // it was counted off the fire's stock only
    EXPECT_EQ(std::ranges::count(texts(), "剩余1个"), 2);       // the island's panel: one fire of each kind

    // Burnt out, the fires leave the map and its panel, and the island's panel counts down to the next ones.
    world().pass(10 * 60 - 20);  // the fires were lit as the role came, some seconds ago
    if (!isOpen("BonFireView")) tap(*fireShown("大篝火"));
    ASSERT_TRUE(advanceUntil([] { return shows("篝火在"); }, 5));
    ASSERT_TRUE(advanceUntil([] { return !fireShown("大篝火") && !fireShown("小篝火"); }, 20));
    EXPECT_FALSE(isOpen("BonFireView"));
    EXPECT_THAT(toasts(), Contains("篝火已消失!"));
    EXPECT_FALSE(shows("剩余1个"));
    world().pass(2 * 60);
    ASSERT_TRUE(advanceUntil([] { return fireShown("大篝火") && fireShown("小篝火"); }, 5));
    EXPECT_EQ(std::ranges::count(texts(), "剩余1个"), 2);
}

/// A world whose day turns two minutes after the role comes in, while the fires lit on its arrival burn.
class BonfireAtMidnight : public WorldTest {
protected:
    void SetUp() override {
        startWorld({.openingDay = gallery::LocalWorld::SERVER_DAY, .startSecondOfDay = 23 * 3600 + 58 * 60});
        enterWorld();
    }
};

/// A fire's panel left open by a role out of its reach showed no gains left after midnight: only a gain told them.
TEST_F(BonfireAtMidnight, AnOpenPanelShowsTheNewDaysGains) {
    domain<devserver::Maps>().moveTo(player(), DEVIL_ISLAND_FIELD_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(DEVIL_ISLAND_FIELD_MAP_ID));
    settle();
    const MonsterElement* fire = fireShown("大篝火");
    ASSERT_NE(fire, nullptr);
    const Cell at = fire->gridPosition();
    domain<devserver::Maps>().place(player(), {at.x - 12, at.y + 12});
    player().daily("bonfire.gains") = 20;
    openPanel(EventType::OPEN_CLOSE_BON_FIRE_VIEW, {.id = fire->id});
    ASSERT_TRUE(advanceUntil([] { return shows("0次"); }, 5)) << text::join(texts(), "|");

    const int day = server().calendar().serverDay();
    ASSERT_TRUE(advanceUntil([this, day] { return server().calendar().serverDay() == day + 1; }, 180));
    advance(1);
    EXPECT_TRUE(isOpen("BonFireView"));
    EXPECT_TRUE(shows("20次")) << text::join(texts(), "|");
}

}  // namespace

}  // namespace bonfireTest
