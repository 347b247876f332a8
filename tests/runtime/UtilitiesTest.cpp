/*
 * Tests the helpers that features share: time and number formats, calendar arithmetic, UTF-8
 * strings, edition kinds, stored user keys, web reports, refusal texts, sorting and logging. The
 * plain tests call functions directly, setting the global server time or launch options where a
 * result depends on them. The Utilities tests boot a client first, because they work with its
 * stored keys, web requests and prompts.
 */
#include "platform/Files.h"
#include "platform/LaunchOptions.h"
#include "runtime/Helper.h"
#include "runtime/Prompts.h"
#include "runtime/net/AsynchronousPhp.h"
#include "runtime/net/NetManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/Developer.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "runtime/util/Durations.h"
#include "runtime/util/Reports.h"
#include "runtime/util/StringUtil.h"
#include "runtime/util/UserKeys.h"
#include "support/ClientTest.h"
#include "support/DeviceZone.h"
#include "tables/errorCode.h"

namespace utilitiesTest {

namespace {

using namespace GameUtil;
using testing::ElementsAre;

TEST(Durations, EachLayoutPadsInItsOwnWay) {
    // The layouts differ in what they do with whole days. For 90000 seconds secondFormatTime lets
    // the hours run on to 25, while getFormatTimes2 drops the day: 90125 - 86400 = 3725, which is
    // 01:02:05. getFormatTimes6 keeps exactly 86400 as 24 hours and shows a day only in the longer
    // case. A negative time reads as zero.
    const struct {
        std::string (*format)(std::int64_t);
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {secondFormatTime, 90000, "25:00:00"},
        {secondFormatTime, -5, "00:00:00"},
        {getFormatTimes2, 90125, "01:02:05"},
        {getFormatSec, 3725, "05"},
        {getBuffTimeFormat, 65, "00小时1分5秒"},
        {getBuffTimeFormat2, 65, "1分5秒"},
        {getRankTimeFormat, 3600, "0分0秒"},
        {getFormatTimes, 3725, "0天01时02分05秒"},
        {getFormatTimes3, 86400, "01天0时0分"},
        {getFormatTimes4, 90120, "25时02分"},
        {getFormatTimes5, 3725, "00天01小时02分钟05秒"},
        {getFormatTimes6, 86400, "24小时00分00秒"},
        {getFormatTimes6, 90000, "01天01小时00分钟00秒"},
        {Helper::int2minsec, 3725, "62:05"},
        {Helper::getNumText, 0, "零"},
        {Helper::getNumText, 12, "十二"},
        {Helper::getNumText, 110, "一百一十"},
        {Helper::getNumText, 10005, "一万零五"},
    };
    for (const auto& each : cases) EXPECT_EQ(each.format(each.seconds), each.text);
}

constexpr std::int64_t OPENING = 1571536800;  // Sunday 2019-10-20, 10:00 in UTC+8
// 14 hours after 10:00 is the midnight in UTC+8 that ends the first server day.
constexpr std::int64_t FIRST_MIDNIGHT = OPENING + 14 * 3600;

TEST(Dates, ServerDaysIgnoreTheDevicesZone) {
    gameGlobal().openedTime = OPENING;
    // In this notation the sign is reversed: EST5 is five hours behind UTC and JST-9 nine ahead.
    // The server's results must be the same under both.
    for (const char* name : {"EST5", "JST-9"}) {
        const DeviceZone zone(name);
        // The last second of day 1. One second later the day number is 2 and a full 86400 seconds
        // are left, so midnight belongs to the new day.
        gameGlobal().serverTime = FIRST_MIDNIGHT - 1;
        EXPECT_EQ(getFewDaysAfterOpenSever(), 1);
        EXPECT_EQ(getTodayLeftTime(), 1);
        EXPECT_EQ(getEndTimeByDays(1), FIRST_MIDNIGHT);
        EXPECT_EQ(daysConvertToEndSec(2), FIRST_MIDNIGHT + 86400);
        EXPECT_EQ(DateUtil::getSecondsByHour("23:59:30"), FIRST_MIDNIGHT - 30);
        gameGlobal().serverTime = FIRST_MIDNIGHT;
        EXPECT_EQ(getFewDaysAfterOpenSever(), 2);
        EXPECT_EQ(getTodayLeftTime(), 86400);
        // The opening day itself is day 1, so day 13 is 12 days after 20 October.
        EXPECT_EQ(getDateByOpenday(13), "2019年11月1日");
        EXPECT_EQ(getFormatDate3(OPENING + 9), "2019-10-20   10:00:09");
    }
    // A time too far ahead is shown as the last day of 9999 instead of overflowing.
    EXPECT_EQ(DateUtil::getTimeRange(-1, INT64_MAX), "1970年1月1日-9999年12月31日");
}

TEST(Dates, ClockReadingsFollowTheDevicesZone) {
    const DeviceZone zone("EST5");
    gameGlobal().openedTime = gameGlobal().serverTime = OPENING;
    // The opening is 21:00 on 19 October in this zone, so the device's midnight comes three hours
    // later, not fourteen.
    const auto midnight = OPENING + 3 * 3600;
    EXPECT_EQ(get_timezone(), -5 * 3600);
    EXPECT_EQ(secondFormatTime2(OPENING), "2019:10:19:21:00:00");
    // The device still has Saturday, although it is Sunday in UTC+8. Sunday is counted as 7, not
    // 0.
    EXPECT_EQ(getDayOfTheWeek(), 6);
    gameGlobal().serverTime = midnight;
    EXPECT_EQ(getDayOfTheWeek(), 7);
    // Days are compared by the calendar, not by distance: one second before midnight is already
    // another day, nine seconds after it is the same one.
    EXPECT_TRUE(isNotSomeDay(std::to_string(midnight - 1)));
    EXPECT_FALSE(isNotSomeDay(std::to_string(midnight + 9)));
}

TEST(Dates, CalendarEdges) {
    // True when the first time is not later than the second. "00:00:00" is the start of the day,
    // so 23:00 does not come before it.
    EXPECT_FALSE(compareTime("23:00:00", "00:00:00"));
    EXPECT_TRUE(compareTime("10:00:00", "10:00:00"));
    EXPECT_EQ(DateUtil::getDays(2000, 2), 29);
    EXPECT_EQ(DateUtil::getDays(1900, 2), 28);
    EXPECT_EQ(DateUtil::getPreMonth(1, 2020).year, 2019);
    EXPECT_EQ(DateUtil::getNextMonth(12, 2020).month, 1);
}

TEST(Strings, AreSplitCutAndRepairedByTheirLeadBytes) {
    using namespace StringUtil;
    // Each separator adds a part, empty ones included: none gives one part, three give four.
    EXPECT_THAT(skrip_string_split(""), ElementsAre(""));
    EXPECT_THAT(skrip_string_split("|a||"), ElementsAre("", "a", "", ""));
    // A lead byte without its continuation counts as one character.
    EXPECT_EQ(skrip_string_utf8len("a霜😀\xE9"), 4);
    // Positions count characters from 1, so 2 is the second character. A start of 0 also takes the
    // text from its beginning, a length beyond the end is cut short, and a start past the end
    // gives nothing.
    EXPECT_EQ(skrip_string_utf8sub("a霜😀b", 2, 2), "霜😀");
    EXPECT_EQ(skrip_string_utf8sub("霜\xE9", 0, 9), "霜\xE9");
    EXPECT_EQ(skrip_string_utf8sub("霜", 2, 1), "");
    EXPECT_EQ(len_unicode("\xFF霜"), 2);

    // The 48 bytes bring the cases to the edge where repair sets in. With 49 bytes in all a
    // dangling lead byte stays; with 50 the incomplete character is removed; a complete one at the
    // end is kept.
    const std::string head(48, 'a');
    EXPECT_EQ(skrip_string_removechar(head + "\xE9"), head + "\xE9");
    EXPECT_EQ(skrip_string_removechar(head + "\xE9\x9C"), head);
    EXPECT_EQ(skrip_string_removechar(head + "b\xC3"), head + "b");
    EXPECT_EQ(skrip_string_removechar(head + "霜"), head + "霜");
}

TEST(Editions, KindsFollowTheChannelOfTheStart) {
    const std::pair<const char*, bool (Edition::*)() const> cases[] = {
        {"debug7", &Edition::isNoSdkPlatform},
        {"all", &Edition::isdebugPlatform},
        {"dny1", &Edition::isSouthAsiaGooglePlatform},
        {"a_iosappstore2_b", &Edition::isAppstore},
    };
    for (const auto& [channel, isKind] : cases) {
        // Each kind must first be false on a channel that is not its own, so a function that is
        // always true would fail.
        LaunchOptions::getInstance().channel = "a_iosappstore";
        EXPECT_FALSE((Edition().*isKind)()) << channel;
        LaunchOptions::getInstance().channel = channel;
        Edition edition;
        // A platform picked later must not change the answer, which follows the launch channel.
        edition.gamePlatForm = "picked";
        EXPECT_TRUE((edition.*isKind)()) << channel;
    }

    LaunchOptions::getInstance().platform = PlatformKind::Windows;
    Edition edition;
    edition.setManulSelectPlatform("google1");
    EXPECT_TRUE(edition.isGooglePlatform());
    // Choosing nothing leaves the earlier choice in force.
    edition.setManulSelectPlatform({});
    EXPECT_EQ(edition.dsbSdkChannel, "google1");
}

class Utilities : public ClientTest {
    void SetUp() override { boot(); }
};

TEST_F(Utilities, LoginRecordsHoldEachServerOnce) {
    setUserKey(RECENT_SERVERS_KEY, "S1;S2;S3");
    // A server already in the list moves to the front and is not entered twice.
    saveCurrServerToRecentList("S2");
    EXPECT_EQ(getUserKey(RECENT_SERVERS_KEY), "S2;S1;S3");
    saveCurrHeroInfoToRecord("S1", 1, 1);
    saveCurrHeroInfoToRecord("S2", 3, 50);
    // The new record for S1 replaces the old one and goes to the end, behind S2.
    saveCurrHeroInfoToRecord("S1", 2, 80);
    EXPECT_EQ(getUserKey(SERVER_HEROES_KEY), "S2#3#50;S1#2#80");
    setUserKey("name_3", "third");
    setUserKey("name_7", "seventh");
    EXPECT_EQ(getLastLoginName(), "seventh");
}

TEST_F(Utilities, APromptIsSilencedForOneRoleAndOneDay) {
    // The first question answers false and also stores the day, so the second answers true. The
    // key begins with the role's id and the value is month and day, so another role or the next
    // day is asked again.
    EXPECT_FALSE(getDontShowAgain("Show"));
    EXPECT_TRUE(getDontShowAgain("Show"));
    EXPECT_EQ(getUserKey("1dontShowAgainShow"), "0515");
    dataGlobal().myId = 2;
    EXPECT_FALSE(getDontShowAgain("Show"));
    skip(86400);
    EXPECT_TRUE(isNeedAlert("Show"));
}

TEST_F(Utilities, ReportsEncodeEveryValue) {
    sendError("a b_霜&");
    // No created role is set yet, and this call must send nothing: the list below holds only the
    // error and the later report.
    sendShenHeLog("ordinary server");
    dataGlobal().createRole_type = 1;
    // The account holds an ampersand and a parameter's name. Encoded, it stays one value and adds
    // no second role_id.
    NetManager::getInstance().currentAccount = "x&role_id=9";
    sendShenHeLog("a#b");
    frame();
    EXPECT_THAT(
        webRequests,
        ElementsAre(
            "http://127.0.0.1:18080/skriperror.php?error=a+b%5F%E9%9C%9C%26+%2C1%5F0%5F0%5F1648",
            "http://127.0.0.1:18080/skriperror.php?account=x%26role%5Fid%3D9&role_id=1&server_id=1&panel=+a%23b"));
}

TEST_F(Utilities, AWebAnswerIsItsBodyOrAnError) {
    Texts answers;
    webPages["list.php"] = "servers";
    for (const char* url : {"http://a/list.php", "http://a/other"}) {
        AsynchronousPhp::startasynchronousphp(*this, url, [&](const std::string& text) { answers.push_back(text); });
    }
    advance(0.1);
    EXPECT_THAT(answers, ElementsAre("servers", testing::StartsWith("error:")));
}

TEST_F(Utilities, ARefusalShowsItsReasonOrTheTextOfItsCode) {
    // Replies reduced to the accessors that errorHandler looks at, so each combination can be
    // tried without a message type of its own.
    struct Coded {
        int code;
        std::string why;
        int err_code() const { return code; }
        const std::string& reason() const { return why; }
    };
    struct Unsuccessful {
        bool succ() const { return false; }
    };
    config::substitute(gameconfig::errorCode, "codeId,codeReason\n5,背包已满\n");
    Texts tips;
    Prompts::getInstance().showRefusal = [&](int64_t code, const std::string& reason) {
        tips.push_back(reason.empty() ? Helper::errorText(code) : reason);
    };

    // Code 0 is a success, and its reason is not shown. Of the refusals, a reason of its own comes
    // before the table's text, and a code without a row is shown by its number.
    EXPECT_TRUE(Helper::errorHandler(Coded{0, "unused"}));
    for (const Coded& reply : {Coded{5}, Coded{5, "不行"}, Coded{6}}) EXPECT_FALSE(Helper::errorHandler(reply));
    EXPECT_FALSE(Helper::errorHandler(Unsuccessful{}));
    EXPECT_THAT(tips, ElementsAre("背包已满", "不行", "操作失败(6)", "操作失败"));
}

TEST_F(Utilities, EachComparatorDecidesBeforeTheNext) {
    Texts words{"bb", "c", "ab", "a"};
    // For equal sizes this is true both ways round. compareSort has to take that as a tie and pass
    // it on to the next comparator, which puts "ab" before "bb".
    Helper::compareSort(
        words, [](const auto& a, const auto& b) { return a.size() >= b.size(); }, std::less());
    EXPECT_THAT(words, ElementsAre("ab", "bb", "a", "c"));
}

TEST_F(Utilities, TheLogNeedsTheSwitchWordAndAnAddressAndPrintsNeedTheirSwitch) {
    // Written before the restart, so that the new process finds it when it reads its settings.
    files::write(Files::getInstance().downloadFolder() / "selfDev.json", R"({"logConf": {"wubprint": true}})");
    restartProcess();
    Log::close();
    setUserKey("forceopenterminal", "openterminal");
    initLog();
    // The switch word alone does not open the log; the address is needed as well.
    EXPECT_FALSE(Log::isOpen());
    setUserKey("moxterminalIp", "10.0.0.2");
    initLog();
    EXPECT_TRUE(Log::isOpen());

    const Texts& log = logLines();
    wubprint("on {}", 1);
    // The file does not switch this print on, so it must leave no line.
    quoprint("off");
    EXPECT_THAT(log, ElementsAre("on 1"));
}

}  // namespace

}  // namespace utilitiesTest
