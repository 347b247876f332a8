/*
 * Runs the personal-boss tab in a test client: each case puts its own design rows in place, opens
 * the boss hall, answers the request for entry counts, and compares texts, sent requests and open
 * panels with what those rows imply. The fixture supplies four bosses and the entry conditions of
 * three maps; the two read-ahead cases replace the boss rows but keep the conditions. The order
 * matters, because the tab draws its list and details only once counts arrive.
 */
#include "engine/Stage.h"
#include "features/bosses/personalBoss/PersonalBossModel.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "game/animation/AnimationManager.h"
#include "proto/copy.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "support/ClientTest.h"
#include "support/Glyphs.h"
#include "support/RoleStates.h"
#include "support/Waiting.h"
#include "tables/everyDayFBVO.h"
#include "tables/mapServerVO.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"

namespace personalBossTest {

using namespace moxproto;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

class PersonalBoss : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // A hidden boss lies before the listed ones.
        config::substitute(gameconfig::everyDayFBVO,
                           "mapId,copyType,name,freeNum,opendays,monster1,dropShowId,show\n"
                           "610001,5,甲,1,1,61000101,1011008,0\n"
                           "610002,5,乙,2,1,61000101,1011009|25100401,1\n"
                           "610003,5,丙,1,99,61000101,1011010,1\n"
                           "610004,5,丁,1,1,61000101,1011011,1\n");
        // The conditions differ so that each case can tell the bosses apart: 610002 asks for
        // nothing but level 0, 610003 for level 1 and two scrolls, 610004 for VIP 3, one rebirth
        // and level 80.
        config::substitute(gameconfig::mapServerVO,
                           "map_id,enter_free_vip_level,enter_reincarnation,enter_level,enter_cost\n"
                           "610002,0,0,0,0\n610003,0,0,1,\"20000702|2\"\n610004,3,1,80,0\n");
        // Level 100 passes all the level conditions above, so only VIP, rebirth, scrolls or used
        // entries can hold an entry back.
        setRole(100);
    }

    // Opens the hall on this tab, checks that opening alone asks for the counts, then answers with
    // `counts`. Without the answer there would be no list to tap and no condition to read.
    void openWith(const std::string& counts) {
        openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 3});
        EXPECT_THAT(requests(), Contains("m_copy_progress_tos"));
        deliver<m_copy_progress_toc>(counts);
    }
};

TEST_F(PersonalBoss, OnlyListedBossesShowEachWithItsOwnDrops) {
    auto& model = PersonalBossModel::getInstance();
    EXPECT_EQ(model.getPersonalFBVO().size(), 4u) << "the hidden one is still a personal-boss map";
    // Only 610001 has `show` 0, which leaves 610002, 610003 and 610004, in table order.
    ASSERT_EQ(model.getPersonalFBVO2().size(), 3u);
    EXPECT_THAT(model.getFBRewardDataByIndex(1), ElementsAre(1011009, 25100401));
    // The two lookups count differently: 1 is the hidden 610001 in the whole list, but 610002
    // among the listed bosses and their drops.
    EXPECT_EQ(PersonalBossModel::getFBDataByIndex(1).mapId(), 610001);
}

TEST_F(PersonalBoss, TheFirstBossWithEntriesLeftIsShownAndEnteredWhenEverythingIsMet) {
    // Map, used, bought: 乙 is used up, 丙 has one left but wants scrolls, 丁 one left.
    openWith("enter_list: [610002, 2, 0, 610003, 0, 0, 610004, 0, 0]");
    // 乙 has 2 free entries and none remaining, so its row reads 2 - 0 = 2 used of 2.
    EXPECT_TRUE(shows("（2/2）"));
    // The level comes first for 丙 because its VIP and rebirth demands are 0 and give no line.
    EXPECT_EQ(textOf("cond1"), "最低挑战等级：1");
    EXPECT_EQ(textOf("cond2"), "需要副本卷轴：0/2");
    tap("进 入");
    // The request is sent even with 0 of 2 scrolls; the unmet condition only keeps the panel open.
    EXPECT_EQ(requests(), Texts{"m_copy_enter_tos map_id: 610003"});
    EXPECT_THAT(panels(), Contains("BossFBView")) << "the scrolls are short";

    tap("丁");
    EXPECT_EQ(textOf("cond1"), "最低VIP等级：3");
    EXPECT_EQ(textOf("cond2"), "最低挑战转生：1");
    EXPECT_EQ(textOf("cond3"), "最低挑战等级：80");
    // 丁 costs no scroll, so its conditions end at the third line.
    EXPECT_FALSE(find("cond4"));
    setRole(100, 3);
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_grade(1); });
    // The conditions are worked out when a boss's details are shown. Going to 乙 and back to 丁
    // makes the tab weigh the new VIP level and rebirth before entering.
    tap("乙");
    tap("丁");
    tap("进 入");
    EXPECT_EQ(requests(), Texts{"m_copy_enter_tos map_id: 610004"});
    // With everything met, an entry left and opening day 1 reached, entering also closes the hall.
    EXPECT_THAT(panels(), Not(Contains("BossFBView")));
}

TEST_F(PersonalBoss, TheFigureOfTheBossShownFirstIsReadAheadWhileAnOpenerOfTheHallIsOnScreen) {
    // 乙, 丙 and 丁 stand three monsters of their own skins (10001102, 10004003, 10000112).
    config::substitute(gameconfig::everyDayFBVO,
                       "mapId,copyType,name,freeNum,opendays,monster1,dropShowId,show\n"
                       "610002,5,乙,2,1,61000101,1011009,1\n"
                       "610003,5,丙,1,1,80000050,1011010,1\n"
                       "610004,5,丁,1,1,80000070,1011011,1\n");
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    // The counts come before any opener, so the choice is already settled: 乙 has 0 left and 丙 has
    // 1, which makes 丙's skin, 10004003, the one to wait for.
    deliver<m_copy_progress_toc>("enter_list: [610002, 2, 0, 610003, 0, 0, 610004, 0, 0]");
    const auto read = [] { return AnimationManager::isDescriptorRead(AnimationManager::TYPE_MONSTER, "10004003"); };
    // The condition never holds, so the frames run to their limit and give an unwanted read time
    // to happen before its absence is checked.
    framesUntil([] { return false; }, 40);
    ASSERT_FALSE(read()) << "no opener on screen";

    PanelsAhead::mayOpen(LayerManager::uiLayer().addChild(Node::create()), EventType::OPEN_CLOSE_BOSSFB_VIEW);
    EXPECT_TRUE(framesUntil(read)) << "丙, the first with an entry left";
}

TEST_F(PersonalBoss, TheNamesAndButtonsAreRasterisedAheadWhileAnOpenerOfTheHallIsOnScreen) {
    // Rare characters, which no preparation of common ones holds.
    config::substitute(gameconfig::everyDayFBVO,
                       "mapId,copyType,name,freeNum,opendays,monster1,dropShowId,show\n"
                       "610002,5,饕餮,2,1,61000101,1011009,1\n"
                       "610003,5,魑魅,1,1,80000050,1011010,1\n");
    readAheadFromAnOpener(EventType::OPEN_CLOSE_BOSSFB_VIEW);
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 3});
    const PanelSlot& hall = *PanelRegistry::findByEvent(EventType::OPEN_CLOSE_BOSSFB_VIEW);
    ASSERT_TRUE(decodedUntil([&] { return hall.getNode() && !hall.isWaitingForPictures(); }, 1, [] { frame(); }));
    // The list is built only on this message, so it must come before the texts are examined; the
    // wait above has already seen the hall's node and pictures ready.
    deliver<m_copy_progress_toc>("enter_list: [610002, 2, 0, 610003, 0, 0]");
    EXPECT_THAT(textsNotRasterised(*hall.getNode(), {"饕餮", "魑魅", "购买卷轴", "进 入"}), testing::IsEmpty());
}

TEST_F(PersonalBoss, WithNoEntriesLeftTheFirstIsShownAndThePanelStays) {
    // Every boss is used up (2 of 2, 1 of 1, 1 of 1), so the choice falls back to the first listed
    // one, 乙.
    openWith("enter_list: [610002, 2, 0, 610003, 1, 0, 610004, 1, 0]");
    EXPECT_TRUE(shows("（2/2）"));
    EXPECT_EQ(textOf("cond1"), "最低挑战等级：0");
    tap("进 入");
    // 乙's conditions are all met, yet with 0 entries left the request goes out and the panel
    // stays.
    EXPECT_EQ(requests(), Texts{"m_copy_enter_tos map_id: 610002"});
    EXPECT_THAT(panels(), Contains("BossFBView"));
}

}  // namespace

}  // namespace personalBossTest
