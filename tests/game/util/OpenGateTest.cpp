/*
 * Sets up a role and a server age, then checks which conditions hold a system shut and what the
 * player is told. getOpenSysConditions takes a system's row from functionopenday, or defaults if
 * there is none, and the resulting conditions judge the current role and server state when asked.
 * One gate object can therefore be reused while the role changes between cases. The day rule is
 * then tried alone through isServerDayReached.
 */
#include "game/role/RoleModel.h"
#include "game/util/OpenGate.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/ClientTest.h"
#include "tables/flyRaiseVO.h"
#include "tables/functionopenday.h"

namespace openGateTest {

namespace {

using namespace GameUtil;

class OpenGate : public ClientTest {
protected:
    void SetUp() override {
        boot();
        // Must come before be(), which counts the opening time back from serverTime.
        gameGlobal().serverTime = TEST_START_TIME;
        config::substitute(gameconfig::flyRaiseVO, "level,name\n3,三转\n");
        config::substitute(gameconfig::functionopenday, "xuhao,zhuansheng,level,days,xitong\n1,3,9999,4,30\n");
        be({.grade = 3, .level = 100, .serverDay = 4});
    }

    struct Role {
        int grade;
        int level;
        int64_t serverDay;
        bool merged = false;
    };
    // Writes all four values each time, so a merged server from one case does not carry over to
    // the next.
    static void be(const Role& role) {
        RoleModel::getInstance().setModel([&](auto& record) {
            record.mutable_attr()->set_grade(role.grade);
            record.mutable_attr()->set_level(role.level);
        });
        // The opening day is day 1, so day 4 means opened three days ago.
        gameGlobal().openedTime = gameGlobal().serverTime - (role.serverDay - 1) * SECONDS_PER_DAY;
        gameGlobal().isMerge = role.merged;
    }
};

TEST_F(OpenGate, TheFirstMissedConditionSpeaksAndAMergedServerSkipsTheDay) {
    const OpenSysConditions gate = getOpenSysConditions(30);
    // The row's level of 9999 equals FucNojudgeLv, so a role of level 1 passes.
    EXPECT_EQ(gate.level, GameConstants::FucNojudgeLv);
    const struct {
        Role role;
        std::optional<std::string> refusal;
    } cases[] = {
        {{.grade = 3, .level = 1, .serverDay = 4}, std::nullopt},
        {{.grade = 2, .level = 100, .serverDay = 1}, "转生等级达到三转开启"},
        {{.grade = 3, .level = 100, .serverDay = 3}, "开服第4天开启"},
        {{.grade = 3, .level = 100, .serverDay = 1, .merged = true}, std::nullopt},
    };
    // Grade 2 on day 1 misses both conditions, and only the grade is reported.
    for (const auto& [role, refusal] : cases) {
        be(role);
        EXPECT_EQ(gate.refusal(), refusal) << role.grade << " " << role.serverDay;
    }

    be({.grade = 3, .level = 49, .serverDay = 4});
    EXPECT_FALSE((OpenSysConditions{.zhuansheng = 0, .days = 0, .level = 50}.isOpenOrTip()));
    EXPECT_TRUE((OpenSysConditions{.zhuansheng = 0, .days = 0, .level = 49}.isOpenOrTip()));
    EXPECT_EQ(toasts(), Texts{"等级达到50级开启"});
}

TEST_F(OpenGate, ASystemWithoutARowAsksForTheFixedDefaults) {
    const OpenSysConditions gate = getOpenSysConditions(99);
    EXPECT_EQ(std::tuple(gate.zhuansheng, gate.days, gate.level), std::tuple(13, 19, 1));
    // Only the two given fields replace the defaults; level stays 1.
    const OpenSysConditions own = getOpenSysConditions(99, {.zhuansheng = 12, .days = 18});
    EXPECT_EQ(std::tuple(own.zhuansheng, own.days, own.level), std::tuple(12, 18, 1));
}

TEST_F(OpenGate, TheOpeningDayIsDayOneInUtcPlusEight) {
    // Noon of the test clock is 04:00 UTC; a server opened at 23:59 the evening before is on its second day.
    const int64_t todayStart = gameGlobal().serverTime - 12 * 3600;
    gameGlobal().openedTime = todayStart - 60;
    EXPECT_TRUE(isServerDayReached(2));
    EXPECT_FALSE(isServerDayReached(3));
    gameGlobal().openedTime = todayStart;
    EXPECT_TRUE(isServerDayReached(1));
    EXPECT_FALSE(isServerDayReached(2));
    EXPECT_TRUE(isServerDayReached(0));
}

}  // namespace

}  // namespace openGateTest
