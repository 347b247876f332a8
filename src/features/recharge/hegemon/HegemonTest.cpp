/*
 * Drives the hegemon window through a client whose server replies are written as text messages. A
 * test opens the panel, delivers the menu list so that tabs exist, then delivers a contest's reply
 * or taps a control, and checks the requests sent, the texts shown and the model's state. The
 * order matters, as a contest's page is only there once the menu reply has been delivered. The
 * last test looks at picture pixels instead of messages.
 */
#include <fmt/format.h>

#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "features/recharge/hegemon/HegemonModel.h"
#include "proto/bazhu.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/SettledClientTest.h"

namespace hegemonTest {

using namespace moxproto;

namespace {

using Model = HegemonModel;
using testing::Contains;

class Hegemon : public SettledClientTest {
protected:
    static Model& model() { return Model::getInstance(); }
    void open(int index = 1) {
        openPanel(EventType::OPEN_CLOSE_HEGEMON_VIEW, {.index = index});
        frame();
    }
    // The contests are out of order on purpose, so that the tabs must be sorted: 1001, 1002, 1005,
    // 1012. The descriptions vary in their number of fields, and the end times lie ahead of the
    // server time.
    std::string menus() {
        const int64_t end = gameGlobal().serverTime + 3600;
        return fmt::format(
            "list {{ act_id: 1012 desc: '宝石比拼|宝石规则' end_time: {0} }} "
            "list {{ act_id: 1001 desc: '冠名|冠名规则|bazhuCrown#0#0' end_time: {0} }} "
            "list {{ act_id: 1002 desc: '连充|' end_time: {0} }} "
            "list {{ act_id: 1005 desc: '翅膀|翅膀规则' end_time: {0} }}",
            end);
    }
};

TEST_F(Hegemon, TabsGoByActIdAndEachAsksForItsContest) {
    // Nine is more than the four contests delivered below, which makes the panel fall back to its
    // first tab.
    open(9);
    EXPECT_THAT(requests(), Contains("m_bazhu_act_info_tos"));
    deliver<m_bazhu_act_info_toc>(menus());
    EXPECT_EQ(model().getMenus().front().act_id(), 1001);
    EXPECT_THAT(requests(), Contains("m_bazhu_guanming_info_tos")) << "an index beyond the tabs selects the first";
    // One name for the first place leaves the second to be shown as vacant.
    deliver<m_bazhu_guanming_info_toc>("list { role_name: '甲' }");
    EXPECT_TRUE(shows("第1名：甲"));
    EXPECT_TRUE(shows("第2名：虚位以待"));
    // The third id in order is 1005, although it came last in the reply.
    tap("tab3");
    EXPECT_THAT(requests(), Contains("m_bazhu_jinjiebipin_info_tos act_id: 1005"));
    tap("tab4");
    EXPECT_THAT(requests(), Contains("m_bazhu_baoshibipin_info_tos act_id: 1012"));
}

TEST_F(Hegemon, AdvancementStagesPastSeventeenCountInSteps) {
    open(3);
    deliver<m_bazhu_act_info_toc>(menus());
    // The values stand on both sides of the change: 17 is still shown as a stage, 18 as step 0 and
    // 23 as step 1. The reply gives no rank of the player's own, so that field reads 0 and is
    // shown as unranked.
    deliver<m_bazhu_jinjiebipin_info_toc>(
        "act_id: 1005 jinjie_type: 123 jinjie_value: 18 cond_limit: 5 "
        "list { rank_index: 1 role_id: 7 role_name: '甲' jinjie_value: 17 } "
        "list { rank_index: 2 role_id: 8 role_name: '乙' jinjie_value: 18 } "
        "list { rank_index: 3 role_id: 9 role_name: '丙' jinjie_value: 23 }");
    EXPECT_TRUE(shows("[17阶]"));
    EXPECT_TRUE(shows("[0段]"));
    EXPECT_TRUE(shows("[1段]"));
    EXPECT_TRUE(shows("我的排名：未上榜"));
    EXPECT_EQ(model().getJinjieInfo(1099).jinjie_type(), 123);
    // The line below the ranking keeps its three parts apart, the longest place "未上榜" among them. Before, the
    // value began where that place ended.
    const Rect mine = find("mine")->getWorldBox(), value = find("value")->getWorldBox(),
               tip = find("tip")->getWorldBox();
    EXPECT_LT(mine.x + mine.width, value.x - 8);
    EXPECT_LT(value.x + value.width, tip.x - 8);
}

TEST_F(Hegemon, TheConsecutiveRechargeSortsItsRowsAndClaimsOnceInHalfASecond) {
    open(2);
    deliver<m_bazhu_act_info_toc>(menus());
    // The higher tier comes first, to test the sorting of tiers. Within 50000 only day 3 has state
    // 1, the claimable one, so it is the single row a claim can be sent for.
    deliver<m_bazhu_lianchonghaoli_info_toc>(
        "act_id: 1002 list { pay: 100000 day: 1 state: 2 } list { pay: 50000 day: 1 state: 2 } "
        "list { pay: 50000 day: 2 state: 0 } list { pay: 50000 day: 3 state: 1 }");
    EXPECT_EQ(model().getLianchongMenus(), (std::vector<int64_t>{50000, 100000}));
    EXPECT_TRUE(model().isNoticeType(1002));
    // Drops the requests made while opening, so that the comparison below sees only the claims.
    requests();
    tap("领取奖励");
    // The second tap follows at once, within the half second, and must send nothing.
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_bazhu_lianchonghaoli_fetch_tos act_id: 1002 day: 3 pay: 50000"});
    // The new reply replaces all rows. None has state 1 any more, so contest 1002 leaves the
    // notice list.
    deliver<m_bazhu_lianchonghaoli_info_toc>("act_id: 1002 list { pay: 50000 day: 3 state: 2 }");
    EXPECT_FALSE(model().isNotice());
}

TEST_F(Hegemon, TheRedDotListChangesOnlyWhenAClaimAppearsOrGoes) {
    int told = 0;
    model().updata_notice_info.connect(*this, [&told] { ++told; });
    const char* claimable = "act_id: 1002 list { pay: 5 day: 1 state: 1 }";
    deliver<m_bazhu_lianchonghaoli_info_toc>(claimable);
    // The same reply again finds the contest already listed, so the count stays at 1.
    deliver<m_bazhu_lianchonghaoli_info_toc>(claimable);
    EXPECT_EQ(told, 1);
    // State 2 takes the contest off the list, which is the second change.
    deliver<m_bazhu_lianchonghaoli_info_toc>("act_id: 1002 list { pay: 5 day: 1 state: 2 }");
    EXPECT_EQ(told, 2);
}

/// The pixels of a stand-in's gold lettering in the middle of a picture, where its caption would stand.
int letteringIn(std::string_view picture) {
    const SpriteFrame frame = SpriteFrameCache::getInstance().getPicture(picture);
    EXPECT_TRUE(frame) << picture;
    // The expectation above records the failure but does not stop the function, so this return
    // keeps a missing frame's texture from being read.
    if (!frame) return 0;
    const Image& sheet = frame.texture->pixelsForPage();
    const Rect& region = frame.rect;
    // A rotated frame lies on its side in the sheet, so its extents there are swapped.
    const float across = frame.rotated ? region.height : region.width,
                down = frame.rotated ? region.width : region.height;
    int gold = 0;
    // Half the height and the middle third of the width are scanned. An upright region of 90 by 40
    // at the sheet's origin gives rows 10 to 29 and columns 30 to 59.
    for (int y = static_cast<int>(region.y + down / 4); y < region.y + down * 3 / 4; ++y) {
        for (int x = static_cast<int>(region.x + across / 3); x < region.x + across * 2 / 3; ++x) {
            const uint8_t* pixel = sheet.at(x, y);
            // Gold here means strong red, middling to high green and little blue; the upper bound
            // on green leaves out pale yellow and white.
            if (pixel[0] > 220 && pixel[1] > 150 && pixel[1] < 235 && pixel[2] < 150) ++gold;
        }
    }
    return gold;
}

TEST_F(Hegemon, TheBannersUnderTheContestsTitlesCarryNoLetteringOfTheirOwn) {
    open();
    frame();
    // A picture that does carry lettering sets the scale. A banner must stay below a tenth of its
    // count: with 500 gold pixels here, 49 would pass and 50 would fail.
    const int lettered = letteringIn("#hegemon/word102.png");
    for (const char* banner : {"#hegemon/top101.jpg", "#hegemon/top102.jpg"})
        EXPECT_LT(letteringIn(banner), lettered / 10) << banner << " against " << lettered;
}

}  // namespace

}  // namespace hegemonTest
