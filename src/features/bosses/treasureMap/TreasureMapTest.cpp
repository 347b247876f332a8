/*
 * Checks the treasure-map directory from the model's list up to taps on its panel: which maps a
 * tier sees, what an entry shows and sends, the VIP prompt, the exchange with the field-boss
 * outline, and the layout. The fixture writes the role's tier and VIP level straight into the role
 * model. As the list is built when the panel opens, tests that depend on the tier set the role
 * first.
 */
#include "engine/Node.h"
#include "features/bosses/treasureMap/DaBaoNpcModel.h"
#include "features/instances/runtime/BossModel.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "support/SettledClientTest.h"
#include "tables/worldBoss.h"
#include "ui/windows/PanelOpener.h"

namespace treasureMapTest {

using namespace moxproto;
using testing::Contains;
using testing::ElementsAreArray;
using testing::HasSubstr;

namespace {

class TreasureMap : public SettledClientTest {
protected:
    // The grade is what the tier comparison goes by. A test that names only a grade gets a role
    // without VIP.
    static void setRole(int grade, int vip = 0) {
        RoleModel::getInstance().setModel([grade, vip](p_role_detail& role) {
            role.mutable_attr()->set_grade(grade);
            role.mutable_attr()->set_vip_level(vip);
        });
    }
    // Rebuilds the list before reading it; otherwise the maps of the role set earlier would still
    // be there.
    static std::vector<int64_t> listedMaps() {
        DaBaoNpcModel::getInstance().initDaDaoConfig();
        std::vector<int64_t> maps;
        for (const auto& row : DaBaoNpcModel::getInstance().getDaDaoConfig()) maps.push_back(row.map_id());
        return maps;
    }
};

TEST_F(TreasureMap, ListsTheMapsOfTheRolesTierAndBelowAndThoseOfItsTierOnly) {
    // Map 814001 is listed at tier 5 and gone at 6, being for one tier only, while 60901 stays
    // from 5 through 10. Tier 4 expects an empty list. The order of the maps is compared as well.
    const struct {
        int grade;
        std::vector<int64_t> maps;
    } cases[] = {
        {4, {}},
        {5, {60901, 814001}},
        {6, {60901, 60902}},
        {10, {60901, 60902, 60903, 60904, 60905, 814002}},
    };
    for (const auto& c : cases) {
        setRole(c.grade);
        EXPECT_THAT(listedMaps(), ElementsAreArray(c.maps)) << "tier " << c.grade;
    }
}

TEST_F(TreasureMap, AnEntryLeadsIntoItsMap) {
    setRole(5);
    openPanel(EventType::OPEN_CLOSE_DABAONPC_VIEW);
    ASSERT_TRUE(isOpen("DaBaoNpcView"));
    EXPECT_TRUE(find("place2"));
    EXPECT_FALSE(find("place3")) << "two maps for tier 5";
    tap("place1");
    EXPECT_TRUE(shows("副本入口:幽冥大殿（筑基）"));
    EXPECT_TRUE(shows("境界等级:5转"));
    EXPECT_TRUE(shows("活动时间:全天"));
    EXPECT_TRUE(shows("藏宝图指引的秘地"));
    tap("返 回");
    EXPECT_TRUE(find("place2"));

    // The listener has to be in place before the button is tapped, as it catches the request when
    // it is sent.
    std::optional<OpenCloseRequest> bossView;
    listen<EventType::OPEN_CLOSE_BOSS_VIEW>(this, [&bossView](const OpenCloseRequest& request) { bossView = request; });
    // Places count from 1, so this is the second map of tier 5's list, 814001, which the checks
    // below look for.
    tap("place2");
    // Takes away what was sent so far, so that the later check sees only what the button causes.
    requests();
    tap("进入场景");
    EXPECT_FALSE(isOpen("DaBaoNpcView"));
    // Played in a window: the button closed the directory and took the role nowhere.
    EXPECT_THAT(requests(), Contains(HasSubstr("m_map_change_map_tos map_id: 814001")));
    ASSERT_TRUE(bossView);
    EXPECT_EQ(bossView->id, 814001);
    EXPECT_EQ(optionsOf<EventType::OPEN_CLOSE_BOSS_VIEW>(*bossView).bossStyle, BossStyle::FAMILY_BOSS);
}

TEST_F(TreasureMap, TheSupremeMapAsksANonVipToBecomeOne) {
    // A table of one row makes the supreme map the first place, whatever the real table holds.
    config::substitute(gameconfig::worldBoss,
                       "serialNo,npcActionType,map_id,type,bossname,desc,bossicon,rewardsId\n"
                       "1,182,60707,99,至尊秘地,宝藏,youming1,1011010\n");
    int vipPanel = 0;
    listen<EventType::OPEN_CLOSE_VIP_VIEW>(this, [&vipPanel](const OpenCloseRequest&) { ++vipPanel; });
    setRole(5, 0);
    openPanel(EventType::OPEN_CLOSE_DABAONPC_VIEW);
    tap("place1");
    tap("进入场景");
    EXPECT_TRUE(shows("你现在还不是至尊VIP，是否马上成为至尊VIP？"));
    EXPECT_TRUE(isOpen("DaBaoNpcView"));
    tap("成为至尊");
    EXPECT_EQ(vipPanel, 1);

    // The details still stand behind the answered prompt, so raising the VIP level is enough and
    // the panel need not be opened again.
    setRole(5, 1);
    tap("进入场景");
    EXPECT_FALSE(isOpen("DaBaoNpcView"));
}

TEST_F(TreasureMap, TheDirectoryAndTheOutlineTakeEachOthersPlace) {
    openPanel(EventType::OPEN_CLOSE_DABAOOUTLINE_VIEW);
    EXPECT_THAT(requests(), Contains("m_dabao_fb_info_tos"));
    openPanel(EventType::OPEN_CLOSE_DABAONPC_VIEW);
    EXPECT_TRUE(isOpen("DaBaoNpcView"));
    EXPECT_FALSE(isOpen("DaBaoOutlineView"));
    // The first exchange came from an open event; this one goes the other way, through the
    // directory's own button.
    tap("野外首领");
    EXPECT_TRUE(isOpen("DaBaoOutlineView"));
    EXPECT_FALSE(isOpen("DaBaoNpcView"));
}

TEST_F(TreasureMap, EachMapsNameStandsBelowItsRing) {
    setRole(10);
    openPanel(EventType::OPEN_CLOSE_DABAONPC_VIEW);
    // Tier 10 lists six maps, so the first four places are sure to be filled.
    for (int place = 1; place <= 4; ++place) {
        const std::string suffix = std::to_string(place);
        ASSERT_TRUE(find("frame" + suffix) && find("name" + suffix)) << place;
        // World boxes are compared because the two nodes need not share a parent, and local
        // positions would then not be comparable.
        EXPECT_FALSE(find("name" + suffix)->getWorldBox().intersects(find("frame" + suffix)->getWorldBox())) << place;
    }
}

}  // namespace

}  // namespace treasureMapTest
