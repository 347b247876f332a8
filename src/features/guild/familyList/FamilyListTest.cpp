#include <fmt/format.h>

#include <set>

#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "features/guild/FamilyEvents.h"
#include "game/role/RoleModel.h"
#include "proto/family.pb.h"
#include "proto/role.pb.h"
#include "runtime/screen/PanelManager.h"
#include "support/ClientTest.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/UIButton.h"

namespace familyListTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// The guild list of a role without a guild, with one guild of each faction on page 1 of 2.
class FamilyList : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        become(60, 1);
    }

    static void become(int level, int faction, int64_t family = 0) {
        RoleModel::getInstance().setModel([&](auto& role) {
            role.mutable_attr()->set_level(level);
            role.mutable_base()->set_faction_id(faction);
            role.mutable_base()->set_family_id(family);
        });
    }

    void openList() {
        openFamilyView("list");
        deliver<m_family_list_toc>(R"(page_id: 1 total_page: 2
            family_list { id: 7 name: "魔宗" level: 2 cur_members: 3 faction_id: 1 }
            family_list { id: 8 name: "神殿" level: 1 cur_members: 1 faction_id: 2 })");
        frame();
        requests();
    }
};

TEST_F(FamilyList, AnApplicationGoesOutOnlyWhenTheRoleMayJoin) {
    struct Case {
        int level;
        int faction;
        const char* guild;
        const char* tip;
    };
    const Case refused[] = {
        {44, 1, "魔宗", "等级不到45级，不能申请加入帮派！"},
        {45, 1, "神殿", "只能加入同阵营帮派"},
    };
    for (const auto& each : refused) {
        become(each.level, each.faction);
        openList();
        tap("op", std::string(each.guild) == "魔宗" ? 1 : 2);
        EXPECT_THAT(toasts(), Contains(each.tip)) << each.level;
        EXPECT_THAT(requests(), IsEmpty());
        closeFamilyView("list");
    }
    become(45, 1);
    openList();
    tap("op");
    EXPECT_THAT(requests(), ElementsAre("m_family_request_tos family_id: 7"));
    EXPECT_TRUE(shows("已申请"));
}

// A role without a faction that founds a guild is sent to choose one first, over the list; the list went on offering
// "加入阵营" to the role that had just joined.
TEST_F(FamilyList, TheFactionLineFollowsAFactionJoinedWhileTheListIsOpen) {
    const auto expectFoot = [](bool joined) {
        EXPECT_EQ(shows("加入阵营"), !joined);
        EXPECT_EQ(shows("我的阵营："), joined);
    };
    become(60, 0);
    openList();
    expectFoot(false);
    deliver<m_role_attr_change_toc>("base { faction_id: 1 }");
    frame();
    expectFoot(true);
    EXPECT_TRUE(shows("魔"));
}

// The bubble once stood left of the apply button, over the member count of the row it guides to; clipped by the table
// it could not stand anywhere else. At 960 it then found its room beside the panel, over the screen's icons.
TEST_F(FamilyList, TheApplyArrowsBubbleStaysOnThePanelAndCoversNoWordOfTheRowsNorItsButtons) {
    struct Case {
        int width, height, guilds;
    };
    // A window of 960 x 640 is scaled to the design's height, and shows more of the screen than one of 960 x 720.
    for (const auto& [width, height, guilds] :
         {Case{1280, 720, 2}, {1280, 720, 6}, {960, 720, 2}, {960, 720, 6}, {960, 640, 2}, {960, 640, 6}}) {
        Stage::getInstance().setPixelSize(width, height);
        openFamilyView("list");
        std::string reply = "page_id: 1 total_page: 1";
        for (int i = 1; i <= guilds; ++i)
            reply += fmt::format(
                R"( family_list {{ id: {} name: "霜原烬社{}" level: 3 cur_members: 2 owner_role_name: "宿敌{}" faction_id: 1 }})",
                i, i, i);
        deliver<m_family_list_toc>(reply);
        frame();
        Node* words = find("点击申请加入帮派");
        ASSERT_NE(words, nullptr) << guilds;
        const Rect bubble = words->getWorldBox();
        Node* panel = PanelManager::getViewByViewName("FamilyListView");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->getWorldBox().contains(bubble)) << width << "x" << height << " " << guilds;
        // Above the first row its frame once stood under the close button, its corner hidden.
        const Node* close = panel->findByName("closeBtn");
        ASSERT_NE(close, nullptr);
        EXPECT_FALSE(close->getWorldBox().intersects(words->getParent()->getWorldBox()))
            << width << "x" << height << " " << guilds;
        std::vector<std::string> covered;
        const Texts all = texts();
        for (const auto& text : std::set<std::string>(all.begin(), all.end())) {
            if (text == "点击申请加入帮派") continue;
            for (int which = 1; Node* node = find(text, which); ++which) {
                if (node->getWorldBox().intersects(bubble)) covered.push_back(text);
            }
        }
        EXPECT_THAT(covered, IsEmpty()) << width << "x" << height << " " << guilds;
        closeFamilyView("list");
    }
}

// The hand once stood in the middle of the apply button, over its caption, and hung down over the next row's button.
TEST_F(FamilyList, TheApplyArrowsHandStandsAtItsButtonsEndClearOfTheRowsCaptions) {
    openFamilyView("list");
    std::string reply = "page_id: 1 total_page: 1";
    for (int i = 1; i <= 3; ++i)
        reply += fmt::format(R"( family_list {{ id: {} name: "帮{}" level: 3 cur_members: 2 faction_id: 1 }})", i, i);
    deliver<m_family_list_toc>(reply);
    frame();
    Node* guide = find("guideTip");
    ASSERT_NE(guide, nullptr);
    Rect hand;
    guide->forEachNode([&hand](Node& node) {
        if (const auto* sprite = dynamic_cast<Sprite*>(&node);
            sprite && sprite->getPicture() == "#common/guidegesture.png")
            hand = sprite->getWorldBox();
    });
    ASSERT_FALSE(hand.empty());
    for (int row = 1; auto* button = dynamic_cast<UIButton*>(find("op", row)); ++row)
        EXPECT_FALSE(hand.intersects(button->getLabel().getWorldBox())) << row;
    EXPECT_NE(find("op", 3), nullptr);
}

TEST_F(FamilyList, ARoleWithoutAFactionIsSentToChooseOne) {
    become(60, 0);
    openList();
    int asked = 0;
    listenPanel(this, EventType::OPEN_FACTION_NPC_VIEW, [&](const OpenCloseRequest&) { ++asked; });
    tap("op");
    EXPECT_EQ(asked, 1);
    EXPECT_THAT(panels(), Not(Contains("FamilyListView")));
}

TEST_F(FamilyList, AMemberWhoIsNoOfficerCannotDeclareWar) {
    become(60, 1, 900);
    openList();
    EXPECT_TRUE(shows("宣   战"));
    tap("op");
    EXPECT_THAT(toasts(), Contains("只有帮主、副帮主才能进行宣战"));
    EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(FamilyList, TheNextPageIsAskedForOnceAndThePageLabelFollows) {
    openList();
    EXPECT_EQ(textOf("pages"), "( 1 / 2 )");
    tap("next");
    EXPECT_THAT(requests(), ElementsAre("m_family_list_tos page_id: 2 num_per_page: 30"));
    deliver<m_family_list_toc>(R"(page_id: 2 total_page: 2 family_list { id: 9 name: "远山" faction_id: 1 })");
    // On the last page the next one stays, drawn from what the list holds.
    tap("next");
    EXPECT_THAT(requests(), IsEmpty());
    EXPECT_EQ(textOf("pages"), "( 2 / 2 )");
    EXPECT_TRUE(shows("远山"));
    EXPECT_TRUE(shows("31"));
}

TEST_F(FamilyList, TheFoundingDialogChecksTheNameBeforeItAsks) {
    become(44, 1);
    openList();
    tap("创建帮派");
    EXPECT_THAT(toasts(), Contains("等級到45级才可以创建帮派！"));
    become(45, 1);
    tap("创建帮派");
    frame();
    auto& name = dynamic_cast<EditBox&>(*find("nameBox"));
    name.setString("a");
    tap("确 定");
    EXPECT_THAT(toasts(), Contains("帮派名称至少为2个字符"));
    name.setString("<雪>");
    tap("确 定");
    EXPECT_EQ(name.getString(), "");
    name.setString("雪");
    tap("确 定");
    EXPECT_THAT(requests(), ElementsAre("m_family_create_tos family_name: \"雪\" is_invite: true"));
    EXPECT_FALSE(shows("创建帮派条件：需要真实充值50元"));
}

}  // namespace

}  // namespace familyListTest
