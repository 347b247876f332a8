/*
 * Checks the client's side of the marriage alone: each test delivers server replies written as
 * text, taps the panels, and compares the toasts, the open panels and the requests that would go
 * out. Nothing answers those requests, so a test must deliver the reply itself before the next
 * step. The fixture also collects the flower effects asked for, and reading `requests()` empties
 * the list for the next comparison.
 */
#include "features/mainScreen/chat/ChatEvents.h"
#include "features/marriage/marriage/MarriageModel.h"
#include "features/marriage/marriage/ProposalViews.h"
#include "game/role/RoleModel.h"
#include "proto/marriage.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/RoleStates.h"
#include "ui/controls/EditBox.h"

namespace marriageRulesTest {

namespace {

using namespace moxproto;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// The marriage's rules against replies of the test's own, for a role of the marriage's tier on day 10.
class MarriageRules : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        enterGame();
        setGrade(8);
        // Nine full days of 86,400 seconds back make today the tenth, since the opening day counts
        // as day 1.
        gameGlobal().openedTime = gameGlobal().serverTime - 9 * 86'400;
        // Stands in the fixture so that it is listening before a test delivers its first proposal;
        // the rows are kept in the order in which they were asked for.
        listenPanel(this, EventType::OPEN_CLOSE_FLOWER_EFFECT_VIEW, [this](const OpenCloseRequest& request) {
            effects.push_back(optionsOf<EventType::OPEN_CLOSE_FLOWER_EFFECT_VIEW>(request)._type);
        });
        // Drops what entering the game sent, because the tests compare the whole list of requests.
        requests();
    }

    // An empty argument makes a batch without proposals, which still counts as the first batch of
    // the session.
    void deliverProposals(const std::string& records) { deliver<m_marriage_propose_toc>("is_show: true " + records); }

    std::vector<int64_t> effects;
};

TEST_F(MarriageRules, ProposalsWaitTheirTurnAndAnAcceptanceDropsTheRest) {
    deliverProposals(R"(info { op: 1 role_id: 1 role_name: "甲" text: "一" timestamp: 11 }
                        info { op: 2 role_id: 2 role_name: "乙" text: "二" timestamp: 22 }
                        info { op: 1 role_id: 3 role_name: "丙" text: "三" timestamp: 33 })");
    EXPECT_THAT(effects, IsEmpty()) << "the first batch waited from before";
    EXPECT_TRUE(shows("求婚者：甲"));

    tap("拒绝T_T");
    // The answer returns the role id and timestamp of the proposal in front, 1 and 11, and not
    // those of the last to arrive.
    EXPECT_EQ(requests(), Texts{"m_marriage_deal_propose_tos op: 2 role_id: 1 timestamp: 11"});
    deliver<m_marriage_deal_propose_toc>("op: 2");
    EXPECT_THAT(panels(), Not(Contains("MarriageProposeSuccView"))) << "a refusal engages nobody";
    EXPECT_TRUE(shows("求婚者：乙"));

    tap("接受^o^");
    EXPECT_EQ(requests(), Texts{"m_marriage_deal_propose_tos op: 1 role_id: 2 timestamp: 22"});
    // The view goes at the tap, before the server's reply, and the third proposal does not come
    // forward after an acceptance.
    EXPECT_FALSE(isOpen("MarriageReceiveProposeView"));
    deliver<m_marriage_deal_propose_toc>("op: 1");
    EXPECT_THAT(panels(), Contains("MarriageProposeSuccView"));
}

// Another feature that clears the panel stack (a login gift claimed, a jump) leaves the proposal: it has no close
// button and goes only by an answer.
TEST_F(MarriageRules, AProposalStaysWhenThePanelsAreClearedUntilItIsAnswered) {
    deliverProposals(R"(info { op: 2 role_id: 1 role_name: "甲" text: "一" timestamp: 11 })");
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    PanelManager::clearView();
    frame();
    EXPECT_THAT(panels(), Not(Contains("MarriageView")));
    EXPECT_TRUE(shows("求婚者：甲"));

    // Empties the list of what opening the marriage panel may have sent, so that the answer stands
    // alone below.
    requests();
    tap("拒绝T_T");
    EXPECT_EQ(requests(), Texts{"m_marriage_deal_propose_tos op: 2 role_id: 1 timestamp: 11"});
    EXPECT_FALSE(isOpen("MarriageReceiveProposeView"));
}

TEST_F(MarriageRules, OnlyALaterLowKeyProposalPlaysTheFlowerEffect) {
    // Uses up the session's first batch, which plays no effect. Of the two later ones kind 2 stays
    // quiet and kind 1 plays the row.
    deliverProposals("");
    deliverProposals(R"(info { op: 2 role_id: 1 role_name: "甲" timestamp: 1 })");
    EXPECT_THAT(effects, IsEmpty());
    deliverProposals(R"(info { op: 1 role_id: 2 role_name: "乙" timestamp: 2 })");
    EXPECT_THAT(effects, ElementsAre(MarriageModel::MARRIAGE_FLOWER_EFFECT_ROW));
    EXPECT_TRUE(shows("empty")) << "a proposal without an oath";
}

TEST_F(MarriageRules, TheProposersWordsShowAsTyped) {
    // If the name or the oath were read as markup, the tags would vanish from the text and neither
    // line below would be found.
    deliverProposals(R"(info { op: 2 role_id: 1 role_name: "<font color='#ff0000'>甲</font>" text: "<b>x</b>" })");
    EXPECT_TRUE(shows("求婚者：<font color='#ff0000'>甲</font>"));
    EXPECT_TRUE(shows("<b>x</b>"));
}

TEST_F(MarriageRules, TheOathIsCutAtItsLimitAndABlankOneIsRefused) {
    // Three tens and three more characters, each of three bytes in UTF-8: the limit counts
    // characters, not the 99 bytes. The longer oath of 40 characters loses its last seven.
    const std::string thirtyThree = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三";
    EXPECT_EQ(MarriageProposeView::cutOath(thirtyThree), thirtyThree);
    EXPECT_EQ(MarriageProposeView::cutOath(thirtyThree + "四五六七八九十"), thirtyThree);

    openPanel(EventType::OPEN_CLOSE_MARRIAGE_PROPOSE_VIEW);
    // The counter shows what is left: the oath the panel opens with has 22 characters, and 33 - 22
    // = 11.
    EXPECT_EQ(textOf("counter"), "11/33");
    // The request names no receiver, so the frame names nobody, least of all the proposer; the server picks the
    // partner.
    EXPECT_EQ(textOf("partner"), "[伴侣]");
    tap("input");
    // Three blanks take three places, so the counter falls to 30, but they are refused just as the
    // empty oath is.
    for (const std::string oath : {"", "   "}) {
        auto& box = dynamic_cast<EditBox&>(*find("input"));
        box.setString(oath);
        box.endEditing();
        EXPECT_EQ(textOf("counter"), oath.empty() ? "33/33" : "30/33");
        tap("低调表白");
        EXPECT_THAT(toasts(), Contains("你的求婚不是真心的，请先输入求婚誓言"));
        EXPECT_THAT(requests(), IsEmpty());
        // `endEditing` ended the entry, so the box is tapped again for the next round.
        tap("input");
    }
}

TEST_F(MarriageRules, EachKindAsksItsOwnPriceBeforeProposing) {
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_PROPOSE_VIEW);
    tap("低调表白");
    EXPECT_TRUE(shows("确认消耗100000钻石低调表白？"));
    tap("取 消");
    tap("公众天下");
    EXPECT_TRUE(shows("其他玩家和自己都会收到一封奖励邮件，确认消耗800000钻石公众天下？"));
    tap("确 定");
    // `this->` is needed because the local name `sent` already hides the method inside its own
    // initializer.
    const auto sent = this->sent<m_marriage_propose_tos>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].op(), PROPOSE_KIND_PUBLIC);
    EXPECT_EQ(sent[0].role_id(), myRole().role_id());
    // The oath was not touched, so the text the panel opened with is what goes out.
    EXPECT_EQ(sent[0].text(), "我对你爱慕已久，你愿意陪我走向婚姻的殿堂吗？");
    EXPECT_THAT(panels(), Not(Contains("MarriageProposeView")));
}

TEST_F(MarriageRules, ThePanelsOpenFromTheMarriagesTierAndServerDay) {
    setGrade(7);
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    EXPECT_THAT(toasts(), Contains("转生等级达到8转开启"));
    EXPECT_THAT(panels(), Not(Contains("MarriageView")));
    setGrade(8);
    // A server opened this very second is on day 1, one day short.
    gameGlobal().openedTime = gameGlobal().serverTime;
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_NPC_VIEW);
    EXPECT_THAT(toasts(), Contains("开服第2天开启"));
    EXPECT_THAT(panels(), Not(Contains("MarriageNPCView")));
    // A merged server passes the day's condition although `openedTime` still gives day 1.
    gameGlobal().isMerge = true;
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_NPC_VIEW);
    EXPECT_THAT(panels(), Contains("MarriageNPCView"));
}

TEST_F(MarriageRules, ALowRoleWhoAcceptsSeesTheEngagementWithoutATip) {
    // Tier 0 would keep the marriage panel shut, but the tier must not hold back the panel that
    // follows an acceptance, nor bring up its tip.
    setGrade(0);
    deliverProposals(R"(info { op: 2 role_id: 1 role_name: "甲" timestamp: 1 })");
    tap("接受^o^");
    deliver<m_marriage_deal_propose_toc>("op: 1");
    EXPECT_THAT(panels(), Contains("MarriageProposeSuccView"));
    EXPECT_THAT(toasts(), Not(Contains(testing::StartsWith("转生等级达到"))));
}

TEST_F(MarriageRules, TheWeddingDialogAnswersOnlyByItsButtons) {
    deliver<m_marriage_wedding_req_toc>("op: 1");
    // A repeated request while the dialog stands must not put a second one on top.
    deliver<m_marriage_wedding_req_toc>("op: 1");
    EXPECT_EQ(std::ranges::count(texts(), "确定与对方完婚？"), 1);
    // Closing answers neither yes nor no, so nothing is sent, and a later request opens the dialog
    // again.
    tap("closeBtn");
    EXPECT_THAT(requests(), IsEmpty());

    deliver<m_marriage_wedding_req_toc>("op: 1");
    tap("取 消");
    EXPECT_EQ(requests(), Texts{"m_marriage_wedding_req_tos op: 3"});
    // The same op 3 that the client sends to refuse arrives here as the partner's refusal.
    deliver<m_marriage_wedding_req_toc>("op: 3");
    EXPECT_THAT(toasts(), Contains("对方拒绝你的完婚请求"));
}

TEST_F(MarriageRules, EveryRecordSetsTheFlagsThatOthersRead) {
    EXPECT_EQ(MarriageModel::getInstance().getChildrenNum(), 0);
    // The children come as 9, then 7, so that `front()` being 7 shows the sorting. Child 7 fights
    // and cannot be discarded, 9 can, and 0 matches no child.
    deliver<m_marriage_info_toc>(R"(status: 2 role_name: "乙" cur_battle_id: 7
                                    children_list { children_id: 9 } children_list { children_id: 7 })");
    EXPECT_FALSE(dataGlobal().isSingleMan);
    EXPECT_EQ(dataGlobal().childrenNum, 2);
    auto& model = MarriageModel::getInstance();
    EXPECT_EQ(*model.battleChildrenId, 7);
    EXPECT_EQ(model.getChildrenList().front().children_id(), 7);
    EXPECT_FALSE(model.checkChildrenCanDiscard(7));
    EXPECT_THAT(toasts(), Contains("出战的子女无法化灵"));
    EXPECT_TRUE(model.checkChildrenCanDiscard(9));
    EXPECT_FALSE(model.checkChildrenCanDiscard(0));
}

TEST_F(MarriageRules, APartnerWhoWaitsForTheWeddingIsNamedAsTyped) {
    deliver<m_marriage_info_toc>(R"(status: 1 role_name: "<b>乙</b>")");
    // The notice carries no name, so the dialog takes it from the record delivered just before.
    deliver<m_marriage_gather_toc>();
    EXPECT_TRUE(shows("<b>乙</b>正在请求完婚，是否前往？"));
}

}  // namespace

}  // namespace marriageRulesTest
