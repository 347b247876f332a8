/*
 * Checks the entry rules of the treasure maps from the outside, and one whole visit. The rules
 * tests change the role and look at the toast or the chosen map; the play test runs against the
 * development server, so its scroll is really added to a bag and taken from it.
 */
#include "config/WorldConstants.h"
#include "devserver/domains/Bag.h"
#include "features/instances/treasureMaps/TreasureMapModel.h"
#include "features/mainScreen/MainUIEvents.h"
#include "support/ChallengeFixture.h"

namespace treasureMapsTest {

using namespace moxproto;
using namespace testing;

namespace {

using TreasureMapsRules = ChallengeRules;
using TreasureMapsPlay = ChallengePlay;

TEST_F(TreasureMapsRules, TreasureMapsSayWhyTheyRefuse) {
    using enum EventType;
    // The rebirth temple comes twice: at grade 0 the grade is refused, at grade 1 it suffices and
    // the missing scroll is named instead. This pins the order of the two checks.
    const std::tuple<EventType, int, const char*> cases[] = {
        {OPEN_CLOSE_VIP_DABAO_FB_VIEW, 0, "至尊VIP等级不足，无法进入"},
        {OPEN_CLOSE_YUEKADABAO_VIEW, 0, "月卡会员才能进入该地图!"},
        {OPEN_CLOSE_ZHUAN_SHENG_FB_VIEW, 0, "转生等级不足，无法进入"},
        {OPEN_CLOSE_ZHUAN_SHENG_FB_VIEW, 1, "不能跳转地图：转生神殿卷轴数量不足"},
        {OPEN_CLOSE_XUKONGHAIYU_FB_VIEW, 5, "不能跳转地图：虚空海域凭证不足"},
    };
    for (const auto& [panel, grade, tip] : cases) {
        changeRole([grade = grade](auto& attr) { attr.set_grade(grade); });
        openPanel(panel);
        tap("进入地图");
        EXPECT_EQ(lastToast(), tip);
        // A refused tap must stay on the client, without any request for the map.
        EXPECT_EQ(requests(), Texts{});
        closePanel(panel);
    }
}

TEST_F(TreasureMapsRules, TheVoidSeaIsTheHighestThatTheGradeOpens) {
    // Grade 14 still gets the map of grade 10, as the third map asks for more. Grade 0 gets the
    // first map.
    for (const auto& [grade, mapId] : {std::pair(0, 814001), {10, 814002}, {14, 814002}, {40, 814003}}) {
        changeRole([grade = grade](auto& attr) { attr.set_grade(grade); });
        EXPECT_EQ(TreasureMapModel::chooseVoidSeaMap(), mapId) << grade;
    }
}

TEST_F(TreasureMapsPlay, AScrollLeadsIntoTheRebirthTempleWhoseBossTheStripFollows) {
    open(EventType::OPEN_CLOSE_ZHUAN_SHENG_FB_VIEW);
    // The open window must follow the bag: it is not reopened between 0/1 and 1/1.
    EXPECT_TRUE(shows("转生神殿卷轴（0/1）"));
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), REBIRTH_SCROLL));
    settle();
    EXPECT_TRUE(shows("转生神殿卷轴（1/1）"));
    tap("进入地图");
    settle();
    EXPECT_EQ(currentMap(), 810001);
    // The scroll is gone only after the arrival, because the server takes it when the map is
    // entered.
    EXPECT_EQ(devserver::Bag::count(player(), REBIRTH_SCROLL), 0);

    // Takes away the requests of the entry, so that the walk found below comes from the tap.
    requests();
    tap("点击前往");
    advance(1);
    EXPECT_THAT(requests(), Contains(StartsWith("m_move_walk_tos")));
    // The strip gives way while the main screen shows its menu and is back in the normal state.
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_MENU});
    EXPECT_FALSE(shows("点击前往"));
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
    killAll();
    EXPECT_TRUE(shows("已被击杀"));
}

}  // namespace

}  // namespace treasureMapsTest
