#include "engine/Node.h"
#include "features/bosses/BossHooks.h"
#include "features/bosses/creationGod/ChuangshiBossModel.h"
#include "game/util/Names.h"
#include "proto/chuangshiboss.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/WorldTest.h"

namespace creationGodTest {

using namespace moxproto;
using testing::Contains;
using testing::Not;

namespace {

constexpr int64_t FIRST_GOD_HERE = 1, FIRST_GOD_THERE = 3, RARE = 25;

template <class Base>
class CreationGodOf : public Base {
protected:
    ChuangshiBossModel& model = ChuangshiBossModel::getInstance();

    static std::string record(int64_t id, int64_t bornIn, int state = 1, int64_t typeId = 80000801) {
        return fmt::format(
            "chuangshiboss_id: {} born_time: {} state: {} map_id: 500501 pos {{ tx: 100 ty: 42 }} "
            "type_id: {} dead_time: {}",
            id, gameGlobal().serverTime + bornIn, state, typeId, gameGlobal().serverTime - 14400 + bornIn);
    }
    void list(std::initializer_list<std::string> records) {
        std::string fields;
        for (const auto& one : records) fields += "list { " + one + " } ";
        this->template deliver<m_chuangshiboss_info_toc>(fields);
    }
    /// The tab's places of the first creation god with their state texts.
    static std::string places(const char* here, const char* there, const char* far) {
        return GameUtil::getMapName(800100) + here + GameUtil::getMapName(500501) + there +
               GameUtil::getMapName(600100) + far;
    }
    void update(const std::string& one) { this->template deliver<m_chuangshiboss_update_toc>("item { " + one + " }"); }
};

using CreationGod = CreationGodOf<ClientTest>;
using CreationGodInWorld = CreationGodOf<WorldTest>;

TEST_F(CreationGod, RedDotsFollowTheMessagesAndBossesTheClock) {
    EXPECT_FALSE(model.getNoticeKind(1));
    EXPECT_FALSE(model.getNoticeKind(2));
    EXPECT_FALSE(callHook(bossHooks().getNoticeMonster, FIRST_GOD_HERE));

    int notices = 0;
    ui::watch(this, model.update_chuangshiboss_notice, [&notices] { ++notices; });
    list({record(FIRST_GOD_HERE, 30), record(RARE, 30)});
    EXPECT_EQ(notices, 2) << "the first check of each kind type tells";
    EXPECT_FALSE(model.getNoticeKind(1));

    advance(31);
    EXPECT_TRUE(model.getNoticeTab(1)) << "the kind asks the clock";
    EXPECT_TRUE(callHook(bossHooks().getNoticeMonster, FIRST_GOD_HERE));
    EXPECT_FALSE(model.getNoticeKind(1)) << "the kind type's dot waits for a message";
    update(record(FIRST_GOD_THERE, 600, 2));
    EXPECT_TRUE(model.getNoticeKind(1));
    EXPECT_EQ(notices, 3);
    ASSERT_TRUE(model.getItemInfo());

    update(record(RARE, -5, 1, 71011001));
    EXPECT_FALSE(model.getItemInfo()) << "a rare boss is no announcement";
    EXPECT_TRUE(model.getNoticeKind(2));
}

TEST_F(CreationGod, TheTabCountsDownEachPlaceAndTakesTheRoleThere) {
    openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW, {.index = 1});
    EXPECT_THAT(requests(), Contains("m_chuangshiboss_info_tos"));
    EXPECT_EQ(textOf("bosses"), places("(未刷新)", "(未刷新)", "(未刷新)"));
    tap("(未刷新)");
    EXPECT_THAT(panels(), Contains("BossAllPanel")) << "a place never reported ignores a tap";

    list({record(FIRST_GOD_HERE, -1), record(FIRST_GOD_THERE, 65, 2)});
    advance(1);
    EXPECT_EQ(textOf("bosses"), places("(已刷新)", "00:01:04", "(未刷新)"));
    advance(65);
    EXPECT_EQ(textOf("bosses"), places("(已刷新)", "(已刷新)", "(未刷新)")) << "a place never reported stays";

    tap("(已刷新)", 2);
    EXPECT_THAT(panels(), Not(Contains("BossAllPanel")));
    EXPECT_THAT(requests(), Not(testing::IsEmpty())) << "the role sets out";
}

TEST_F(CreationGodInWorld, AnAppearedCreationGodIsAnnouncedUnderItsIconForTenSeconds) {
    advance(1.5);
    ASSERT_TRUE(model.getOneInfo(1)) << "the states are asked for a second after entering";
    advance(120);
    EXPECT_EQ(textOf("who"), "[100倍]第一创世神已刷新,");
    EXPECT_EQ(textOf("where"), "(" + GameUtil::getMapName(500501) + ")速来抢占");
    const Node* icon = find("speboss");
    const Node* tip = find("go");
    ASSERT_TRUE(icon && tip);
    EXPECT_LT(tip->getWorldBox().top(), icon->getWorldBox().y) << "under the icon";
    advance(10);
    EXPECT_FALSE(shows("速来抢占"));

    leaveServer();
    update(record(FIRST_GOD_THERE, 0));
    advance(0.5);
    EXPECT_FALSE(shows("速来抢占")) << "a second later";
    advance(1);
    update(record(FIRST_GOD_THERE, 600, 2));
    advance(1.5);
    EXPECT_FALSE(shows("速来抢占")) << "a god that is gone closes it";

    struct Case {
        const char* where;
        std::function<void()> setUp;
    };
    const Case quiet[] = {
        {"a cross-server map", [] { dataGlobal().is_cross_server = true; }},
        {"the secret scroll's map", [] { gameGlobal().map.mapId = 400023; }},
    };
    const int64_t map = gameGlobal().map.mapId;
    for (const Case& c : quiet) {
        c.setUp();
        update(record(FIRST_GOD_THERE, 0));
        advance(1.5);
        EXPECT_FALSE(shows("速来抢占")) << c.where;
        dataGlobal().is_cross_server = false;
        gameGlobal().map.mapId = map;
    }
}

TEST_F(CreationGod, TheStandAlonePanelCountsDownFromTheLastDeath) {
    openPanel(EventType::OPEN_CLOSE_CSBOSS_VIEW);
    ASSERT_THAT(panels(), Contains("ChuangshiBossPanel"));
    EXPECT_THAT(requests(), Contains("m_chuangshiboss_info_tos"));
    EXPECT_EQ(textOf("interval"), "刷新时间：240分钟");
    list({record(FIRST_GOD_HERE, 0), record(FIRST_GOD_THERE, 30, 2)});
    advance(1);
    const std::string place = GameUtil::getMapName(500501);
    EXPECT_EQ(textOf("bosses"), place + "(已刷新)" + place + "00:00:29");
    advance(30);
    EXPECT_EQ(textOf("bosses"), place + "(已刷新)" + place) << "the count ends without a word";

    tap(place, 2);
    EXPECT_THAT(panels(), Contains("ChuangshiBossPanel")) << "a boss not up ignores the tap";
    tap("(已刷新)");
    EXPECT_THAT(panels(), Not(Contains("ChuangshiBossPanel"))) << "its map has an NPC";
}

}  // namespace

}  // namespace creationGodTest
