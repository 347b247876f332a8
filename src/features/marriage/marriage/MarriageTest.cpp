/*
 * Plays the marriage from end to end: the tests tap the client's panels against a development
 * server whose domains they also reach directly, while a `LocalPeer` plays the partner from inside
 * that server. An action is followed by `settle()`, which lets requests and replies pass, and then
 * the client's model and panels are compared with the server's records of both roles. `take` hands
 * over the messages of one type that a peer has received. Tests that reset `suitor_` leave the
 * partner with nobody playing it.
 */
#include <fmt/format.h>

#include "config/MapGrid.h"
#include "config/WorldConstants.h"
#include "config/codes/MarriageKinds.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "features/inventory/itemUse/ItemUseController.h"
#include "features/mail/server/Letters.h"
#include "features/mainScreen/chat/ChatEvents.h"
#include "features/marriage/children/ChildrenModel.h"
#include "features/marriage/marriage/MarriageModel.h"
#include "features/marriage/marriage/server/Marriages.h"
#include "game/items/BagModel.h"
#include "game/items/ItemActionEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MonsterElement.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/children.send.h"
#include "proto/marriage.pb.h"
#include "proto/marriage.send.h"
#include "runtime/Census.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "tables/children_level.h"
#include "tables/children_quality.h"
#include "ui/lists/TableView.h"
#include "ui/windows/PanelOpener.h"

namespace marriageTest {

namespace {

using namespace moxproto;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

constexpr int MARRIAGE_GRADE = 8;
// A map other than the main city, to see whether a fighting child comes along.
constexpr int64_t FIELD_MAP = 100003;
/// The third tab of the children panel.
constexpr int CHILDREN_SKILLS_TAB = 3;

// Writes the tier straight into the server's role record, so the role need not earn it. The unused
// server parameter is there because `enterWorld` takes a function of this shape.
void reachMarriageGrade(devserver::Server&, devserver::Player& player) {
    devserver::Roles::of(player).mutable_attr()->set_grade(MARRIAGE_GRADE);
}

MarriageModel& model() {
    return MarriageModel::getInstance();
}

/// A single role of the marriage's tier beside its intended, who plays from inside the server.
class Marriage : public WorldTest {
protected:
    void SetUp() override {
        enterWorld({.veteran = false, .level = 200, .sex = sex_, .prepare = reachMarriageGrade});
        // Enough for one proposal of either kind: 100,000 for a low-key one or 800,000 for a
        // public one, but not for two public ones.
        domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_GOLD, 1'000'000);
        suitor_.emplace(server());
        // The server chooses the intended for this player, so the role must have entered before a
        // peer can play the partner.
        suitor_->play(marriages().suitorOf(player()));
        suitor_->take<m_marriage_propose_toc>();  // the proposals that waited for his login: none
        advance(1.5);                             // the marriage is asked for a second after entering
        // Drops the requests of the login and of the delayed question about the marriage, so that
        // a test sees its own.
        requests();
    }

    // The box opens with an oath already in it, so Control+A and Backspace clear it first; the
    // typed words would otherwise join the old ones. Enter ends the entry.
    static void typeOath(const std::string& oath) {
        tap("input");
        Stage::getInstance().pressKey({.key = Key::Character, .character = 'a', .control = true});
        Stage::getInstance().pressKey(Key::Backspace);
        Stage::getInstance().typeText(oath);
        Stage::getInstance().pressKey(Key::Enter);
    }

    // Unlike `typeOath` this clears nothing first, so it suits a box that holds no text yet.
    static void typeInto(std::string_view box, const std::string& text) {
        tap(box);
        Stage::getInstance().typeText(text);
        Stage::getInstance().pressKey(Key::Enter);
    }

    devserver::Marriages& marriages() { return domain<devserver::Marriages>(); }
    // The status in the server's record; `model().status()` is what the client was told, and the
    // two agree only once the messages have passed.
    int statusOf(devserver::Player& role) { return devserver::Marriages::of(role).status(); }

    // `kind` is the caption of the button, 低调表白 or 公众天下, and the second tap confirms its price.
    // Nothing is checked here, so the caller looks for the toast and the status itself.
    void proposeFromPanel(const std::string& oath, const char* kind) {
        openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
        settle();
        tap("propose");
        typeOath(oath);
        tap(kind);
        tap("确 定");
        settle();
    }

    // Must not be called after `suitor_.reset()`. A test that still needs the partner takes a
    // reference to its `Player` first, which the server keeps when the peer goes.
    devserver::LocalPeer& suitor() { return *suitor_; }

    // Read once by `SetUp`, so a derived fixture has to set it before it calls the base.
    int sex_ = SEX_MALE;
    // Optional because the peer needs the server, which exists only after `enterWorld`, and
    // because a test may drop it to leave the partner unplayed.
    std::optional<devserver::LocalPeer> suitor_;
};

/// The same for a woman.
class MarriageOfAWoman : public Marriage {
protected:
    // The sex comes first: the base hands it to `enterWorld`, and the partner the server then
    // finds is a man.
    void SetUp() override {
        sex_ = SEX_FEMALE;
        Marriage::SetUp();
    }
};

TEST_F(Marriage, AnOathIsAcceptedAndTheWeddingAgreedSoBothAreMarried) {
    proposeFromPanel("<b>与君</b>共白首", "低调表白");
    EXPECT_THAT(toasts(), Contains("求婚已发送"));
    // 1,000,000 less the 100,000 of a low-key proposal.
    EXPECT_EQ(devserver::Roles::of(player()).attr().gold(), 900'000);

    const auto proposals = suitor().take<m_marriage_propose_toc>();
    ASSERT_EQ(proposals.size(), 1u);
    const p_marriage_propose& proposal = proposals[0].info(0);
    EXPECT_EQ(proposal.text(), "<b>与君</b>共白首");
    m_marriage_deal_propose_tos accept;
    accept.set_op(PROPOSAL_ANSWER_ACCEPT);
    // The proposer's id and the timestamp together name the proposal that is answered, so both are
    // copied from the message received.
    accept.set_role_id(proposal.role_id());
    accept.set_timestamp(proposal.timestamp());
    suitor().send(accept);
    settle();
    EXPECT_EQ(model().status(), MARRIAGE_STATUS_ENGAGED);
    EXPECT_EQ(model().getLoverName(), suitor().player().name);
    // An engaged role no longer counts as single, well before the wedding.
    EXPECT_FALSE(dataGlobal().isSingleMan);

    openPanel(EventType::OPEN_CLOSE_MARRIAGE_NPC_VIEW);
    settle();
    tap("完婚");
    tap("确 定");
    settle();
    EXPECT_THAT(panels(), Not(Contains("MarriageNPCView")));
    const auto asked = suitor().take<m_marriage_wedding_req_toc>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].op(), WEDDING_OP_ASK);
    // One press of 完婚 brings the partner two messages: the request to be answered and the notice
    // that the other is waiting.
    EXPECT_EQ(suitor().take<m_marriage_gather_toc>().size(), 1u);

    m_marriage_wedding_req_tos agree;
    agree.set_op(WEDDING_OP_AGREE);
    suitor().send(agree);
    settle();
    EXPECT_THAT(toasts(), Contains("完婚成功"));
    EXPECT_THAT(panels(), Contains("MarriageView"));
    EXPECT_EQ(model().status(), MARRIAGE_STATUS_MARRIED);
    EXPECT_EQ(statusOf(suitor().player()), MARRIAGE_STATUS_MARRIED);
    EXPECT_TRUE(shows("完婚时间："));
}

TEST_F(MarriageOfAWoman, ProposesToAManWhoseProposalsComeBackToHer) {
    // Reads the sex from the server's records, so that the pairing is proved before the proposal
    // is sent.
    const auto sexOf = [](devserver::Player& role) { return devserver::Roles::of(role).base().sex(); };
    EXPECT_EQ(sexOf(player()), SEX_FEMALE);
    EXPECT_EQ(sexOf(suitor().player()), SEX_MALE);
    proposeFromPanel("与君共白首", "低调表白");
    const auto proposals = suitor().take<m_marriage_propose_toc>();
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0].info(0).role_name(), player().name);
}

TEST_F(Marriage, ARefusedProposalLeavesBothSingle) {
    m_marriage_propose_tos proposal;
    proposal.set_op(PROPOSE_KIND_PUBLIC);
    // The id is the proposer's own, just as the client's panel sends it; the server finds the
    // receiver.
    proposal.set_role_id(suitor().player().id);
    proposal.set_text("执子之手");
    // Exactly the price of one public proposal, since the suitor pays for his own.
    domain<devserver::Roles>().addMoney(suitor().player(), MONEY_TYPE_GOLD, 800'000);
    suitor().send(proposal);
    settle();
    ASSERT_TRUE(isOpen("MarriageReceiveProposeView"));
    EXPECT_TRUE(shows("执子之手"));
    EXPECT_TRUE(shows("求婚者：" + suitor().player().name));

    tap("拒绝T_T");
    settle();
    EXPECT_FALSE(isOpen("MarriageReceiveProposeView"));
    EXPECT_THAT(panels(), Not(Contains("MarriageProposeSuccView")));
    // Both records are read from the server, because a refusal has to leave the proposer as free
    // as the one who refused.
    EXPECT_EQ(statusOf(player()), MARRIAGE_STATUS_SINGLE);
    EXPECT_EQ(statusOf(suitor().player()), MARRIAGE_STATUS_SINGLE);
    EXPECT_TRUE(dataGlobal().isSingleMan);
}

/// A proposal waits for an answer in front of whatever panel the receiver has open when it comes, or opens after it.
TEST_F(Marriage, AReceivedProposalStandsInFrontOfThePanelsOpenBeforeAndAfterIt) {
    m_marriage_propose_tos proposal;
    proposal.set_op(PROPOSE_KIND_LOW_KEY);
    proposal.set_text("等你归来");
    // Pays for the two low-key proposals below at 100,000 each.
    domain<devserver::Roles>().addMoney(suitor().player(), MONEY_TYPE_GOLD, 200'000);
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    settle();
    ASSERT_THAT(panels(), Contains("MarriageView"));
    suitor().send(proposal);
    settle();
    tap("拒绝T_T");
    settle();
    EXPECT_FALSE(isOpen("MarriageReceiveProposeView"));
    EXPECT_EQ(statusOf(player()), MARRIAGE_STATUS_SINGLE);

    closePanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    // The second round turns the order about: now the proposal is there first and the panel opens
    // after it.
    suitor().send(proposal);
    settle();
    ASSERT_TRUE(isOpen("MarriageReceiveProposeView"));
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    settle();
    tap("接受^o^");
    settle();
    EXPECT_EQ(statusOf(player()), MARRIAGE_STATUS_ENGAGED);
}

/// A public proposal's gift comes by mail to every role in the game, in the table's letter that names the proposer:
/// the proposer's own gift to the proposer, the others' to the others; a low-key one sends none.
TEST_F(Marriage, APublicProposalMailsItsGiftsToEveryRoleInTheGame) {
    constexpr int64_t OTHERS_GIFT = 20051703;
    const int64_t ownGift = model().getMarriageReward();
    // Flattens each letter to title, text and goods joined by bars, ending for example in
    // `|20051703x1`, so that one comparison covers the number of letters, their wording and their
    // gifts.
    const auto lettersOf = [](devserver::Player& role) {
        std::vector<std::string> shown;
        for (const auto& letter : devserver::Letters::inbox(role).letters()) {
            shown.push_back(letter.title() + "|" + letter.text());
            for (const auto& goods : letter.goods()) shown.back() += fmt::format("|{}x{}", goods.key(), goods.val());
        }
        return shown;
    };
    devserver::Player& proposer = suitor().player();
    // The name holds markup characters on purpose. The letter's text must carry them escaped, `<`
    // as `&lt;` and `&` as `&amp;`, as in `words` below.
    proposer.name = "<b>阿</b>&";
    const std::string words =
        "&lt;b&gt;阿&lt;/b&gt;&amp;的求婚誓言公众天下，在线玩家都可获得&lt;b&gt;阿&lt;/b&gt;&amp;赠送的礼物";
    // Covers both proposals, 100,000 for the low-key one and 800,000 for the public one.
    domain<devserver::Roles>().addMoney(proposer, MONEY_TYPE_GOLD, 1'600'000);
    // Counted beforehand, so that the last check does not depend on what the role's bag held at
    // the start.
    const int64_t held = devserver::Bag::count(player(), OTHERS_GIFT);
    m_marriage_propose_tos proposal;
    proposal.set_op(PROPOSE_KIND_LOW_KEY);
    proposal.set_text("昭告天下");
    suitor().send(proposal);
    settle();
    EXPECT_THAT(lettersOf(player()), IsEmpty()) << "a low-key proposal";
    // The first waits for an answer, and he proposes again.
    proposal.set_op(PROPOSE_KIND_PUBLIC);
    suitor().send(proposal);
    settle();
    // The whole list is compared, so a second letter, or the others' gift sent to the proposer as
    // well, would fail here.
    EXPECT_EQ(lettersOf(proposer), std::vector<std::string>{fmt::format("公众天下|{}|{}x1", words, ownGift)});
    EXPECT_EQ(lettersOf(player()), std::vector<std::string>{fmt::format("公众天下|{}|{}x1", words, OTHERS_GIFT)});
    EXPECT_EQ(devserver::Bag::count(player(), OTHERS_GIFT), held) << "the gift waits in the letter";
    EXPECT_EQ(devserver::Bag::count(proposer, ownGift), 0);
}

TEST_F(Marriage, AnAcceptedProposalEngagesBothAndLeadsToTheFlowers) {
    m_marriage_propose_tos proposal;
    proposal.set_op(PROPOSE_KIND_LOW_KEY);
    proposal.set_text("等你归来");
    domain<devserver::Roles>().addMoney(suitor().player(), MONEY_TYPE_GOLD, 100'000);
    suitor().send(proposal);
    settle();
    ASSERT_TRUE(shows("等你归来"));

    tap("接受^o^");
    settle();
    EXPECT_THAT(panels(), Contains("MarriageProposeSuccView"));
    EXPECT_EQ(statusOf(player()), MARRIAGE_STATUS_ENGAGED);
    EXPECT_EQ(statusOf(suitor().player()), MARRIAGE_STATUS_ENGAGED);
    // This button stands on the panel of the successful proposal, and it must hand the partner's
    // name on to the flower panel.
    tap("献花");
    EXPECT_THAT(panels(), Contains("MarriageFlowerView"));
    EXPECT_TRUE(shows(suitor().player().name));

    openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    settle();
    EXPECT_EQ(textOf("partnerName"), suitor().player().name + "[伴侣]");
    EXPECT_FALSE(shows("订婚时间：")) << "an engaged couple's half of the panel holds nothing yet";
}

TEST_F(Marriage, ALowKeyProposalsPetalsEndWithTheirTimeOnceItIsAnswered) {
    // Taken before the petals fall and compared at the end, so a repeating timer that outlived the
    // effect would show as a higher count.
    const std::size_t timers = Census::repeatingTimers();
    m_marriage_propose_tos proposal;
    proposal.set_op(PROPOSE_KIND_LOW_KEY);
    proposal.set_text("等你归来");
    domain<devserver::Roles>().addMoney(suitor().player(), MONEY_TYPE_GOLD, 100'000);
    // The registry's slot is asked rather than a node, so the same reference answers both while
    // the petals are open and after they have closed.
    const PanelSlot& petals = *PanelRegistry::find("FlowerEffectView");
    // The first proposals of a session, those that waited for the login (none here), rain nothing; a later one does.
    suitor().send(proposal);
    settle();
    ASSERT_TRUE(isOpen("MarriageReceiveProposeView"));
    ASSERT_TRUE(petals.isOpen());
    tap("拒绝T_T");
    settle();
    ASSERT_FALSE(isOpen("MarriageReceiveProposeView"));
    // The answer has closed the proposal by now; the petals run on their own time, and twenty
    // seconds see them out.
    advance(20);
    EXPECT_FALSE(petals.isOpen());
    EXPECT_EQ(Census::repeatingTimers(), timers);
}

TEST_F(Marriage, AProposalToAnotherPlayerWaitsForTheReceiversNextLogin) {
    suitor_.reset();
    devserver::Player& intended = domain<devserver::Accounts>().create("intended", {"意中人", 3, 2});
    // The counters tie the two roles to each other in both directions, so the proposal goes to the
    // new account and not to the intended chosen in `SetUp`.
    player().counters[devserver::Peers::PARTNER] = intended.id;
    intended.counters[devserver::Peers::PARTNER] = player().id;
    proposeFromPanel("等你归来", "低调表白");
    EXPECT_THAT(toasts(), Contains("求婚已发送"));
    EXPECT_EQ(model().status(), MARRIAGE_STATUS_SINGLE);

    // The peer logs in only now, when the proposal has already been made, so whatever it takes had
    // been kept for it.
    devserver::LocalPeer later(server());
    later.play(intended);
    const auto proposals = later.take<m_marriage_propose_toc>();
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_TRUE(proposals[0].is_show());
    EXPECT_EQ(proposals[0].info(0).text(), "等你归来");
    EXPECT_EQ(proposals[0].info(0).role_name(), player().name);
}

/// Two people at two clients: the proposal reaches the other's role, not the intended whom the server plays.
TEST_F(Marriage, AProposalReachesTheSingleWomanWhomAnotherClientPlays) {
    // Taken before the reset, because `suitor()` cannot be used afterwards while the role itself
    // is still checked below.
    devserver::Player& intended = suitor().player();
    suitor_.reset();
    devserver::LocalPeer friendOfHis(server()), her(server());
    friendOfHis.play(domain<devserver::Accounts>().create("friend", {"好友", 1, SEX_MALE}));
    her.play(domain<devserver::Accounts>().create("her", {"她", 3, SEX_FEMALE}));
    // Empties what the login brought, so that the next `take` holds the new proposal and nothing
    // older.
    for (devserver::LocalPeer* each : {&friendOfHis, &her}) each->take<m_marriage_propose_toc>();  // at the login
    proposeFromPanel("愿得一心人", "低调表白");
    EXPECT_THAT(toasts(), Contains("求婚已发送"));
    // The man at the other client is passed over, so the proposal is not simply sent to whoever is
    // online.
    EXPECT_TRUE(friendOfHis.take<m_marriage_propose_toc>().empty());
    EXPECT_EQ(statusOf(intended), MARRIAGE_STATUS_SINGLE) << "the stand-in did not answer for her";
    EXPECT_EQ(model().status(), MARRIAGE_STATUS_SINGLE);

    const auto proposals = her.take<m_marriage_propose_toc>();
    ASSERT_EQ(proposals.size(), 1u);
    ASSERT_EQ(proposals[0].info_size(), 1);
    m_marriage_deal_propose_tos accept;
    accept.set_op(PROPOSAL_ANSWER_ACCEPT);
    accept.set_role_id(proposals[0].info(0).role_id());
    accept.set_timestamp(proposals[0].info(0).timestamp());
    her.send(accept);
    settle();
    EXPECT_EQ(model().status(), MARRIAGE_STATUS_ENGAGED);
    EXPECT_EQ(model().getLoverName(), "她");
    // Compares pointers: the partner must be this very player object, not a role with equal data.
    EXPECT_EQ(marriages().partnerOf(her.player()), &player());
}

TEST_F(Marriage, ASingleRolesPartnerPlaceAndProposalNameNobodyTillItIsEngaged) {
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    settle();
    EXPECT_EQ(textOf("partnerName"), "[伴侣]") << "the role's own name read as if it were its own partner";
    tap("propose");
    EXPECT_EQ(textOf("partner"), "[伴侣]");
    // An engaged role's panel reads as the partner's name followed by [伴侣]; with nobody there, the
    // role's own name must not fill the gap.
    EXPECT_FALSE(shows(myRole().role_name() + "[伴侣]"));
}

/// The partner of the peers, while nobody plays it, answers for itself: one player proposes, weds and has a child.
TEST_F(Marriage, AnIntendedWhomNobodyPlaysAcceptsAndWedsSoThatAChildIsBorn) {
    devserver::Player& intended = suitor().player();
    suitor_.reset();
    proposeFromPanel("愿得一心人", "公众天下");
    EXPECT_THAT(toasts(), Contains("求婚已发送"));
    // One `settle` is enough here: with nobody playing the intended, the server accepts in her
    // place.
    EXPECT_EQ(model().status(), MARRIAGE_STATUS_ENGAGED);
    EXPECT_EQ(model().getLoverName(), intended.name);

    openPanel(EventType::OPEN_CLOSE_MARRIAGE_NPC_VIEW);
    settle();
    EXPECT_TRUE(shows("当前爱意值："));
    tap("完婚");
    tap("确 定");
    settle();
    EXPECT_THAT(toasts(), Contains("完婚成功"));
    EXPECT_THAT(panels(), Contains("MarriageView"));
    EXPECT_EQ(model().status(), MARRIAGE_STATUS_MARRIED);
    EXPECT_EQ(statusOf(intended), MARRIAGE_STATUS_MARRIED);
    EXPECT_EQ(textOf("partnerName"), intended.name + "[伴侣]") << "the partner's portrait bears the partner's name";

    // Pressed once while the love is still too low, to see the refusal, and again after the love
    // is set to 5200.
    tap("生育");
    EXPECT_THAT(toasts(), Contains("爱意值不足，相亲相爱才能生育宝宝"));
    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "love 5200"), "");
    settle();
    EXPECT_EQ(textOf("loveValue"), "5200/5200");
    tap("生育");
    settle();
    tap("born");
    tap("小男孩");
    tap("确定");
    settle();
    ASSERT_EQ(model().getChildrenNum(), 1);
    // Copied, because `getChildrenList` returns a new vector by value and a reference into it
    // would dangle after this statement.
    const ChildRecord child = model().getChildrenList()[0];
    EXPECT_EQ(child.children_sex(), 1);
    // The birth has to reach the partner's saved record too, although nobody plays the partner.
    EXPECT_EQ(intended.saved<m_marriage_info_toc>().children_list_size(), 1);

    // The child carries its tier's skill in its first slot, which the skills tab names.
    const auto tier = gameconfig::children_quality().find(child.children_quality());
    ASSERT_TRUE(tier);
    ASSERT_EQ(child.children_skill_size(), 1);
    EXPECT_EQ(child.children_skill(0).skill_hole_id(), 1);
    EXPECT_EQ(child.children_skill(0).skill_id(), tier->skill());
    closePanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW, {.index = CHILDREN_SKILLS_TAB});
    settle();
    tap("slot1");
    // The label alone means that no name was found for the skill, so any other text shows that one
    // follows it.
    EXPECT_NE(textOf("skillName"), "技能名称：");
}

TEST_F(Marriage, LoveIsSetForACoupleOnly) {
    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "love 99"), "你还没有伴侣");
    // Engages the two on the server directly; this test is about the love value and needs no
    // proposal.
    marriages().engage(player(), suitor().player());
    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "love 1314"), "");
    settle();
    EXPECT_EQ(model().getMarriageInfo().intimacy(), 1314);
    // The command names one role, yet both records must hold the same value.
    EXPECT_EQ(devserver::Marriages::of(suitor().player()).intimacy(), 1314);
}

TEST_F(Marriage, RosesRaiseTheLoveOfBothAndTellThePartner) {
    marriages().engage(player(), suitor().player());
    settle();
    // The data picks the kind of rose, the same type that is given to the bag further down.
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_FLOWER_VIEW, {.data = 20051702});
    tap("立即送出");
    EXPECT_THAT(toasts(), Contains("该类型的玫瑰不足"));
    // The lack is noticed by the client, so no request to use an item goes out.
    EXPECT_THAT(requests(), Not(Contains(testing::HasSubstr("m_item_use_tos"))));
    // Closes the offer to buy the lacking rose, which would otherwise stand over the flower panel.
    tap("取 消");

    domain<devserver::GameMaster>().run(player(), "give 20051702 1");
    settle();
    tap("立即送出");
    settle();
    // A single rose of this kind is worth 999, added on both sides from nothing.
    EXPECT_EQ(model().getMarriageInfo().intimacy(), 999);
    EXPECT_EQ(devserver::Marriages::of(suitor().player()).intimacy(), 999);
    const auto notices = suitor().take<m_marriage_flower_toc>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].role_name(), player().name);
    EXPECT_THAT(panels(), Contains("MarriageFlowerView"));
}

TEST_F(Marriage, RosesThatAreLackingAreBoughtAndThenGiven) {
    marriages().engage(player(), suitor().player());
    settle();
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_FLOWER_VIEW, {.data = 20051702});
    tap("立即送出");
    // Buying gives nothing away: the rose goes into the bag, and 立即送出 has to be tapped again.
    tap("购 买");
    settle();
    // One rose is bought, at 3,000.
    EXPECT_EQ(devserver::Roles::of(player()).attr().gold(), 1'000'000 - 3'000);
    tap("立即送出");
    settle();
    EXPECT_EQ(model().getMarriageInfo().intimacy(), 999);
}

TEST_F(Marriage, ADivorceClearsTheLoveOfBoth) {
    marriages().engage(player(), suitor().player());
    // Written to the partner's record alone, so the check after the divorce proves that the
    // partner's side is cleared as well.
    devserver::Marriages::of(suitor().player()).set_intimacy(520);
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_NPC_VIEW);
    settle();
    tap("取消订婚");
    tap("确 定");
    settle();
    EXPECT_EQ(model().status(), MARRIAGE_STATUS_SINGLE);
    EXPECT_EQ(devserver::Marriages::of(suitor().player()).intimacy(), 0);
    // The panel's buttons belonged to the engagement, so it closes with it.
    EXPECT_THAT(panels(), Not(Contains("MarriageNPCView")));
}

TEST_F(Marriage, AMarriedCoupleHasAChildWhoIsNamedEquippedAndSentToFight) {
    domain<devserver::Peers>().marry(player());
    devserver::Marriages::of(player()).set_intimacy(5200);
    // Setting the love in the record tells nobody, so the client is sent the record here, before
    // the panel shows it.
    marriages().tell(player());
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    settle();
    EXPECT_EQ(textOf("loveValue"), "5200/5200");
    tap("生育");
    settle();
    tap("born");
    tap("小女孩");
    tap("确定");
    settle();
    ASSERT_EQ(model().getChildrenNum(), 1);
    EXPECT_EQ(suitor().player().saved<m_marriage_info_toc>().children_list_size(), 1);
    EXPECT_THAT(panels(), Contains("MarriageView"));
    // The girl's button gives sex 2; the boy's gives 1 in the test of the unplayed partner.
    EXPECT_EQ(model().getChildrenList()[0].children_sex(), 2);

    tap("rename");
    settle();
    typeInto("name", "霜月");
    tap("确 定");
    settle();
    EXPECT_THAT(toasts(), Contains("恭喜您的子女改名成功！"));
    EXPECT_EQ(textOf("name"), "霜月");
    EXPECT_EQ(model().getChildrenList()[0].children_name(), "霜月");

    domain<devserver::GameMaster>().run(player(), "give 20051101 1");
    settle();
    const int64_t childId = model().getChildrenList()[0].children_id();
    // The equipment goes to the child selected in the model, so the choice has to be made before
    // the piece is loaded.
    ChildrenModel::getInstance().curSelectChildren.set(childId);
    // Built on a copy of the bag's record, so that marking it as part of the children's bag leaves
    // the bag's own object alone.
    auto piece = GoodsModel::createWithPGoods(
        std::make_shared<GoodsRecord>(*BagModel::getInstance().getBagGoodsByTypeid(20051101).at(0)->record()));
    piece->isInChildrenBag = true;
    dispatchEvent<EventType::CHILDREN_EQUIP_LOAD>(piece);
    tap("confirm");
    settle();
    EXPECT_THAT(toasts(), Contains("穿戴成功"));
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(20051101), 0);
    // The worn piece is read from the child's record, so the marriage is asked for again before
    // the look at position 901.
    send::m_marriage_info_tos();
    settle();
    EXPECT_EQ(ChildrenModel::getInstance().getPgoodsByLoadposition(childId, 901, true).typeid_(), 20051101);

    tap("出战");
    settle();
    EXPECT_EQ(*model().battleChildrenId, childId);
    // The button's caption turns about with the state: it offers rest while the child fights.
    EXPECT_EQ(textOf("fight"), "休息");
    tap("化灵");
    EXPECT_THAT(toasts(), Contains("出战的子女无法化灵"));
}

TEST_F(Marriage, AChildsExperienceThatIsLackingIsBoughtAndFedToItTillItRises) {
    constexpr int64_t GROWTH_PILL = 20000805, PILL_PRICE = 3000;
    domain<devserver::GameMaster>().run(player(), fmt::format("give {} 1", GROWTH_PILL));
    settle();
    ItemUseController::getInstance().useGoods(BagModel::getInstance().findFirst(GROWTH_PILL));
    settle();
    // Without a child the use must not consume the pill, and this one is counted again after the
    // purchase.
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(GROWTH_PILL), 1) << "no child to take it";

    domain<devserver::Peers>().marry(player());
    devserver::Marriages::of(player()).set_intimacy(5200);
    // The birth goes by requests alone, first opened and then completed, since the panels for it
    // are covered elsewhere.
    send::m_children_open_birth_tos();
    settle();
    send::m_children_birth_tos(1, 1);
    settle();
    ASSERT_EQ(model().getChildrenNum(), 1);
    const std::string name = model().getChildrenList()[0].children_name();
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);
    settle();
    tap("升级");
    EXPECT_THAT(toasts(), Contains("当前升级经验不足"));
    // Raises the number to buy from one to two, hence two prices in the gold below.
    tap("plus");
    tap("购 买");
    settle();
    EXPECT_THAT(toasts(), Contains("购买成功"));
    EXPECT_EQ(devserver::Roles::of(player()).attr().gold(), 1'000'000 - 2 * PILL_PRICE);
    // The pill kept from the start and the two that were bought.
    ASSERT_EQ(BagModel::getInstance().getAllGoodsBy410(GROWTH_PILL), 3);

    // Bound and unbound pills lie in separate stacks, so using one whole stack need not empty the
    // bag. Each round has to consume its stack, since the loop ends only when `findFirst` returns
    // null.
    const auto feedEveryPill = [] {
        while (const GoodsPtr pills = BagModel::getInstance().findFirst(GROWTH_PILL)) {
            ItemUseController::getInstance().useGoods(pills, {.wholeStack = true});
            settle();
        }
    };
    feedEveryPill();
    // A pill is worth the experience of the child's next level.
    const int64_t perPill = gameconfig::children_level().at(2).exp();
    EXPECT_THAT(toasts(), Contains(fmt::format("恭喜您的子女【{}】获得{}点升级经验", name, 2 * perPill)))
        << "the bound stack";
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(GROWTH_PILL), 0);
    // Three pills for a level that costs one: if a pill gave 100, this would read 300/100. Feeding
    // alone does not raise the level.
    EXPECT_EQ(textOf("expValue"), fmt::format("{}/{}", 3 * perPill, perPill));
    EXPECT_EQ(suitor().player().saved<m_marriage_info_toc>().children_list(0).children_exp(), 3 * perPill)
        << "the partner's child is the same";

    tap("升级");
    settle();
    EXPECT_THAT(toasts(), Contains("恭喜您的子女【" + name + "】升到2级"));
}

TEST_F(Marriage, NoChildIsBornBeyondTheMostThatThePartnerMayHave) {
    domain<devserver::Peers>().marry(player());
    devserver::Marriages::of(player()).set_intimacy(5200);
    // Two children already on the partner's side reach the limit, though the player has none.
    for (const int64_t earlier : {901, 902})  // the partner's children of a marriage before
        devserver::Marriages::of(suitor().player()).add_children_list()->set_children_id(earlier);
    send::m_children_open_birth_tos();
    settle();
    send::m_children_birth_tos(1, 1);
    settle();
    EXPECT_THAT(toasts(), Contains("对方子女数量已达上限"));
    EXPECT_EQ(model().getChildrenNum(), 0);
    // Still two: the refused birth must not leave a child on either side.
    EXPECT_EQ(devserver::Marriages::of(suitor().player()).children_list_size(), 2);
}

/// The children that stand in the map.
std::vector<const MonsterElement*> childrenInMap() {
    return WorldTest::monstersOfKind(ElementsManager::TYPE_CHILDREN);
}

TEST_F(Marriage, AChildSentToFightWalksBesideItsRoleToAnotherMapUntilItIsCalledHome) {
    domain<devserver::Peers>().marry(player());
    devserver::Marriages::of(player()).set_intimacy(5200);
    send::m_children_open_birth_tos();
    // The second argument is the sex, and 2 makes a girl, which the check of the monster type
    // below relies on.
    send::m_children_birth_tos(1, 2);
    settle();
    ASSERT_EQ(model().getChildrenNum(), 1);
    const ChildRecord child = model().getChildrenList()[0];
    EXPECT_THAT(childrenInMap(), IsEmpty()) << "born at home";

    MyPlayer& me = ElementsManager::getMyPlayer();
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    settle();
    tap("出战");
    settle();
    ASSERT_EQ(childrenInMap().size(), 1U);
    // The figure's data is compared with the child's record and the role's, as both have to reach
    // the map: the child for its name and looks, the role as its owner.
    const MonsterElement* shown = childrenInMap()[0];
    EXPECT_EQ(shown->mdata.monster_name, child.children_name());
    EXPECT_EQ(shown->mdata.owner_name, myRole().role_name());
    EXPECT_EQ(shown->mdata.roleid, myRole().role_id());
    EXPECT_EQ(shown->mdata.children_quality, child.children_quality());
    EXPECT_EQ(shown->mdata.typeid_, 955100002) << "the girl of the children's monster types";
    EXPECT_EQ(shown->mdata.category, child.children_sex()) << "a figure of the player kind, as the panels show it";
    EXPECT_EQ(shown->mdata.sex, child.children_sex());
    EXPECT_EQ(shown->mdata.skin.skinid, CHILD_FIGURE_SKIN);
    EXPECT_EQ(shown->mdata.skin.clothes, CHILD_DEFAULT_CLOTHES);
    EXPECT_FALSE(shown->isRealMonster) << "nobody fights it";
    EXPECT_EQ(getGridDistance(shown->mdata.pos, me.mdata.pos), 2) << "beside the role, their names apart";

    // A new name reaches the one in the world.
    tap("rename");
    settle();
    typeInto("name", "霜月");
    tap("确 定");
    settle();
    ASSERT_EQ(childrenInMap().size(), 1U);
    // The figure is looked up anew rather than through `shown`, so it does not matter whether the
    // renaming changed it or replaced it.
    EXPECT_EQ(childrenInMap()[0]->mdata.monster_name, "霜月");
    closePanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);

    // Twelve cells are well beyond the child's usual distance, so a child that stood still would
    // be found too far away.
    ASSERT_TRUE(me.runToPoint({me.lastCell.x + 12, me.lastCell.y}));
    ASSERT_TRUE(advanceUntil([&me] { return !me.isUnderWay(); }));
    // The child may still be walking when the role stops, so it gets a second to catch up.
    advance(1);
    ASSERT_EQ(childrenInMap().size(), 1U);
    // A range, because where it stops depends on the walk; at least 1 keeps it off the role's own
    // cell.
    EXPECT_THAT(getGridDistance(childrenInMap()[0]->mdata.pos, me.mdata.pos),
                testing::AllOf(testing::Ge(1), testing::Le(3)))
        << "it follows";

    domain<devserver::Maps>().moveTo(player(), FIELD_MAP);
    settle();
    ASSERT_EQ(gameGlobal().map.mapId, FIELD_MAP);
    ASSERT_EQ(childrenInMap().size(), 1U) << "it comes along";
    EXPECT_EQ(getGridDistance(childrenInMap()[0]->mdata.pos, me.mdata.pos), 2);

    openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    settle();
    tap("休息");
    settle();
    EXPECT_THAT(childrenInMap(), IsEmpty());
    EXPECT_EQ(textOf("fight"), "出战");
    // Another change of map, because that is when a child still held to be fighting would appear
    // again.
    domain<devserver::Maps>().moveTo(player(), MAIN_CITY_MAP_ID);
    settle();
    EXPECT_THAT(childrenInMap(), IsEmpty()) << "called home, it stays there";
}

/// The marriage in the player's window, where a panel waits off the screen for its pictures and a tab's page for its
/// own.
class MarriageInAWindow : public InAWindow<Marriage> {
protected:
    // The node may be null before the panel is made, and a panel already made may still be waiting
    // off the screen, so both are asked.
    static bool childrenShown() {
        const Node* panel = PanelRegistry::find("ChildrenMainView")->getNode();
        return panel && panel->isShown();
    }
    // Waits for the node while pictures load, and then taps it. A failed `ASSERT` leaves this
    // helper only, so the test goes on to its next step; the name in the message tells which tap
    // was waiting.
    static void tapWhenThere(std::string_view name) {
        ASSERT_TRUE(advanceWithPicturesUntil([name] { return find(name) != nullptr; })) << name;
        tap(name);
    }
    static void back() {
        Stage::getInstance().pressKey(Key::Back);
        // The condition never holds, so this simply runs the three frames in which the key takes
        // effect.
        framesUntil([] { return false; }, 3);
    }
    /// 培养 in the marriage panel: whether the children's panel comes.
    static bool raise() {
        openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
        tapWhenThere("培养");
        // True only if the children's panel has reached the screen and the marriage panel has
        // gone.
        return advanceWithPicturesUntil(childrenShown) && !isOpen("MarriageView");
    }
    // The couple must be engaged already, since 完婚 is offered in that state alone. The callers
    // leave the partner unplayed, so the server agrees by itself.
    static void wed() {
        openPanel(EventType::OPEN_CLOSE_MARRIAGE_NPC_VIEW);
        tapWhenThere("完婚");
        tapWhenThere("确 定");
        settle();
    }
};

// The round of a couple in the groom's window: after each of the children panel's tabs and their popups, closed by
// the back key, and after a divorce, an engagement called off and a second wedding, 培养 opens the children's panel.
TEST_F(MarriageInAWindow, RaiseOpensTheChildrenPanelAfterTheTabsPopupsDivorceAndSecondWedding) {
    constexpr int64_t WEAPON = 20051101, CLOTHES = 20051201;
    devserver::Player& intended = suitor().player();
    // With the peer gone the intended answers for herself, which both weddings of this test need.
    suitor_.reset();
    marriages().engage(player(), intended);
    wed();
    ASSERT_EQ(model().status(), MARRIAGE_STATUS_MARRIED);
    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "love 5200"), "");
    settle();
    // No panel is opened for this tap: the wedding leaves the marriage panel standing.
    tapWhenThere("生育");
    tapWhenThere("born");
    tapWhenThere("小女孩");
    tapWhenThere("确定");
    settle();
    ASSERT_EQ(model().getChildrenNum(), 1);

    ASSERT_TRUE(raise());
    tapWhenThere("升级");
    // The child lacks the experience to rise, so the press offers goods to buy, and the back key
    // must close that popup and not the panel under it.
    ASSERT_TRUE(advanceWithPicturesUntil([] { return isOpen("GoodsBuyView"); }));
    back();
    EXPECT_FALSE(isOpen("GoodsBuyView"));
    tapWhenThere("资质");
    tapWhenThere("提升");
    ASSERT_TRUE(advanceWithPicturesUntil([] { return isOpen("GoodsBuyView"); }));
    back();
    tapWhenThere("gift");
    tapWhenThere("购买");
    settle();
    EXPECT_THAT(toasts(), Contains("购买成功"));
    back();
    EXPECT_FALSE(isOpen("ShenQiZheKouBuyView"));
    tapWhenThere("技能");
    domain<devserver::GameMaster>().run(player(), fmt::format("give {} 1", WEAPON));
    settle();
    tapWhenThere("装备");
    // Two pieces are given for two purposes: the clothes are put on, and the weapon stays in the
    // bag to be decomposed.
    domain<devserver::GameMaster>().run(player(), fmt::format("give {} 1", CLOTHES));
    settle();
    auto piece = GoodsModel::createWithPGoods(
        std::make_shared<GoodsRecord>(*BagModel::getInstance().getBagGoodsByTypeid(CLOTHES).at(0)->record()));
    piece->isInChildrenBag = true;
    dispatchEvent<EventType::CHILDREN_EQUIP_LOAD>(piece);
    tapWhenThere("confirm");
    settle();
    EXPECT_THAT(toasts(), Contains("穿戴成功"));
    tapWhenThere("装备进阶");
    tapWhenThere("分解装备");
    // The grid comes later than its popup, so the test waits for it before it reaches for a cell.
    ASSERT_TRUE(advanceWithPicturesUntil([] { return find("fenjieGrid") != nullptr; }));
    tap(*dynamic_cast<TableView&>(*find("fenjieGrid")).getCellByIndex(1));
    tap("分 解");
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), WEAPON), 0) << "decomposed";
    // Two presses for the popups opened over the equipment tab; the children's panel under them
    // has to remain.
    back();
    back();
    ASSERT_TRUE(childrenShown());
    tap("closeBtn");
    settle();
    EXPECT_FALSE(childrenShown());
    EXPECT_TRUE(raise()) << "after the tabs";
    back();

    openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    settle();
    // Sent directly, because the buttons of the divorce are tapped in another test and only the
    // state it leaves matters here.
    send::m_marriage_divorce_tos();
    settle();
    ASSERT_EQ(model().status(), MARRIAGE_STATUS_SINGLE);
    EXPECT_EQ(model().getChildrenNum(), 1) << "the child is kept";
    // A second engagement ended at once: the same request that divorces a couple also calls off an
    // engagement.
    marriages().engage(player(), intended);
    settle();
    send::m_marriage_divorce_tos();
    settle();
    // The children's panel depends on having the child, not on being married.
    EXPECT_TRUE(raise()) << "single, with the child";
    back();
    marriages().engage(player(), intended);
    wed();
    ASSERT_EQ(model().status(), MARRIAGE_STATUS_MARRIED);
    // The wedding opened the marriage panel again; it is closed so that `raise` starts from
    // opening it, as in the earlier rounds.
    closePanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    settle();
    EXPECT_TRUE(raise()) << "after the second wedding";
}

}  // namespace

}  // namespace marriageTest
