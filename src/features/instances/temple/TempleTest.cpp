/*
 * Checks the temples from both ends. The TempleRules tests deliver server messages by hand and
 * look at the requests, texts and toasts that follow, while the TemplePlay tests play through the
 * levels on the local server. Time moves only as far as a test advances it, so that countdowns can
 * be checked to the second.
 */
#include <fmt/format.h>

#include <set>

#include "config/Table.h"
#include "devserver/domains/Bag.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/mail/server/Letters.h"
#include "proto/common_fb.pb.h"
#include "proto/shendian.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ChallengeFixture.h"
#include "tables/shendian.h"

namespace templeTest {

using namespace moxproto;
using namespace testing;

namespace {

using TempleRules = ChallengeRules;
/// The veteran on the local server, who enters the temple from its window with an entry scroll.
class TemplePlay : public ChallengePlay {
protected:
    // The scroll is added while the window is open, and settle comes before the tap so that the
    // window knows of it. A failed ASSERT here only ends this helper, so the tests check the map
    // themselves afterwards.
    void enterTheFirstLevel() {
        open(EventType::OPEN_CLOSE_SHENDIAN_FB_VIEW);
        ASSERT_TRUE(domain<devserver::Bag>().add(player(), TEMPLE_SCROLL));
        settle();
        tap("enterBtn1");
        settle();
    }

    static constexpr int64_t TEMPLE_SCROLL = 22700100;
};

TEST_F(TempleRules, TempleWindowShowsRanksAndWhatEachDifficultyAllows) {
    changeRole([](auto& attr) { attr.set_level(85); });
    advance(0.5);  // what other features ask for at the new level goes out
    requests();
    openPanel(EventType::OPEN_CLOSE_SHENDIAN_FB_VIEW);
    EXPECT_EQ(requests(), (Texts{"m_shendian_rank_tos", "m_shendian_info_tos"}));
    deliver<m_shendian_rank_toc>(R"(list { rolename: "<b>甲" used_time: 3725 })");
    deliver<m_shendian_info_toc>("fighted_list { val: 0 } fighted_list { val: 1 } fighted_list { val: 1 }");
    // The rank's 3725 seconds are 1 hour, 2 minutes and 5 seconds, of which the end is looked for.
    // The tag in the name must appear as written, not act as markup. The first difficulty has 0
    // challenges left and so counts as done; another asks for level 90, which a role of level 85
    // lacks.
    for (const char* text : {"第一名:<b>甲", "2分5秒", "第二名:虚位以待", "*分*秒", "已挑战", "90级开启"})
        EXPECT_TRUE(shows(text)) << text;

    tap("开始挑战");
    // One tap does both: entry is asked for although the scroll is lacking, and the window to buy
    // it opens.
    EXPECT_THAT(requests(), Contains("m_common_fb_enter_tos fb_map_id: 520101"));
    EXPECT_THAT(panels(), Contains("GoodsBuyView"));
}

TEST_F(TempleRules, TempleGoesOnByHandOrCountsTenSecondsWhileTrusting) {
    arriveOn(520005);
    deliver<m_common_fb_boss_list_toc>("monster_statistic { max_num: 1 }");
    advance(1.6);
    // Three taps give two requests: the second follows at once and sends nothing, the third comes
    // 2 seconds later and sends again.
    tap("下一关");
    tap("下一关");
    advance(2);
    tap("下一关");
    EXPECT_THAT(requests(), Contains("m_common_fb_enter_tos fb_map_id: 520006").Times(2));

    // Below level 150 and without the card the tap only brings up the condition.
    tap("trustBtn");
    EXPECT_TRUE(shows("需要150级或购买王者、至尊月卡才能托管"));
    tap("cancel");
    changeRole([](auto& attr) { attr.set_level(150); });
    advance(0.5);  // what other features ask for at the new level goes out
    requests();
    tap("trustBtn");
    Texts counted = toasts();
    // The tap itself shows 10, and ten more seconds show 9 to 0, which makes eleven different
    // toasts.
    for (int second = 0; second < 10; ++second) {
        advance(1);
        counted.push_back(toasts().back());
    }
    EXPECT_EQ(counted.front(), "10秒后进入下一关");
    EXPECT_EQ(counted.back(), "0秒后进入下一关");
    EXPECT_EQ(std::set(counted.begin(), counted.end()).size(), 11u);
    EXPECT_EQ(requests("m_common_fb_"), Texts{"m_common_fb_enter_tos fb_map_id: 520006"});

    // With trusting off again, 12 seconds after a new count of dead bosses, longer than the
    // countdown, nothing has been sent.
    tap("trustBtn");
    deliver<m_common_fb_boss_list_toc>("monster_statistic { max_num: 1 }");
    advance(12);
    EXPECT_EQ(requests(), Texts{});
}

TEST_F(TempleRules, TempleIsLeftThirtySecondsAfterTheLastLevelThroughALongFrame) {
    arriveOn(520012);
    deliver<m_common_fb_boss_list_toc>("monster_statistic { max_num: 1 cur_num: 1 }");
    // The 35 seconds with a living boss exceed the 30 of the countdown, yet it must start in full
    // only when the boss is dead.
    advance(35);
    deliver<m_common_fb_boss_list_toc>("monster_statistic { max_num: 1 }");
    EXPECT_EQ(lastToast(), "30秒后退出副本");
    EXPECT_FALSE(find("前往下一关"));
    // 29 and 0.9 seconds stay just below 30 and send nothing; another 0.2 passes it and sends
    // exactly one quit.
    skip(29);
    advance(0.9);
    EXPECT_THAT(requests(), Not(Contains(StartsWith("m_common_fb"))));
    advance(0.2);
    EXPECT_THAT(requests(), Contains("m_common_fb_quit_tos").Times(1));
}

TEST_F(TemplePlay, TempleLevelsFollowEachOtherOnceADay) {
    enterTheFirstLevel();
    EXPECT_EQ(currentMap(), 520001);
    EXPECT_EQ(panels(), Texts{});
    EXPECT_THAT(textOf("boss"), EndsWith("(0/1)"));

    killAll();
    advance(2.1);
    tap("下一关");
    settle();
    EXPECT_EQ(currentMap(), 520002);
    EXPECT_FALSE(shows("前往下一关"));

    // The second level is left unfinished, so no total is shown, but the difficulty still counts
    // as challenged today.
    DungeonController::requestQuitFB();
    settle();
    EXPECT_FALSE(shows("通关总经验"));
    open(EventType::OPEN_CLOSE_SHENDIAN_FB_VIEW);
    EXPECT_TRUE(shows("已挑战"));
}

TEST_F(TemplePlay, AFullBagGetsTheClearedLevelsItemByMail) {
    constexpr int64_t ARMOUR = 1021003;  // one a cell
    enterTheFirstLevel();
    ASSERT_EQ(currentMap(), 520001);
    // The sample rows give no item; the level's row gives a piece of armour once the level is entered.
    config::substitute(
        gameconfig::shendian,
        fmt::format("map,hard_lv,section_id,enter_lv,enter_grade,enter_item,monster1,monster2,monster3,"
                    "reward_exp,reward_item,icon1,icon2,icon3\n520001,1,1,53,0,22700100|1,52000101|24|30,"
                    "52000102|24|30,52000103|24|30,710000,{}|1,3,4,1\n",
                    ARMOUR));
    // Armour does not stack, so one piece fills each free cell and the reward finds no room.
    while (devserver::Bag::container(player()).freeCells() > 0)
        ASSERT_TRUE(domain<devserver::Bag>().add(player(), ARMOUR));
    const int64_t held = devserver::Bag::count(player(), ARMOUR);

    killAll();
    const auto& letters = devserver::Letters::inbox(player()).letters();
    ASSERT_TRUE(advanceUntil([&] { return !letters.empty(); }));
    // An unchanged count shows that the piece in the letter was not put into the bag as well.
    EXPECT_EQ(devserver::Bag::count(player(), ARMOUR), held);
    EXPECT_EQ(letters[0].title(), "神殿奖励");
    ASSERT_EQ(letters[0].goods_size(), 1);
    EXPECT_EQ(letters[0].goods(0).key(), ARMOUR);
}

TEST_F(TemplePlay, TheLeaveButtonTakesTheRoleOutAndAQuitFromOutsideSaysWhy) {
    enterTheFirstLevel();
    ASSERT_EQ(currentMap(), 520001);
    requests();

    tap("leaveBtn");
    tap("confirm");
    EXPECT_THAT(requests(), Contains("m_common_fb_quit_tos"));
    settle();
    EXPECT_NE(currentMap(), 520001);
    EXPECT_FALSE(shows("通关总经验"));

    // The role is already outside, so the server must refuse this quit with its reason within 3
    // seconds.
    EXPECT_TRUE(aRefusalEndsItsMove([] {
        dispatchEvent<EventType::REQUEST_COMMON_FB_QUIT>();
        ASSERT_TRUE(advanceUntil([] { return !toasts().empty() && toasts().back() == "当前不在副本中"; }, 3));
    }));
}

}  // namespace

}  // namespace templeTest
