/*
 * Drives the guild panel through its visible controls and checks the requests, tips and texts that
 * result. The fixture puts the role into a guild, and openAt() opens the panel at a tab and
 * delivers a server reply with members of the different posts and two applications. From there a
 * test taps, lets frames or time pass, and delivers further replies by hand, since nothing changes
 * on the server's side by itself. Reading requests() or toasts() also empties them, so each check
 * sees what happened since the last reading.
 */
#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "engine/Stage.h"
#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/familyPanel/FamilyApplyViews.h"
#include "features/guild/familyPanel/FamilyMemberView.h"
#include "features/guild/familyPanel/FamilyView.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/GuildMember.h"
#include "tables/gameDesc.h"
#include "tables/levelVO.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/DropDownMenu.h"

namespace familyPanelTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// The same id as the first member that openAt() writes, which is how the panel recognises the own
// row.
constexpr int64_t ME = 1;

/// The guild panel of a role in guild 900 at some post, with members of every post below the leader.
class FamilyPanel : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        joinTestGuild(ME, [](auto& role) { role.mutable_base()->set_role_id(ME); });
    }

    // The own role takes `title`, and each other post from 1 to FAMILY_TITLE_MEMBER gets one
    // member with the id 10 plus the post. For a leader these are 12 to 15, which makes five
    // members with the own role, as cur_members says.
    void openAt(int title, int tab) {
        openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW, {.index = tab});
        std::string members = fmt::format("members {{ role_id: 1 role_name: '我' title: {} online: true }}", title);
        // Indexed by post, so 甲 is the deputy, 乙 an elder, 丙 an elite and 丁 a plain member. Index
        // 0 is never used, and a leader other than the own role stays nameless.
        const char* names[] = {"", "", "甲", "乙", "丙", "丁"};
        for (int post = 1; post <= FAMILY_TITLE_MEMBER; ++post)
            if (post != title)
                members += fmt::format(" members {{ role_id: {} role_name: '{}' title: {} online: true }}", 10 + post,
                                       names[post], post);
        deliver<m_family_self_toc>("succ: true family_info { family_id: 900 level: 1 cur_members: 5 " + members +
                                   " request_list { role_id: 30 role_name: '申一' } request_list { role_id: 31 } }");
        frame();
        // Drops the requests that opening the panel sent, so that a test finds just its own.
        requests();
    }

    // Climbs from a node through its parents to the menu that holds it, and gives null for a node
    // outside any menu or for null itself.
    static DropDownMenu* menuOf(Node* node) {
        for (; node; node = node->getParent())
            if (auto* menu = dynamic_cast<DropDownMenu*>(node)) return menu;
        return nullptr;
    }

    /// The entry of the open menu that bears the caption.
    static Node* entry(std::string_view caption) {
        // The same caption may also stand on the page, as 开除成员 does on a button, so the matches
        // are tried from the first until one lies in a menu.
        for (int which = 1; Node* node = find(caption, which); ++which)
            if (menuOf(node)) return node;
        return nullptr;
    }

    /// The captions of the menu that a tap on the member opens, as far as it shows them; it closes again.
    static Texts menuOn(const std::string& name) {
        tap(name);
        frame();
        // Menus on others start with 送花, while the leader's menu on the own row has just the
        // dismissal, so either caption may lead to the menu.
        DropDownMenu* menu = menuOf(entry("送花"));
        if (!menu) menu = menuOf(entry("解散帮派"));
        if (!menu) return {};
        // The captions are read before the menu is removed, as the nodes go with it.
        Texts captions = texts(*menu);
        menu->removeFromParent();
        frame();
        return captions;
    }
};

TEST_F(FamilyPanel, TheMenuOnAMemberFollowsBothPosts) {
    struct Case {
        int mine;
        const char* member;
        Texts entries;
    };
    // The deputy may not make 乙 an elder again, and the elder can strip 丙 of a post but finds none
    // to take from 丁. The leader's menu on 甲 has nine entries, so the last, 加为好友, is not among the
    // eight shown.
    const Case cases[] = {
        {FAMILY_TITLE_DEPUTY, "乙", {"送花", "任命精英", "解除职务", "开除成员", "观察", "私聊", "加为好友"}},
        {FAMILY_TITLE_ELDER, "丙", {"送花", "解除职务", "观察", "私聊", "加为好友"}},
        {FAMILY_TITLE_ELDER, "丁", {"送花", "观察", "私聊", "加为好友"}},
        // The list shows eight entries at a time.
        {FAMILY_TITLE_LEADER,
         "甲",
         {"送花", "转让帮主", "任命长老", "任命精英", "解除职务", "开除成员", "观察", "私聊"}},
    };
    for (const auto& each : cases) {
        openAt(each.mine, 2);
        EXPECT_EQ(menuOn(each.member), each.entries) << each.mine << " on " << each.member;
        // Closes the panel so that the next case opens it afresh with another own post.
        closeFamilyView("my");
    }
}

// The menu on a member stands beside the touched point, level with its row: to the right of the touched name on the
// list's left half, to the left of a touch on its right half, and never below the list's foot, at full width and at
// 960, where the panel is drawn smaller. It stood by the middle of the list, far from the name.
TEST_F(FamilyPanel, TheMenuOnAMemberStandsBesideTheTouchedPointAboveTheListsFoot) {
    constexpr float NEAR = 24;  // the menu's gap from the touch, at full size, and a little more
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        // Read after the window's size is set, because the allowed distance shrinks with the
        // panel.
        const float scale = LayerManager::windowScale();
        openAt(FAMILY_TITLE_LEADER, 2);
        const Rect list = find("list")->getWorldBox();
        // 乙 on the middle row, 丁 on the lowest, whose menu of eight lines has to stand above the list's foot.
        for (const char* member : {"乙", "丁"}) {
            for (const bool rightHalf : {false, true}) {
                const Rect name = find(member)->getWorldBox();
                // Four fifths of the list's width lies surely on its right half; the other touch
                // lands on the name itself.
                const Vec2 touch = rightHalf ? Vec2{list.x + list.width * 0.8f, name.center().y} : name.center();
                Stage::getInstance().tap(touch);
                frame();
                DropDownMenu* menu = menuOf(entry("送花"));
                ASSERT_NE(menu, nullptr) << width << " " << member << " " << rightHalf;
                const Rect box = menu->getWorldBox();
                const std::string where = fmt::format("{} {} {}: menu {},{} {}x{}, touch {},{}", width, member,
                                                      rightHalf, box.x, box.y, box.width, box.height, touch.x, touch.y);
                if (rightHalf) {
                    // The menu's right edge lies left of the touch, but no further off than the
                    // scaled gap and its slack.
                    EXPECT_LE(box.right(), touch.x) << where;
                    EXPECT_GE(box.right(), touch.x - NEAR * scale) << where;
                } else {
                    EXPECT_GE(box.x, name.right()) << where << ": clear of the name";
                    EXPECT_LE(box.x, name.right() + NEAR * scale) << where;
                }
                // Heights grow upwards, so the menu's top must not lie below the touch.
                EXPECT_GE(box.top(), touch.y) << where << ": level with the row";
                // Half a unit is allowed for rounding.
                EXPECT_GE(box.y, list.y - 0.5f) << where;
                EXPECT_TRUE(VisibleRect::getVisibleRect().contains(box)) << where;
                // The menu is taken away before the next touch, which is meant for the list.
                menu->removeFromParent();
                frame();
            }
        }
        closeFamilyView("my");
        frame();
    }
    // Puts back the full size that the loop's last round changed.
    Stage::getInstance().setPixelSize(1280, 720);
}

TEST_F(FamilyPanel, TheLeaderMayNotExpelTheDeputyNorAMemberItself) {
    // 甲 is the deputy. The menu does offer the expulsion, and the refusal comes after the tap,
    // without a confirmation or a request.
    openAt(FAMILY_TITLE_LEADER, 2);
    tap("甲");
    frame();
    ASSERT_TRUE(entry("开除成员"));
    tap(*entry("开除成员"));
    EXPECT_THAT(toasts(), Contains("帮主或者副帮主不能直接被开除!!!"));
    EXPECT_THAT(requests(), IsEmpty());
    // The own row offers the leader only the dismissal.
    EXPECT_THAT(menuOn("我"), ElementsAre("解散帮派"));
}

TEST_F(FamilyPanel, AbsenceReadsInWholeUnitsRoundedUp) {
    struct Case {
        int64_t away;
        const char* shown;
    };
    // The spans sit on the limits between units: 3600 seconds leave the minutes behind, one second
    // more already counts as a second hour, and 31104000, twelve months of 30 days, passes into
    // the fixed text.
    const Case cases[] = {{0, "0分钟前"},   {59, "1分钟前"},    {3600, "1小时前"},   {3601, "2小时前"},
                          {86400, "1天前"}, {2592000, "1月前"}, {31104000, "一年前"}};
    // Larger than the longest absence in the table, so no login time turns negative.
    constexpr int64_t NOW = 100'000'000;
    for (const auto& each : cases) {
        p_family_member member;
        member.set_last_login_time(NOW - each.away);
        EXPECT_EQ(FamilyMemberView::stateText(member, NOW), each.shown) << each.away;
    }
    // No login time is set here: the online flag alone decides the text.
    p_family_member online;
    online.set_online(true);
    EXPECT_EQ(FamilyMemberView::stateText(online, NOW), "在线");
}

TEST_F(FamilyPanel, RecruitingWaitsFiveSeconds) {
    openAt(FAMILY_TITLE_LEADER, 2);
    tap("招贤纳士");
    // The second tap falls into the waiting time and gives the tip, so one request stands for both
    // taps.
    tap("招贤纳士");
    EXPECT_THAT(requests(), ElementsAre("m_family_advert_tos"));
    EXPECT_THAT(toasts(), Contains("不可频繁发送，稍后再试"));
    // Half a second more than the wait, after which the same button sends again.
    advance(5.5);
    tap("招贤纳士");
    EXPECT_THAT(requests(), ElementsAre("m_family_advert_tos"));
}

TEST_F(FamilyPanel, OnlyTheLeaderAndDeputySeeTheApplicationsWhichTheyRefuseTogether) {
    // An elder who asks for the sixth tab gets a panel without the applications.
    openAt(FAMILY_TITLE_ELDER, 6);
    EXPECT_FALSE(shows("申请列表"));
    EXPECT_TRUE(shows("帮派信息"));
    closeFamilyView("my");
    openAt(FAMILY_TITLE_DEPUTY, 6);
    EXPECT_TRUE(shows("申一"));
    tap("清空列表");
    // The refusals do not leave with the tap but after a short wait, and then both go out
    // together.
    EXPECT_THAT(requests(), IsEmpty());
    advance(0.3);
    EXPECT_THAT(requests(), ElementsAre("m_family_refuse_f_tos role_id: 30", "m_family_refuse_f_tos role_id: 31"));
    // The reply names just role 30, which is 申一, and that row has to go.
    deliver<m_family_refuse_f_toc>("succ: true return_self: true role_id: 30");
    advance(0.3);
    EXPECT_FALSE(shows("申一"));
    tap("自动加入");
    EXPECT_THAT(requests(), ElementsAre("m_family_auto_agree_tos is_auto_agree: 1"));
}

TEST_F(FamilyPanel, AllSixTabsOfTheLeaderHangWithinTheWindowsEdge) {
    openAt(FAMILY_TITLE_LEADER, 1);
    // The search starts at a visible label and climbs to the FamilyView around it, whose box is
    // the edge to compare with.
    const Node* window = find("帮派信息");
    while (window && !dynamic_cast<const FamilyView*>(window)) window = window->getParent();
    ASSERT_TRUE(window);
    const Rect edge = window->getWorldBox();
    for (const char* label : {"帮派信息", "成员列表", "帮派任务", "帮派日志", "帮派技能", "申请列表"}) {
        ASSERT_TRUE(find(label)) << label;
        // The label's parent is the tab itself, whose box is larger than its text.
        const Rect tab = find(label)->getParent()->getWorldBox();
        EXPECT_GE(tab.y, edge.y) << label << " hangs below the window";
        EXPECT_LE(tab.y + tab.height, edge.y + edge.height) << label;
    }
}

TEST_F(FamilyPanel, OnlyOfficersRaiseTheGuildAndOnlyWithTheFunds) {
    // An elite is turned away at the button, while the elder below gets as far as the dialog.
    openAt(FAMILY_TITLE_ELITE, 1);
    tap("帮派升级");
    EXPECT_THAT(toasts(), Contains("您没有权限给帮派升级"));
    closeFamilyView("my");
    openAt(FAMILY_TITLE_ELDER, 1);
    tap("帮派升级");
    frame();
    EXPECT_TRUE(shows("升级资金：50000000"));
    // openAt() gives the guild no funds, so this first try ends in a tip and sends nothing.
    tap("raise");
    EXPECT_THAT(toasts(), Contains("帮派资金不足"));
    EXPECT_THAT(requests(), IsEmpty());
    // Exactly the price is enough, and the open dialog takes up the new sum without being opened
    // again.
    deliver<m_family_money_toc>("new_money: 50000000");
    EXPECT_TRUE(shows("帮派资金：50000000"));
    tap("raise");
    EXPECT_THAT(requests(), ElementsAre("m_family_uplevel_tos"));
    // The dialog stays open after the raise and moves on to level 2 with the price of the next
    // step.
    deliver<m_family_uplevel_toc>("succ: true new_level: 2 money: 0");
    EXPECT_TRUE(shows("当前等级：2"));
    EXPECT_TRUE(shows("升级资金：100000000"));
}

/// The information page counts the members as they come and go. Before, one who left or was expelled was still
/// counted until the tab was chosen again.
TEST_F(FamilyPanel, TheInformationPageCountsAMemberWhoJoinsLeavesOrIsExpelled) {
    openAt(FAMILY_TITLE_LEADER, 1);
    // The limit comes from the configuration, so the test holds whatever number the table gives
    // for level 1.
    const auto limit = FamilyModel::configOfLevel(1);
    ASSERT_TRUE(limit);
    // Looks the label up anew at each call, so it reads what the page shows after each delivery.
    const auto members = [] { return find("members")->getText(); };
    const auto of = [&limit](int count) { return fmt::format("{}/{}", count, limit->member_limit()); };
    EXPECT_EQ(members(), of(5));
    deliver<m_family_member_join_toc>("member { role_id: 40 role_name: '新人' title: 5 }");
    EXPECT_EQ(members(), of(6));
    deliver<m_family_leave_toc>("succ: true role_id: 40");
    EXPECT_EQ(members(), of(5));
    // Role 15 is 丁, the plain member from openAt().
    deliver<m_family_fire_toc>("succ: true role_id: 15");
    EXPECT_EQ(members(), of(4));
    // Role 99 is in no list, so the count must not fall for it.
    deliver<m_family_leave_toc>("succ: true role_id: 99");
    EXPECT_EQ(members(), of(4)) << "one who was no member";
}

TEST_F(FamilyPanel, ANoticeOfMoreThanNinetyBytesIsRefused) {
    openAt(FAMILY_TITLE_LEADER, 1);
    tap("修改公告");
    frame();
    auto& box = dynamic_cast<EditBox&>(*find("privateBox"));
    std::string notice;
    // Each character takes three bytes in UTF-8, so 31 of them make 93 bytes, just over the limit.
    for (int i = 0; i < 31; ++i) notice += "雪";
    box.beginEditing();
    box.setString(notice);
    box.endEditing();
    EXPECT_THAT(toasts(), Contains("输入超过最大字符限制"));
    EXPECT_THAT(requests(), IsEmpty());
    box.beginEditing();
    // Leaving out the first three bytes removes one whole character. The remaining 90 bytes are
    // accepted and sent when editing ends.
    box.setString(notice.substr(3));
    box.endEditing();
    EXPECT_THAT(requests(), ElementsAre("m_family_update_pri_notice_tos content: \"" + notice.substr(3) + "\""));
}

// The notice's box is invisible over its section: what the leader types shows in the section as it is typed, and is
// sent as typed, its spaces with it.
TEST_F(FamilyPanel, ANoticeShowsAsItIsTypedAndIsSentWithItsSpaces) {
    openAt(FAMILY_TITLE_LEADER, 1);
    tap("修改公告");
    frame();
    tap("publicBox");
    EXPECT_EQ(textOf("public"), "");
    Stage::getInstance().typeText("welcome all");
    EXPECT_EQ(textOf("public"), "welcome all");
    // The angle brackets must come through as typed, both in the section and in the request, and
    // not be taken for markup.
    Stage::getInstance().typeText(" to <us>");
    EXPECT_EQ(textOf("public"), "welcome all to <us>");
    Stage::getInstance().pressKey(Key::Enter);
    EXPECT_EQ(textOf("public"), "welcome all to <us>");
    EXPECT_THAT(requests(), ElementsAre("m_family_update_pub_notice_tos content: \"welcome all to <us>\""));
}

TEST_F(FamilyPanel, ABlankNoticeShowsTheDesignersTextAndNoEmblemStandsWithoutAFaction) {
    openAt(FAMILY_TITLE_MEMBER, 1);
    // Three spaces count as a blank notice, so the text from row 128 of gameDesc has to appear.
    deliver<m_family_update_pri_notice_toc>("succ: true content: '   '");
    const auto row = gameconfig::gameDesc().find(128);
    ASSERT_TRUE(row);
    EXPECT_TRUE(shows(HtmlUtil::plainText(HtmlUtil::fromDesign(row->desc()))));
    const Node* emblem = find("emblem");
    // The guild from openAt() has no faction. A missing emblem and a hidden one are both accepted.
    EXPECT_TRUE(!emblem || !emblem->isVisible());
}

TEST_F(FamilyPanel, ADonationIsConfirmedUnlessSilencedForTheDay) {
    openAt(FAMILY_TITLE_MEMBER, 1);
    tap("donate");
    frame();
    tap("give");
    EXPECT_TRUE(shows("您是否捐献5000钻石获取帮派贡献度？"));
    // The box is ticked before confirming, so this donation is still asked about and the next one
    // is not.
    tap("今日不再提示");
    tap("confirm");
    EXPECT_THAT(requests(), ElementsAre("m_family_donate_tos donate_type: 1 donate_value: 5000"));
    tap("give");
    // The earlier request was emptied by the last reading, so this one came from the second tap
    // without a question in between.
    EXPECT_THAT(requests(), ElementsAre("m_family_donate_tos donate_type: 1 donate_value: 5000"));
}

// The donation and the notice stand beside the panel stack, in front of the panel: the back key closes each first,
// as its close button would, and only the next press the panel behind.
TEST_F(FamilyPanel, TheBackKeyClosesTheDonationAndTheNoticeBeforeThePanel) {
    openAt(FAMILY_TITLE_LEADER, 1);
    // The panel stack before a popup opens; it has to be the same after the popup has closed.
    const Texts guildPanel = panels();
    // Each popup by a control of its own: the donation's button, the notice's box.
    for (const auto& [opener, popup] : {std::pair{"donate", "give"}, {"editNotice", "publicBox"}}) {
        SCOPED_TRACE(opener);
        tap(opener);
        frame();
        ASSERT_TRUE(find(popup));
        Stage::getInstance().pressKey(Key::Back);
        frame();
        EXPECT_FALSE(find(popup));
        EXPECT_EQ(panels(), guildPanel);
    }
    // With both popups gone, the same key now reaches the panel.
    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(FamilyPanel, AnotherAmountIsPickedFromTheMenuOfDonations) {
    openAt(FAMILY_TITLE_MEMBER, 1);
    tap("donate");
    frame();
    tap("choice");
    // The largest amount is visible only while the menu is open, so its text shows whether the
    // menu stands.
    EXPECT_TRUE(shows("500000钻石"));
    tap("50000钻石");
    EXPECT_FALSE(shows("500000钻石"));
    tap("give");
    EXPECT_TRUE(shows("您是否捐献50000钻石获取帮派贡献度？"));
    tap("cancel");

    // Every amount reads at its full size within its box: the choice is as wide as the box, not as its first caption.
    auto& choice = dynamic_cast<UIButton&>(*find("choice"));
    // A scale of 1 means that the caption was not shrunk to fit the button.
    EXPECT_EQ(choice.getLabel().getScale(), 1);
    tap("choice");
    tap("500000钻石");
    EXPECT_TRUE(shows("500000钻石"));
    EXPECT_EQ(choice.getLabel().getScale(), 1);
    EXPECT_LE(choice.getWidth(), find("choiceBg")->getWidth());
}

TEST_F(FamilyPanel, AnExchangeTakesOnlyDigits) {
    openAt(FAMILY_TITLE_MEMBER, 1);
    FamilyController::getInstance().openExchange();
    frame();
    // Nothing has been typed yet, so a tip asks for an amount.
    tap("兑  换");
    EXPECT_THAT(toasts(), Contains("请输入需要兑换的捐献度！"));
    auto& box = dynamic_cast<EditBox&>(*find("amount"));
    box.beginEditing();
    box.setString("12a");
    box.endEditing();
    // The check comes when editing ends, and it empties the box instead of keeping the digits.
    EXPECT_THAT(toasts(), Contains("请输入数字"));
    EXPECT_EQ(box.getString(), "");
    box.setString("900");
    tap("兑  换");
    tap("confirm");
    EXPECT_THAT(requests(), ElementsAre("m_family_exchange_tos consume_value: 900"));
    // The dialog closes once the exchange is confirmed.
    EXPECT_FALSE(find("amount"));
}

TEST_F(FamilyPanel, TheWayToTheGuildMapChecksWhereTheRoleStandsAndWhatItHas) {
    openAt(FAMILY_TITLE_MEMBER, 1);
    tap("wuzi");
    // The escort asks for grade 2, and this is tested before the map.
    EXPECT_THAT(toasts(), Contains("转生等级未达到" + GameUtil::getFlyRaiseName(2)));
    // With the grade met, the next obstacle is the map: both ways refuse a role that already
    // stands there.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_grade(2); });
    gameGlobal().map.mapId = GUILD_MAP_ID;
    tap("wuzi");
    tap("guildMap");
    EXPECT_THAT(toasts(), ElementsAre("已在帮派地图", "已在帮派地图"));
    // Away from the guild map the button asks before it carries the role there.
    gameGlobal().map.mapId = 0;
    tap("guildMap");
    EXPECT_TRUE(shows("传送至帮派地图，确认前往吗？"));
}

TEST_F(FamilyPanel, TheApplicationDialogApprovesTheTickedTogetherAndRefusesThemAtOnce) {
    openAt(FAMILY_TITLE_DEPUTY, 1);
    ui::addCentered(LayerManager::topLayer(), std::make_unique<FamilyApplyView>());
    frame();
    // No applicant is ticked, so approving sends nothing, not even after the wait.
    tap("批 准");
    advance(0.3);
    EXPECT_THAT(requests(), IsEmpty());
    // The second tick belongs to role 31.
    tap("tick", 2);
    tap("批 准");
    // An approval waits like the clearing of the list does, so the request is seen only after time
    // has passed.
    EXPECT_THAT(requests(), IsEmpty());
    advance(0.3);
    EXPECT_THAT(requests(), ElementsAre("m_family_agree_f_tos role_id: 31"));
    // No reply to the approval was delivered, so both applicants are still listed, and their
    // refusals go out at once.
    tap("all");
    tap("拒 绝");
    EXPECT_THAT(requests(), ElementsAre("m_family_refuse_f_tos role_id: 30", "m_family_refuse_f_tos role_id: 31"));
}

TEST_F(FamilyPanel, TheJoiningConditionsAreCheckedBoxByBoxBeforeTheyAreSent) {
    struct Case {
        std::string level, power, outcome;
    };
    // One more than the number of rows in the level table, the first level that is too high.
    const std::string tooHigh = text::number(gameconfig::levelVO().allcount() + 1);
    // The power is typed in units of ten thousand: 200000 is the highest accepted and is sent as
    // 2000000000, and 1.5 as 15000. A level loses its fraction, so 10.5 is sent as 10.
    const Case cases[] = {
        {"三", "0", "请设定正确的等级"},
        {"0", "0", "请设置正确的等级"},
        {tooHigh, "0", "不能超过最大等级"},
        {"10", "", "请设定正确的战力值"},
        {"10", "-1", "请设置正确的战力值"},
        {"10", "200001", "不能超过最大战力值"},
        {"10", "200000", "m_family_change_request_tos join_level: 10 join_combat_power: 2000000000"},
        {"10.5", "1.5", "m_family_change_request_tos join_level: 10 join_combat_power: 15000"},
    };
    openAt(FAMILY_TITLE_DEPUTY, 1);
    ui::addCentered(LayerManager::topLayer(), std::make_unique<FamilyApplyView>());
    frame();
    tap("settings");
    frame();
    // The settings dialog is found by its type, and its boxes are then sought inside it, apart
    // from the dialog behind.
    Node* dialog =
        LayerManager::topLayer().findNode([](Node& node) { return dynamic_cast<FamilyApplySettingView*>(&node); });
    ASSERT_TRUE(dialog);
    auto box = [dialog](std::string_view name) -> EditBox& {
        return dynamic_cast<EditBox&>(*dialog->findByName(name));
    };
    EXPECT_EQ(box("level").getString(), "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level + " " + c.power);
        box("level").setString(c.level);
        box("power").setString(c.power);
        tap("确 定");
        // Kept in a variable because reading empties the list, and both branches below need it.
        const Texts sent = requests();
        // An outcome that starts with "m_" is the request expected; others are tips, and then
        // nothing may be sent.
        if (c.outcome.starts_with("m_")) {
            EXPECT_THAT(sent, ElementsAre(c.outcome));
        } else {
            EXPECT_THAT(sent, IsEmpty());
            EXPECT_THAT(toasts(), Contains(c.outcome));
        }
    }
    // The dialog is still open after valid conditions were sent, which is what lets the loop go
    // through the cases in one dialog.
    EXPECT_TRUE(dialog->findByName("ok"));
}

TEST_F(FamilyPanel, APageOfThePanelsSizeHidesThePanelsTabsWhileItStandsOverIt) {
    openAt(FAMILY_TITLE_LEADER, 1);
    for (const char* page : {"帮派商店", "帮派仓库"}) {
        tap(page);
        frame();
        // Discards what opening the page sent, which this test does not look at.
        requests();
        EXPECT_FALSE(shows("成员列表")) << page << ": the panel's tabs stand beside it, taking no tap";
        ASSERT_TRUE(shows(page)) << "its title";
        tap("closeBtn");
        frame();
        EXPECT_TRUE(shows("成员列表")) << "the panel comes back when " << page << " closes";
        // Choosing a tab and seeing a member proves that the tabs take taps again, beyond being
        // visible.
        tap("成员列表");
        EXPECT_TRUE(shows("甲")) << "and its tabs answer again";
        // Goes back to the first tab, where the button for the next page stands.
        tap("帮派信息");
    }
}

}  // namespace

}  // namespace familyPanelTest
