/*
 * Presses the entry panel's enter button as a player would, with the panel freshly opened for role
 * 1 before each case. The checks read what the press leaves behind: the open panels, the tips and
 * the requests sent.
 */
#include "config/InstanceMaps.h"
#include "features/guild/FamilyEvents.h"
#include "game/role/RoleModel.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/GuildMember.h"

namespace familyMapEnterTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

class FamilyMapEnter : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        dataGlobal().myId = 1;
        openPanel(EventType::OPEN_CLOSE_FAMILY_MAP_ENTER_VIEW);
        frame();
    }
};

TEST_F(FamilyMapEnter, WithoutAGuildTheGuildListOpensBesideIt) {
    EXPECT_TRUE(shows("进入条件：40级"));
    tap("进入副本");
    frame();
    EXPECT_THAT(panels(), Contains("FamilyListView"));
    EXPECT_THAT(panels(), Contains("FamilyMapEnterView"));
}

TEST_F(FamilyMapEnter, OnTheMapAlreadyItSaysSoAndAMemberOfAnyLevelIsSentThere) {
    joinTestGuild();
    gameGlobal().map.mapId = GUILD_INSTANCE_MAP_ID;
    tap("进入副本");
    EXPECT_THAT(toasts(), Contains("您已在此地图"));
    EXPECT_THAT(requests(), IsEmpty());

    // Another map lets the tap through. Level 20 is below the 40 that the panel's text names, yet
    // the request still goes out, since the client looks only at the guild and the current map.
    gameGlobal().map.mapId = 10001;
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_level(20); });
    tap("进入副本");
    frame();
    const Texts sent = requests();
    ASSERT_FALSE(sent.empty());
    EXPECT_THAT(sent.front(), testing::HasSubstr(std::to_string(GUILD_INSTANCE_MAP_ID)));
    EXPECT_THAT(panels(), Not(Contains("FamilyMapEnterView")));
}

}  // namespace

}  // namespace familyMapEnterTest
