/*
 * Checks the gift fashion panel from two sides. The first fixture plays the server itself: it
 * delivers act lists as text messages, opens the panel through its event, taps by node name or
 * caption, and compares the texts, requests, panels and toasts that follow. The second runs
 * against the local server and moves its day to see that the act ends reach the client. In both,
 * the model holds what the last info message said, and the panel is judged by what it shows of
 * that.
 */
#include <fmt/format.h>

#include "config/ActIconConstant.h"
#include "devserver/domains/GameMaster.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/TextureCache.h"
#include "features/recharge/giftFashion/GiftGoldenFashionModel.h"
#include "game/animation/AnimationDescriptor.h"
#include "game/animation/AnimationManager.h"
#include "game/items/GoodsModel.h"
#include "game/jump/ConfigEvents.h"
#include "proto/fashion_mission.pb.h"
#include "proto/main_ui.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/Glyphs.h"
#include "support/PicturesAhead.h"
#include "support/WorldTest.h"
#include "ui/basics/Atlases.h"
#include "ui/windows/PanelOpener.h"

namespace giftGoldenFashionTest {

using namespace moxproto;

namespace {

using Model = GiftGoldenFashionModel;
using testing::Contains;

/// The three shipped acts, 1000 to 1002, each given a state and the done marks of its two missions.
std::string acts(std::initializer_list<std::tuple<int, int, int>> states, int64_t endAfter = 3600) {
    // Ids are given by position, so the order of the triples matters: {{1, 1, 1}, {0, 1, 0}} makes
    // act 1000 claimable with both missions done and act 1001 in progress with only its first
    // done. All acts share one end, counted from the server time at the call, and a negative
    // `endAfter` puts it in the past.
    std::string list;
    int64_t id = 1000;
    for (const auto& [state, first, second] : states) {
        // The doubled braces are fmt's escape for a literal brace in the message text; the single
        // pairs take the values.
        list += fmt::format(
            "act_list {{ act_id: {} state: {} end_time: {} mission_list {{ val: {} }} "
            "mission_list {{ val: {} }} }} ",
            id++, state, gameGlobal().serverTime + endAfter, first, second);
    }
    return list;
}

// Starts each test in the game with the event's icon on and no request left over.
class GiftGoldenFashion : public ClientTest {
protected:
    static Model& model() { return Model::getInstance(); }
    void SetUp() override {
        ClientTest::SetUp();
        enterGame();
        m_icon_list_toc icons;
        icons.add_icon_list(ActIconConstant::ICON_GIFTFASHION);
        deliver(icons);
        // Reading the requests also empties the list, so what entering the game sent is dropped
        // here and later tests can compare the list exactly.
        requests();
    }
    void open() {
        // The request carries both the type and the icon id; without them the panel does not open.
        openPanel(EventType::OPEN_CLOSE_GIFTGOLDENFASHION_PANEL,
                  {.type = 1, .iconid = ActIconConstant::ICON_GIFTFASHION});
        frame();
    }
};

TEST_F(GiftGoldenFashion, ThePanelOpensOnTheFirstActStillInProgress) {
    // State 0 is in progress, 1 claimable and 2 claimed. Only act 1001 is in progress here, so the
    // panel must pass over act 1000 although its reward still waits.
    deliver<m_fashion_mission_info_toc>(acts({{1, 1, 1}, {0, 1, 0}, {2, 1, 1}}));
    open();
    EXPECT_TRUE(shows("购买二次赞助")) << "the first act is claimable, so the second shows";
    EXPECT_FALSE(shows("购买首次赞助"));
    closePanel(EventType::OPEN_CLOSE_GIFTGOLDENFASHION_PANEL);
    // With no act in progress the choice falls back to the first act.
    deliver<m_fashion_mission_info_toc>(acts({{1, 1, 1}, {2, 1, 1}, {2, 1, 1}}));
    open();
    EXPECT_TRUE(shows("购买首次赞助"));
}

TEST_F(GiftGoldenFashion, EachActsShowpieceStandsClearOfItsCardsAndTimeLeft) {
    deliver<m_fashion_mission_info_toc>(acts({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
    open();
    for (int tab = 1; tab <= 3; ++tab) {
        tap(fmt::format("tab{}", tab));
        advance(0.5);
        // Looked up again after each tap, because the showcase belongs to the page of the chosen
        // tab.
        Node* showcase = find("showcase");
        ASSERT_NE(showcase, nullptr) << tab;
        int pieces = 0;
        showcase->forEachNode([&](Node& piece) {
            const Rect box = piece.getWorldBox();
            // The container itself, pieces without an area and hidden pieces cover nothing that
            // the player sees, so they are not measured.
            if (&piece == showcase || box.empty() || !piece.isShown()) return;
            ++pieces;
            for (const char* other : {"mission1", "mission2", "reward", "timeCaption", "time"})
                EXPECT_FALSE(box.intersects(find(other)->getWorldBox())) << "act " << tab << " over " << other;
        });
        // Without a visible piece the overlap checks above would pass without having compared
        // anything.
        EXPECT_GT(pieces, 0) << tab;
    }
}

TEST_F(GiftGoldenFashion, AMissionNotDoneSendsThePlayerToItsPlaceAndClosesThePanel) {
    // In the third act the first mission is open and the second done, so exactly one card offers
    // the way to its place.
    deliver<m_fashion_mission_info_toc>(acts({{0, 0, 0}, {0, 0, 0}, {0, 0, 1}}));
    open();
    tap("tab3");
    std::vector<ConfigEventArgs> jumps;
    // Jumps are collected as they are dispatched, so the test can check both their number and
    // their arguments.
    listen<EventType::DO_CONFIG_EVENT>(this, [&jumps](const ConfigEventArgs& args) { jumps.push_back(args); });
    ASSERT_EQ(find("前往", 2), nullptr) << "the second mission is done and shows its stamp";
    tap("立刻领取");
    EXPECT_TRUE(requests().empty()) << "the claim is grey while the act is in progress";
    tap("前往");
    ASSERT_EQ(jumps.size(), 1U);
    EXPECT_EQ(jumps[0], (ConfigEventArgs{.code = 15, .param1 = 4}));
    EXPECT_THAT(panels(), testing::Not(Contains("GiftGoldenFashionPanel")));
}

TEST_F(GiftGoldenFashion, AClaimableActHasItsDotsAndItsClaimWaitsForTheServer) {
    deliver<m_fashion_mission_info_toc>(acts({{1, 1, 1}, {0, 0, 0}, {0, 0, 0}}));
    // The notice comes from the model alone: it is already on before the panel opens.
    EXPECT_TRUE(model().isNotice());
    open();
    tap("tab1");
    tap("立刻领取");
    EXPECT_EQ(requests(), Texts{"m_fashion_mission_receive_tos act_id: 1000"});
    // Sending the claim changes nothing on the page. The button goes only when the next info
    // message reports state 2, which also puts out the notice.
    EXPECT_TRUE(find("立刻领取"));
    deliver<m_fashion_mission_info_toc>(acts({{2, 1, 1}, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_FALSE(model().isNotice());
    EXPECT_EQ(find("立刻领取"), nullptr);
}

TEST_F(GiftGoldenFashion, AnEndedActSaysSoAndACountDownEndsTheSame) {
    // An end five seconds in the past shows the ended text from the start.
    deliver<m_fashion_mission_info_toc>(acts({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, -5));
    open();
    EXPECT_EQ(textOf("time"), "已结束");
    // The new list arrives while the page is open and must replace the ended text. Of the 90
    // seconds, one whole minute is shown and the remaining 30 seconds are dropped.
    deliver<m_fashion_mission_info_toc>(acts({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 90));
    EXPECT_EQ(textOf("time"), "0天0时01分");
    // One second more than the 90 left, so the countdown has run out without any further message.
    advance(91);
    EXPECT_EQ(textOf("time"), "已结束");
}

TEST_F(GiftGoldenFashion, ItOpensOnlyWhileTheIconIsOnAndOnlyForARequestThatNamesIt) {
    // A request with neither type nor icon id is ignored, even with the icon on.
    openPanel(EventType::OPEN_CLOSE_GIFTGOLDENFASHION_PANEL);
    EXPECT_THAT(panels(), testing::Not(Contains("GiftGoldenFashionPanel")));
    open();
    EXPECT_THAT(panels(), Contains("GiftGoldenFashionPanel"));
    // An empty icon list takes the icon away, which closes the open panel; a full request after
    // that gets only the toast.
    deliver(m_icon_list_toc());
    EXPECT_THAT(panels(), testing::Not(Contains("GiftGoldenFashionPanel")));
    open();
    EXPECT_THAT(toasts(), Contains("活动未开启"));
}

// While an opener is on screen, the texts of the page that it opens at are made aside in spare time, the showcase's
// description read and the reward's icon decoded ahead: the tap reads no description, and its first frame finds every
// text of the page rasterised and draws every picture without reading one itself.
TEST_F(GiftGoldenFashion, AnOpenerHasTheFirstActsTextsShowcaseAndRewardReadyBeforeTheTap) {
    deliver<m_fashion_mission_info_toc>(acts({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
    const OpenCloseRequest request{.type = 1, .iconid = ActIconConstant::ICON_GIFTFASHION};
    // The first act's showpiece, an effect.
    const auto showcaseRead = [] {
        return AnimationManager::isDescriptorRead(AnimationManager::TYPE_EFFECT, "5050005_1");
    };
    // The description must be unread at first, or finding it read later would prove nothing about
    // the work done ahead.
    ASSERT_FALSE(showcaseRead());
    offerFromAnOpener(EventType::OPEN_CLOSE_GIFTGOLDENFASHION_PANEL, request);
    const auto& act = Model::getInstance().getActConfig(ActIconConstant::ICON_GIFTFASHION).acts.at(0);
    const std::string icon = GoodsModel::getImgPathByTypeid(act.rewards().typeid_);
    ASSERT_FALSE(icon.starts_with('#')) << "a loose icon";
    EXPECT_TRUE(decodedAhead(ui::atlasTexture("allPlist/giftFashion.plist")));
    EXPECT_TRUE(decodedAhead(icon));
    // The showcase's sheets too, named among its pictures ahead, which its first frame would otherwise decode and
    // paste onto the figures' pages all at once.
    const auto showcase = AnimationManager::descriptorOf(AnimationManager::TYPE_EFFECT, "5050005_1");
    // A description without sheets would leave the loop below with nothing to check.
    ASSERT_TRUE(showcase && showcase->sheetCount > 0);
    const auto pictures = PanelRegistry::find("GiftGoldenFashionPanel")->getPicturesAhead(request);
    for (int sheet = 0; sheet < showcase->sheetCount; ++sheet) {
        const std::string texture =
            AnimationManager::sheetFiles(AnimationManager::TYPE_EFFECT, "5050005_1", sheet).texture;
        EXPECT_THAT(pictures, Contains(texture));
        // Sheets are decoded over several frames, so each is waited for instead of being expected
        // at once.
        EXPECT_TRUE(framesUntil([&texture] { return isDecodedAhead(texture); })) << texture;
    }
    // Runs the remaining spare-time work to its end before the tap, so that all that follows
    // relies on what was made ahead.
    IdleWork::getInstance().finish();
    EXPECT_TRUE(showcaseRead());

    // This is a running count, so it is noted before opening and must be unchanged after the first
    // drawn frame.
    const uint64_t readInFrames = Texture::getDecodedWhereDrawn();
    openPanel(EventType::OPEN_CLOSE_GIFTGOLDENFASHION_PANEL, request);
    const PanelSlot& slot = *PanelRegistry::find("GiftGoldenFashionPanel");
    // The node may exist while the slot still waits for its pictures, so both conditions must hold
    // before the page is examined.
    ASSERT_TRUE(decodedUntil([&] { return slot.getNode() && !slot.isWaitingForPictures(); }, 1, [] { frame(); }));
    ASSERT_TRUE(shows("赠·金色幻翼"));
    std::vector<std::string> texts;
    // Gathers the texts the player can see; hidden and empty labels need no glyphs.
    slot.getNode()->forEachNode([&texts](Node& node) {
        const auto* label = dynamic_cast<const Label*>(&node);
        if (label && node.isShown() && !label->getString().empty()) texts.push_back(label->getString());
    });
    // A floor on the count keeps the next check from passing on a page that has hardly any text.
    ASSERT_GE(texts.size(), 10u) << "the tabs, the missions, the reward, its buttons and the time left";
    EXPECT_THAT(textsNotRasterised(*slot.getNode(), texts), testing::IsEmpty());
    // The screenshot draws the page, so the two counts after it cover a real frame.
    Stage::getInstance().screenshot();
    EXPECT_EQ(Stage::getInstance().getPicturesLeftOut(), 0);
    EXPECT_EQ(Texture::getDecodedWhereDrawn(), readInFrames) << "no picture read by the frame itself";
}

// Takes its data from the local server instead of from messages written by hand.
class GiftGoldenFashionWorld : public WorldTest {
protected:
    static Model& model() { return Model::getInstance(); }
};

// The event runs in cycles of three days from the opening day: each act ends on the cycle's last second, and a client
// in the game hears the next cycle's end when the day turns to it.
TEST_F(GiftGoldenFashionWorld, EveryActEndsWithTheCycleThatTheDayTurnsTo) {
    // Consecutive days, to meet a change of cycle: counting the opening day as day 1, cycles cover
    // days 1 to 3 and 4 to 6, so the step from 3 to 4 brings a new end.
    for (const int day : {3, 4, 5}) {
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day " + std::to_string(day)), "");
        settle();
        const int64_t end = server().calendar().cycle(3).end;
        // An empty model would let the loop over the acts pass unchecked.
        ASSERT_FALSE(model().getData().empty());
        for (const auto& [actId, act] : model().getData()) EXPECT_EQ(act.end_time(), end) << day << " " << actId;
    }
}

}  // namespace

}  // namespace giftGoldenFashionTest
