/*
 * Checks that a red dot appears where something waits to be done and is missing where nothing
 * does. Two tables of cases drive two parameterized tests: one looks at tabs in a panel's tab bar,
 * the other at single buttons found by their caption. A case plays the server by delivering
 * messages, the panel is opened and given frames to settle, and then the busy control's dot is
 * read and the idle one is checked to have none. Panels read their state from shared singletons
 * such as gameGlobal() and OpenServerActModel, so the order of deliveries within a case matters.
 */
#include <fmt/format.h>

#include <functional>
#include <optional>

#include "features/serverEvents/openServerAct/OpenServerActModel.h"
#include "features/serverEvents/openServerAct/OpenServerActView.h"
#include "proto/bazhu.pb.h"
#include "proto/cross_familylol.pb.h"
#include "proto/family.pb.h"
#include "proto/open_server_act.pb.h"
#include "proto/sign_in.pb.h"
#include "proto/system.pb.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/ClientTest.h"
#include "support/GuildMember.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelOpener.h"

namespace noticeDotsTest {

using namespace moxproto;

namespace {
using testing::ElementsAre;

/// The client, whose server a case's own steps play.
class DotsFixture : public ClientTest {
public:
    using ClientTest::deliver;
    using ClientTest::enterGame;
    using ClientTest::find;
    using ClientTest::frame;
    using ClientTest::tap;
    using ClientTest::texts;
};

/// The red dot at the corner of `owner` is shown and says `says`; "" is the plain dot.
void expectDotSays(Node& owner, std::string_view says) {
    // A failed ASSERT returns from this helper alone, so the calling test carries on with its
    // remaining checks.
    Node* dot = owner.getChildByName("redPoint");
    ASSERT_TRUE(dot && dot->isVisible());
    // The plain dot is tested apart because ElementsAre("") would demand one text that is empty,
    // not the absence of texts.
    if (says.empty())
        EXPECT_THAT(DotsFixture::texts(*dot), testing::IsEmpty());
    else
        EXPECT_THAT(DotsFixture::texts(*dot), ElementsAre(says));
}

/// A panel whose tabs carry red dots: how the server gives one tab something to do and leaves another without, and what
/// the dot of the first says.
struct DotCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold
    // letters, digits or underscores.
    const char* name;
    std::function<void(DotsFixture&)> arrange;  ///< before the panel opens
    EventType panel;
    // The key under which PanelRegistry finds the panel that the event above opens; the two must
    // be changed together.
    const char* slot;
    std::optional<int> index;                ///< the tab it opens on; else the busy one
    std::function<void(DotsFixture&)> fill;  ///< once it is open
    const char* bar;                         ///< the tab bar's name in the panel's layout
    // Tabs count from 1, and 0 means that no such tab was found. These are functions because the
    // answer can depend on what arrange and fill have delivered, so they must be asked after those
    // steps.
    std::function<int()> busyTab, idleTab;
    const char* says;  ///< "" for the plain dot
};

class NoticeDots : public DotsFixture, public testing::WithParamInterface<DotCase> {
protected:
    // The bar is picked by name because a panel can have several: the hegemon cases look for
    // "tabs" and for "tiers" in the same panel. Gives null when none matches.
    static TabBar* barOf(Node& panel, std::string_view name) {
        for (TabBar* bar : TabBar::findAll(panel))
            if (bar->getName() == name) return bar;
        return nullptr;
    }
};

// Protobuf text for two acts that end an hour from the present server time. fmt needs the doubled
// braces to print single ones, and {0} puts the same end time into both entries.
std::string hegemonMenus() {
    return fmt::format(
        "list {{ act_id: 1001 desc: '冠名|冠名规则|bazhuCrown#0#0' end_time: {0} }} "
        "list {{ act_id: 1002 desc: '连充|' end_time: {0} }}",
        gameGlobal().serverTime + 3600);
}

// The menus come first, so that act 1002 is already listed as the second entry when its details
// arrive. Of its two tiers the first has state 1 and the second state 0, which makes tier 1 the
// busy one and tier 2 the idle one in the cases below.
void fillConsecutiveRecharge(DotsFixture& test) {
    test.deliver<m_bazhu_act_info_toc>(hegemonMenus());
    test.deliver<m_bazhu_lianchonghaoli_info_toc>(
        "act_id: 1002 list { pay: 50000 day: 1 state: 1 } list { pay: 100000 day: 1 state: 0 }");
}

/// The third day of a new server, on which the first race's reward waits.
void arrangeOpenServerDay3(DotsFixture& test) {
    test.deliver<m_system_heartbeat_toc>("is_merge: false");
    // Two whole days have passed since the opening, so today counts as day 3: the opening day
    // itself is day 1.
    gameGlobal().openedTime = gameGlobal().serverTime - 2 * SECONDS_PER_DAY;
    test.deliver<m_open_server_act_version_toc>("version: 1");
    test.enterGame();
    // Names type 1 as waiting, the same type whose tab the OpenServerHall case looks up as its
    // busy one.
    test.deliver<m_open_server_act_fetch_toc>("list: [1]");
}

// Finds the first type without a reward and turns its zero-based position into a tab number: a
// match at position 2 is tab 3. If all types have a reward the result is 0, which the test
// rejects. It asks for the present state, so it must run after the rewards are delivered.
int openServerTabWithout() {
    const auto& types = OpenServerActModel::getInstance().getIndexToType();
    const auto idle = std::ranges::find_if(types, [](int64_t type) { return !isTabRewardable(type); });
    return idle == types.end() ? 0 : static_cast<int>(idle - types.begin()) + 1;
}

// Fields a case leaves out stay empty: no index means opening on the busy tab, and no fill means
// that nothing is delivered after opening.
const DotCase CASES[] = {
    {.name = "WelfareHall",
     .arrange =
         [](DotsFixture& test) {
             test.enterGame();
             test.deliver<m_sign_in_info_toc>("days: 3 today_flag: false");
         },
     .panel = EventType::OPEN_CLOSE_ONLINEREWARD_VIEW,
     .slot = "OnlineRewardView",
     .bar = "tabs",
     .busyTab = [] { return 1; },
     .idleTab = [] { return 3; },
     .says = "N"},
    {.name = "OpenServerHall",
     .arrange = arrangeOpenServerDay3,
     .panel = EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW,
     .slot = "OpenServerActView",
     .bar = "tabs",
     .busyTab = [] { return OpenServerActModel::getInstance().getIndexByType(1).value_or(0); },
     .idleTab = openServerTabWithout,
     .says = "N"},
    {.name = "GuildPanel",
     .arrange =
         [](DotsFixture& test) {
             // The player gets role id 1 to match the first member in the message below, the one
             // with title 1.
             joinTestGuild(1, [](auto& role) { role.mutable_base()->set_role_id(1); });
             // The one entry in request_list, from a role who is not yet a member, is what tab 6
             // has to show.
             test.deliver<m_family_self_toc>(
                 "succ: true family_info { family_id: 900 level: 1 cur_members: 2 "
                 "members { role_id: 1 role_name: '我' title: 1 online: true } "
                 "members { role_id: 12 role_name: '甲' title: 5 online: true } "
                 "request_list { role_id: 30 role_name: '申一' } }");
         },
     .panel = EventType::OPEN_CLOSE_FAMILY_VIEW,
     .slot = "FamilyView",
     .bar = "tabs",
     .busyTab = [] { return 6; },
     .idleTab = [] { return 2; },
     .says = "N"},
    {.name = "HegemonContests",
     .arrange = [](DotsFixture& test) { test.enterGame(); },
     .panel = EventType::OPEN_CLOSE_HEGEMON_VIEW,
     .slot = "HegemonPanel",
     .fill = fillConsecutiveRecharge,
     .bar = "tabs",
     .busyTab = [] { return 2; },
     .idleTab = [] { return 1; },
     .says = "N"},
    {.name = "HegemonRechargeTiers",
     .arrange = [](DotsFixture& test) { test.enterGame(); },
     .panel = EventType::OPEN_CLOSE_HEGEMON_VIEW,
     .slot = "HegemonPanel",
     .index = 2,
     .fill = fillConsecutiveRecharge,
     .bar = "tiers",
     .busyTab = [] { return 1; },
     .idleTab = [] { return 2; },
     .says = "N"},
};

TEST_P(NoticeDots, ATabWithSomethingToDoSaysSoOnItsDotAndAnotherHasNone) {
    const DotCase& each = GetParam();
    each.arrange(*this);
    // busyTab is asked after arrange, since the open-server tab is looked up in the model.
    // HegemonRechargeTiers needs an index of its own: its busy tab 1 counts in the "tiers" bar,
    // while the panel must open on tab 2 of "tabs".
    openPanel(each.panel, {.index = each.index ? each.index : each.busyTab()});
    frame();
    // The frame before lets the panel come up, the one after lets it take in the new messages.
    // Calling an empty std::function would throw, hence the check.
    if (each.fill) each.fill(*this);
    frame();
    Node* panel = PanelRegistry::find(each.slot)->getNode();
    ASSERT_TRUE(panel);
    TabBar* bar = barOf(*panel, each.bar);
    ASSERT_TRUE(bar);
    // Asked again here, because fill may have changed the state since the panel was opened.
    const int busy = each.busyTab(), idle = each.idleTab();
    ASSERT_GT(busy, 0);
    ASSERT_GT(idle, 0);
    expectDotSays(bar->getButtonAtIndex(busy), each.says);
    EXPECT_FALSE(ui::hasRedPoint(bar->getButtonAtIndex(idle)));
}

INSTANTIATE_TEST_SUITE_P(Panels, NoticeDots, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<DotCase>& info) { return std::string(info.param.name); });

/// A button that carries a dot of its own, with what the dot says; `idle`, when given, is one beside it that has
/// nothing to do.
struct OwnDotCase {
    const char* name;
    std::function<void(DotsFixture&)> arrange;
    // A null busy button fails the test, while an empty idle function just skips the second half.
    std::function<Node*()> busy, idle;
    const char* says;
};

// A fixture has one parameter type, so the button cases need a class of their own beside
// NoticeDots.
class NoticeDotsOfTheirOwn : public DotsFixture, public testing::WithParamInterface<OwnDotCase> {};

// Starts at the node found for the caption and climbs through its parents to the nearest UIButton.
// Gives null if the caption is not found or does not sit inside a button.
UIButton* buttonOf(std::string_view caption) {
    for (Node* node = DotsFixture::find(caption); node; node = node->getParent())
        if (auto* button = dynamic_cast<UIButton*>(node)) return button;
    return nullptr;
}

/// The guild championship's page, on which a grade reward waits and a zone reward does not.
void arrangeChampionship(DotsFixture& test) {
    test.deliver<m_cross_familylol_reward_info_toc>("has_reward_fu: true");
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = 5});
    DotsFixture::frame();
}

const OwnDotCase OWN_CASES[] = {
    {.name = "ChampionshipRanks",
     .arrange = arrangeChampionship,
     .busy = [] { return buttonOf("排名奖励"); },
     .says = "N"},
    {.name = "ChampionshipRewards",
     .arrange =
         [](DotsFixture& test) {
             // The reward buttons are looked for after this tap on the ranks button, so the busy
             // and idle functions must not run before arrange has ended.
             arrangeChampionship(test);
             DotsFixture::tap("排名奖励");
         },
     .busy = [] { return buttonOf("段位奖励"); },
     .idle = [] { return buttonOf("战区奖励"); },
     .says = "N"},
};

TEST_P(NoticeDotsOfTheirOwn, AButtonWithSomethingToDoSaysSoOnItsDotAndAnotherHasNone) {
    const OwnDotCase& each = GetParam();
    each.arrange(*this);
    frame();
    Node* busy = each.busy();
    ASSERT_TRUE(busy);
    expectDotSays(*busy, each.says);
    if (!each.idle) return;
    Node* idle = each.idle();
    ASSERT_TRUE(idle);
    EXPECT_FALSE(ui::hasRedPoint(*idle));
}

INSTANTIATE_TEST_SUITE_P(Panels, NoticeDotsOfTheirOwn, testing::ValuesIn(OWN_CASES),
                         [](const testing::TestParamInfo<OwnDotCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace noticeDotsTest
