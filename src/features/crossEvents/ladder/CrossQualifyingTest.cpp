/*
 * Checks the ladder's panels and model in two settings. The CrossQualifying tests play the server
 * themselves: they deliver replies by hand and compare the requests sent, each call of requests()
 * giving those since the last. The tests in the world run against the devserver, where the game
 * master's "ladder" commands set a role's standing before the panels are used as a player would.
 * Much of the state, such as the model and the stage, is in singletons, so a test sets the
 * standing it needs before the panel that reads it opens.
 */
#include <algorithm>

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Roles.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "features/crossEvents/ladder/CrossQualifyingEvents.h"
#include "features/crossEvents/ladder/CrossQualifyingFight.h"
#include "features/mail/server/Letters.h"
#include "gallery/Screen.h"
#include "game/role/RoleModel.h"
#include "proto/cross_rankmatch.pb.h"
#include "runtime/screen/VisibleRect.h"
#include "support/CrossServerFixture.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "ui/Toolkit.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelsAhead.h"

namespace crossQualifyingTest {

using namespace moxproto;
using namespace testing;

namespace {

CrossQualifyingModel& model() {
    return CrossQualifyingModel::getInstance();
}

using CrossQualifying = CrossServerTest;

// The first opening asks for everything: the dan, the season and both rankings.
TEST_F(CrossQualifying, TheRankingsAreAskedAtMostOnceAnHour) {
    openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    EXPECT_EQ(requests(), (Texts{"m_cross_rankmatch_info_tos", "m_cross_rankmatch_cycle_info_tos",
                                 "m_cross_rankmatch_cross_rank_tos", "m_cross_rankmatch_local_rank_tos"}));
    // The panel already stands, so opening it again asks for nothing.
    openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    EXPECT_EQ(requests(), Texts{});
    closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    // A new opening asks for the dan and season again, but the rankings were asked for less than
    // RANKS_EVERY seconds ago.
    EXPECT_EQ(requests(), (Texts{"m_cross_rankmatch_info_tos", "m_cross_rankmatch_cycle_info_tos"}));
}

// Level 7 of dan 6 has no row of its own, so the name shows that the top dan falls back to its
// single level, while the 42 stars are written as a count.
TEST_F(CrossQualifying, TheMainPanelDrawsTheDanAndTheTopDanCountsItsStars) {
    openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    deliver<m_cross_rankmatch_info_toc>("dan: 3 dan_level: 2 star_num: 1");
    EXPECT_TRUE(shows("荣耀黄金"));
    deliver<m_cross_rankmatch_info_toc>("dan: 6 dan_level: 7 star_num: 42");
    EXPECT_TRUE(shows("x42"));
    EXPECT_TRUE(shows("最强王者"));
}

// The dan and level are picked for the width of their name; the label's right edge must keep 16
// units from the edge of the drawer that holds it.
TEST_F(CrossQualifying, TheLongestDanNameStaysInsideTheRecordDrawer) {
    constexpr float MARGIN = 16;
    openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    deliver<m_cross_rankmatch_info_toc>("dan: 3 dan_level: 2 star_num: 1");
    tap("infoBtn");
    deliver<m_cross_rankmatch_challenge_log_toc>("");
    // Gives the drawer time to slide in before its boxes are measured.
    advance(1);
    Node* dan = find("我的段位：荣耀黄金III");
    ASSERT_NE(dan, nullptr);
    const Rect drawer = dan->getParent()->getWorldBox();
    EXPECT_GE(drawer.right() - dan->getWorldBox().right(), MARGIN);
}

TEST_F(CrossQualifying, TheRecordDrawersBattleLogStandsInLineWithItsOtherLines) {
    // The log stood 14 pixels left of the lines above it, against the drawer's frame.
    openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    tap("infoBtn");
    deliver<m_cross_rankmatch_challenge_log_toc>(
        R"(log_list { server_name: "S12" role_name: "远方来客" is_win: true })");
    advance(1);
    Node *log = find("log"), *season = find("season");
    ASSERT_NE(log, nullptr);
    ASSERT_NE(season, nullptr);
    const Rect lines = log->getWorldBox(), drawer = log->getParent()->getWorldBox();
    // The season's line stands for the lines above: the left edges may differ by 1 at most, and on
    // the right the log leaves at least 10 to the drawer's edge.
    EXPECT_NEAR(lines.x, season->getWorldBox().x, 1);
    EXPECT_GE(drawer.right() - lines.right(), 10);
    EXPECT_TRUE(shows("你挑战[S12]远方来客,你胜利了!"));
}

// Each list gets one role of its own, so a name on the screen tells which list is drawn.
TEST_F(CrossQualifying, TheRankDrawersTabsSwitchBetweenTheTwoLists) {
    openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    deliver<m_cross_rankmatch_cross_rank_toc>(
        R"(mirror_list { role_id: 5 role_name: "远方" server_name: "S9" rank_index: 1 })");
    deliver<m_cross_rankmatch_local_rank_toc>(R"(mirror_list { role_id: 6 role_name: "近邻" rank_index: 1 })");
    // Drops the requests of the opening, so that the last check sees only what the drawer and its
    // tabs send.
    requests();
    tap("rankBtn");
    advance(1);
    EXPECT_TRUE(shows("全区天梯排名"));
    EXPECT_TRUE(shows("[S9]远方"));
    tap("本区");
    EXPECT_TRUE(shows("本区天梯排名"));
    EXPECT_TRUE(shows("近邻"));
    // The other list's role must be gone, or the two lists would be drawn over each other.
    EXPECT_FALSE(shows("[S9]远方"));
    tap("全区");
    EXPECT_TRUE(shows("[S9]远方"));
    EXPECT_EQ(requests(), Texts{}) << "both lists came with the panel";
}

TEST_F(CrossQualifying, TheRankDrawerShowsAStarBeforeEachStarCount) {
    // The counts stood bare, "x0" and "x29", with no star to say what they count.
    model().setMyRankMatchInfo({.dan = 1, .danLevel = 1, .starNum = 2});
    openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    deliver<m_cross_rankmatch_cross_rank_toc>(R"(mirror_list { role_name: "远方" dan: 6 star_num: 29 rank_index: 1 })");
    tap("rankBtn");
    advance(1);
    // The x2 is the own count, from the model's standing; the x29 belongs to the role delivered in
    // the ranking.
    for (const char* count : {"x2", "x29"}) {
        Node* label = find(count);
        ASSERT_NE(label, nullptr) << count;
        const Rect star = pictureBox(*label->getParent(), "#common/5.png"), text = label->getWorldBox();
        // An empty box means that the picture was not found, and comparing its edges would say
        // nothing.
        ASSERT_FALSE(star.empty()) << "no star beside " << count;
        // The star's right edge has to lie between 8 left of the count and 1 past its start: close
        // beside it, but not over it. The centres may differ by 4 in height.
        EXPECT_LE(star.right(), text.x + 1) << count;
        EXPECT_GE(star.right(), text.x - 8) << count;
        EXPECT_NEAR(star.center().y, text.center().y, 4) << count;
    }
}

TEST_F(CrossQualifying, TheMainAndResultScreensCoverTheWholeScreenOfAnyShape) {
    // They stood as a window in the middle, with the main screen around them.
    const auto coversTheScreen = [](const char* panel, int width) {
        const Rect box = PanelRegistry::find(panel)->getNode()->getWorldBox(), screen = VisibleRect::getVisibleRect();
        EXPECT_NEAR(box.x, screen.x, 0.5) << panel << " at " << width;
        EXPECT_NEAR(box.y, screen.y, 0.5) << panel << " at " << width;
        EXPECT_NEAR(box.width, screen.width, 0.5) << panel << " at " << width;
        EXPECT_NEAR(box.height, screen.height, 0.5) << panel << " at " << width;
    };
    // At a height of 720 these are 16:9, a wider 20:9 and a narrower 4:3.
    for (const int width : {1280, 1600, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        advance(0.3);
        openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
        coversTheScreen("CrossQualifyingView", width);
        // The drawer is measured too, as it hangs on the screen's left edge and not on the
        // panel's.
        tap("rankBtn");
        advance(1);
        EXPECT_NEAR(find("全区天梯排名")->getParent()->getWorldBox().x, VisibleRect::getVisibleRect().x, 0.5)
            << "the rank drawer slides in to the screen's left edge at " << width;
        // Closed before the next width, so that each size gets a fresh opening and not a panel
        // laid out for the last one.
        closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
        // The result is opened with its options directly, without a reply; the season's page needs
        // no more than the default standing.
        openPanel<EventType::OPEN_CLOSE_CROSSQUALIFYINGRESULT_VIEW>({.stytle = LadderResult::SEASON});
        coversTheScreen("crossQualifyingResultView", width);
        closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYINGRESULT_VIEW);
    }
    // The stage is shared by the tests that follow, so its size is put back.
    Stage::getInstance().setPixelSize(1280, 720);
}

// Levels 0 and 7 of the top dan both have to lead to its row of level 1.
TEST_F(CrossQualifying, ModelLookupsFollowTheLadder) {
    ASSERT_TRUE(CrossQualifyingModel::getDanVOBy_dan_level(6, 0));
    EXPECT_EQ(CrossQualifyingModel::getDanVOBy_dan_level(6, 7)->dan_level(), 1);
    // With dan 4 a win still finds its reward under dan 0, while the season's reward is that of
    // dan 4.
    model().setMyRankMatchInfo({.dan = 4, .danLevel = 2, .starNum = 1});
    EXPECT_EQ(model().getRankMatch_rewardVO(CrossQualifyingModel::WIN_REWARD)->exp(), 3000000);
    EXPECT_EQ(model().getRankMatch_rewardVO(CrossQualifyingModel::SEASON_REWARD)->dan(), 4);

    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_role_id(42); });
    // The same role stands third on one list and ninth on the other, so the number tells which
    // list was read.
    deliver<m_cross_rankmatch_cross_rank_toc>("mirror_list { role_id: 42 rank_index: 3 }");
    deliver<m_cross_rankmatch_local_rank_toc>("mirror_list { role_id: 42 rank_index: 9 }");
    EXPECT_EQ(model().isInRank(1), 3);
    EXPECT_EQ(model().isInRank(2), 9);
    // Kind 3 is no list of its own; whatever is not 1 reads the own server's.
    EXPECT_EQ(model().isInRank(3), 9);
}

// Follows one panel from its opening through a refused challenge and a bought refresh to the end
// of its countdown. The order matters, since the free counts and the forced request carry over
// from step to step.
TEST_F(CrossQualifying, TheChallengeShowsRefreshesAndRefusesWithoutChallengesLeft) {
    openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYINGCHALLENGE_VIEW);
    EXPECT_EQ(requests(), Texts{"m_cross_rankmatch_mirror_info_tos"});
    EXPECT_TRUE(shows("今日挑战次数：15"));
    // The button exists already but is hidden, and find passes over hidden nodes.
    EXPECT_EQ(find("buy"), nullptr);
    // The doubled braces are fmt's way to write single ones. No free_mirror_num is given, so it
    // reads 0 and brings out the buy button. The 65 seconds show as 00:01:05, and the <b> in the
    // first name has to appear as plain text.
    deliver<m_cross_rankmatch_mirror_info_toc>(fmt::format(
        R"(free_challenge_num: 0 auto_refresh_now: {}
        mirror_list {{ role_id: 5 role_name: "<b>甲" server_name: "S2" dan: 2 dan_level: 1 power: 900 }}
        mirror_list {{ role_id: 6 role_name: "乙" server_name: "S3" dan: 1 dan_level: 1 is_challenge: true }})",
        now() + 65));
    EXPECT_THAT(texts(), IsSupersetOf({"免费次数：0", "今日挑战次数：0", "[S2]<b>甲", "00:01:05后自动刷新对手"}));
    EXPECT_NE(find("buy"), nullptr);
    // With 0 challenges left the tap ends in a tip, and no request goes out.
    tap("挑战");
    EXPECT_EQ(lastToast(), "今日挑战次数已用完，请明日再来！");
    EXPECT_EQ(requests(), Texts{});

    // Buying takes two taps, since the price must be confirmed before the request is sent.
    tap("buy");
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_cross_rankmatch_buy_refresh_num_tos buy_num: 1"});
    // The reply raises the free refreshes from 0 to 1, which hides the buy button again.
    deliver<m_cross_rankmatch_buy_refresh_num_toc>("buy_num: 1");
    EXPECT_TRUE(shows("免费次数：1"));
    EXPECT_EQ(find("buy"), nullptr);

    // Passes the 65 seconds of the countdown, whose end asks for new mirrors.
    advance(66);
    EXPECT_EQ(requests(), Texts{"m_cross_rankmatch_mirror_info_tos"});
    // A list already due asks once more, and no further.
    deliver<m_cross_rankmatch_mirror_info_toc>("free_mirror_num: 2");
    EXPECT_EQ(requests(), Texts{"m_cross_rankmatch_mirror_info_tos"});
    deliver<m_cross_rankmatch_mirror_info_toc>("free_mirror_num: 2");
    EXPECT_EQ(requests(), Texts{});
}

// The message has no start time, so four seconds of pictures come first, and the fight then ends
// 10 seconds after entering.
TEST_F(CrossQualifying, TheFightCountShowsItsPicturesThenTheSecondsAndCloses) {
    deliver<m_cross_rankmatch_map_enter_toc>(fmt::format("end_attack_time: {}", now() + 10));
    ASSERT_TRUE(isOpen("CrossQualifyingFbView"));
    const auto picture = [] { return dynamic_cast<Sprite*>(find("picture")); };
    ASSERT_TRUE(picture());
    EXPECT_EQ(picture()->getPicture(), "#crossQualifyingCountTime/3.png");
    // After 3.1 of the 4 seconds the last second is running, and its picture is 4, not 1.
    advance(3.1);
    EXPECT_EQ(picture()->getPicture(), "#crossQualifyingCountTime/4.png");
    // At 4.1 seconds the pictures are over and 5.9 seconds remain to the end, shown as 6.
    advance(1);
    EXPECT_EQ(picture(), nullptr);
    EXPECT_EQ(textOf("time"), "6") << "the fight's seconds, from its first frame";
    // Now 12.1 seconds in, past the end at 10, so the view has closed itself.
    advance(8);
    EXPECT_FALSE(isOpen("CrossQualifyingFbView"));
}

// Covers a rise, no change, a lost star and a fall. Within a dan the numeral goes down as the
// level goes up: level 3 of dan 1 is 倔强青铜I, and level 1 of dan 2 is 秩序白银III. The new standing is
// written before the old one, as in LadderResult.
TEST_F(CrossQualifying, TheOutcomeNamesTheChange) {
    const struct {
        LadderResult result;
        const char* sentence;
    } cases[] = {
        {{.is_win = true, .newStanding = {2, 1, 1}, .oldStanding = {1, 3, 3}},
         "本局比赛结果：倔强青铜I提升到秩序白银III"},
        {{.is_win = false, .newStanding = {1, 2, 2}, .oldStanding = {1, 2, 2}}, "本局比赛结果：倔强青铜II保持不变"},
        {{.is_win = false, .newStanding = {1, 2, 1}, .oldStanding = {1, 2, 3}}, "本局比赛结果：倔强青铜II减少1颗星"},
        {{.is_win = false, .newStanding = {1, 3, 3}, .oldStanding = {2, 1, 0}},
         "本局比赛结果：秩序白银III下降到倔强青铜I"},
    };
    for (const auto& [result, sentence] : cases) EXPECT_EQ(outcomeSentence(result), sentence);
}

// The reply names only the new standing; the old one is whatever the model holds when it arrives.
// Stored too early, the new standing would stand on both sides and the sentence would read 保持不变.
TEST_F(CrossQualifying, AResultIsBuiltFromTheOldStandingBeforeTheModelTakesTheNew) {
    model().setMyRankMatchInfo({.dan = 1, .danLevel = 3, .starNum = 3});
    deliver<m_cross_rankmatch_challenge_result_toc>("is_win: true new_dan: 2 new_dan_level: 1 new_star_num: 1");
    ASSERT_TRUE(isOpen("crossQualifyingResultView"));
    EXPECT_TRUE(shows("本局比赛结果：倔强青铜I提升到秩序白银III"));
    EXPECT_EQ(model().getMyRankMatchInfo(), (LadderStanding{2, 1, 1}));
    // One that comes while the panel stands still stores the standing.
    deliver<m_cross_rankmatch_challenge_result_toc>("is_win: true new_dan: 2 new_dan_level: 1 new_star_num: 2");
    EXPECT_EQ(model().getMyRankMatchInfo().starNum, 2);
    // After a fight the button opens both the main panel and the challenge panel.
    tap("继续");
    EXPECT_TRUE(isOpen("CrossQualifyingView"));
    EXPECT_TRUE(isOpen("crossQualifyingChallengeView"));

    // One press of the key puts away the main panel alone; the challenge panel stays.
    dispatchEvent<EventType::WINDOWS_PRESS_KEY_C>();
    EXPECT_FALSE(isOpen("CrossQualifyingView"));
    EXPECT_TRUE(isOpen("crossQualifyingChallengeView"));
}

TEST_F(CrossQualifying, TheResultsSmallBlocksCarryNoNameTooSmallToRead) {
    // Each small block wrote its dan's name at half size, some eight pixels high on a 960 x 720 screen.
    model().setMyRankMatchInfo({.dan = 1, .danLevel = 3, .starNum = 3});
    deliver<m_cross_rankmatch_challenge_result_toc>("is_win: true new_dan: 2 new_dan_level: 1 new_star_num: 1");
    ASSERT_TRUE(isOpen("crossQualifyingResultView"));
    // Both blocks are searched for labels and must have none, while the big block keeps its name
    // as its single text.
    for (const char* block : {"old", "new"}) {
        ASSERT_NE(find(block), nullptr) << block;
        EXPECT_EQ(texts(*find(block)), Texts{}) << block;
    }
    EXPECT_EQ(texts(*find("big")), Texts{"秩序白银III"});
}

// No two of the listed parts may overlap, on the page of a fight or on that of a season. The word
// "season" is no message but a mark that picks the other reply.
TEST_F(CrossQualifying, TheResultsBannerEmblemsAndSentenceStandApart) {
    const struct {
        const char* message;
        std::vector<const char*> parts;
    } styles[] = {
        {"is_win: true new_dan: 2 new_dan_level: 1 new_star_num: 1", {"banner", "big", "old", "new", "outcome"}},
        {"season", {"big", "inherit"}},
    };
    model().setMyRankMatchInfo({.dan = 1, .danLevel = 3, .starNum = 3});
    for (const auto& [message, parts] : styles) {
        if (message == std::string_view("season")) {
            // The season's page opens from a reply of its own, which carries a standing but no
            // outcome.
            deliver<m_cross_rankmatch_cycle_update_toc>("new_dan: 2 new_dan_level: 1 new_star_num: 1");
        } else {
            deliver<m_cross_rankmatch_challenge_result_toc>(message);
        }
        ASSERT_TRUE(isOpen("crossQualifyingResultView")) << message;
        for (size_t i = 0; i < parts.size(); ++i) {
            // Starting at i + 1 compares each pair once and no part with itself.
            for (size_t j = i + 1; j < parts.size(); ++j) {
                const Node* one = find(parts[i]);
                const Node* other = find(parts[j]);
                // Both must be found first, since their boxes are read through the pointers.
                ASSERT_TRUE(one && other) << parts[i] << " " << parts[j];
                EXPECT_FALSE(one->getWorldBox().intersects(other->getWorldBox()))
                    << parts[i] << " covers " << parts[j] << " in " << message;
            }
        }
        // The next style needs a result panel opened by its own reply.
        closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYINGRESULT_VIEW);
    }
}

// Both standings are at level 1, whose numeral is the picture 3.png, so the same numeral is looked
// for in both blocks.
TEST_F(CrossQualifying, TheSmallBlocksStarsStandClearOfTheirLevelsNumeral) {
    model().setMyRankMatchInfo({.dan = 1, .danLevel = 1, .starNum = 2});
    deliver<m_cross_rankmatch_challenge_result_toc>("is_win: true new_dan: 1 new_dan_level: 1 new_star_num: 3");
    ASSERT_TRUE(isOpen("crossQualifyingResultView"));
    for (const char* block : {"old", "new"}) {
        Node* shown = find(block);
        ASSERT_NE(shown, nullptr) << block;
        const Rect numeral = pictureBox(*shown, "#crossQualifyingResult/3.png");
        ASSERT_FALSE(numeral.empty()) << block;
        int stars = 0;
        shown->forEachNode([&](Node& node) {
            const auto* sprite = dynamic_cast<Sprite*>(&node);
            // Two pictures count as stars. The old standing has 2 stars and the new one 3, yet
            // each block must draw three of them.
            if (!sprite || (sprite->getPicture() != "#common/5.png" && sprite->getPicture() != "#common/6.png")) return;
            ++stars;
            EXPECT_FALSE(sprite->getWorldBox().intersects(numeral)) << "star " << stars << " of " << block;
        });
        // Without this count, a block that drew no stars would pass the check above.
        EXPECT_EQ(stars, 3) << block;
    }
}

// The reply lists the goods out of order, with 8103001 sold out. They have to appear as 8103002,
// 8103003 and 8103001: those left by id, then the one sold out.
TEST_F(CrossQualifying, TheShopSortsTheGoodsLeftBeforeThoseSoldOut) {
    model().setMyRankMatchInfo({.dan = 3, .danLevel = 1, .starNum = 1});
    openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_SHOP_VIEW);
    EXPECT_EQ(requests(), Texts{"m_shop_items_tos shop_id: 8103"});
    EXPECT_TRUE(shows("荣耀黄金"));
    deliver<m_shop_items_toc>(
        "shop_id: 8103 sale_list: 8103003 sale_list: 8103001 sale_list: 8103002 amount_list: 1 amount_list: 0 "
        "amount_list: 3");
    EXPECT_THAT(texts(), IsSupersetOf({"可购买0次", "可购买3次", "可购买1次", "22.5"}));
    const Texts shown = texts();
    // Gives a text's place among those shown, so that a smaller number means an earlier card.
    const auto at = [&](const char* text) { return std::ranges::find(shown, text) - shown.begin(); };
    EXPECT_LT(at("争霸勋章"), at("1000钻石"));
    EXPECT_LT(at("1000钻石"), at("高级修为丹"));
    // The first button belongs to the first card, so the id in the request confirms the order once
    // more. The purchase comes first and the request for the new counts after it.
    tap("购买");
    EXPECT_EQ(requests(),
              (Texts{"m_shop_buy_tos shop_id: 8103 buy_itemid: 8103002 buy_num: 1", "m_shop_items_tos shop_id: 8103"}));
}

// The strike must be as wide as the figures it crosses, on every card: each end may be off by 1 at
// most.
TEST_F(CrossQualifying, EachFullPriceIsStruckThroughAcrossItsFigures) {
    model().setMyRankMatchInfo({.dan = 3, .danLevel = 1, .starNum = 1});
    openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_SHOP_VIEW);
    deliver<m_shop_items_toc>(
        "shop_id: 8103 sale_list: 8103003 sale_list: 8103001 sale_list: 8103002 amount_list: 1 amount_list: 0 "
        "amount_list: 3");
    for (int card = 1; card <= 3; ++card) {
        SCOPED_TRACE(card);
        // The second argument picks the card's own label among nodes of the same name, counting
        // from 1.
        const Node* price = find("price", card);
        const Node* strike = find("strikeThrough", card);
        ASSERT_NE(price, nullptr);
        ASSERT_NE(strike, nullptr);
        const Rect figures = price->getWorldBox(), line = strike->getWorldBox();
        EXPECT_NEAR(line.x, figures.x, 1);
        EXPECT_NEAR(line.right(), figures.right(), 1);
    }
}

using CrossQualifyingInWorld = WorldTest;

/// With the bag full (true) from the start, the challenge's and the season's rewards come by mail.
class CrossQualifyingPaid : public WorldTest, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(BagWithRoomOrFull, CrossQualifyingPaid, testing::Bool());

// One win from the last star of dan 1 must raise the role to dan 2, and what the result panel
// shows must be what the role receives, in the bag or by letter. The season's change is then paid
// in the same two ways.
TEST_P(CrossQualifyingPaid, AWonChallengeRaisesTheDanPaysWhatItsResultShowsAndTheSeasonPaysItsReward) {
    constexpr int64_t ARMOUR = 1021003, SEASON_ITEM = 21000117;
    const bool fullBag = GetParam();
    // Fills the bag to its last cell, so that no reward can be put in it; with room to spare the
    // loop does not run.
    while (fullBag && devserver::Bag::container(player()).freeCells() > 0)
        ASSERT_TRUE(domain<devserver::Bag>().add(player(), ARMOUR));
    // A reference to the inbox itself, so the checks below see letters that arrive later.
    const auto& letters = devserver::Letters::inbox(player()).letters();
    const auto attributes = [this] { return devserver::Roles::of(player()).attr(); };
    // The won challenge's medal of the role's class, 2061015 to 2061017.
    const int64_t medal = 2061014 + attributes().category();
    // Counted before the fight, since the role may hold such medals already; the checks compare
    // with this.
    const int64_t medals = devserver::Bag::count(player(), medal);
    const std::pair experience{attributes().level(), attributes().exp()};
    // Dan 1, level 3 with 3 stars, the standing from which the next win leads to dan 2.
    domain<devserver::GameMaster>().run(player(), "ladder 1 3 3");
    openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    settle();
    EXPECT_TRUE(shows("倔强青铜I"));
    tap("发起挑战");
    ASSERT_TRUE(advanceUntil([] { return shows("挑战"); }));
    tap("挑战");
    ASSERT_TRUE(advanceUntilOn(CROSS_QUALIFYING_MAP_ID));
    EXPECT_TRUE(isOpen("CrossQualifyingFbView"));
    ASSERT_TRUE(advanceUntil([] { return isOpen("crossQualifyingResultView"); }, 20));
    EXPECT_TRUE(shows("本局比赛结果：倔强青铜I提升到秩序白银III"));
    EXPECT_TRUE(shows("经验值：+3000000"));
    // The same six medals are looked for in both runs: with a full bag in a letter and not in the
    // bag, otherwise in the bag.
    if (fullBag) {
        EXPECT_EQ(devserver::Bag::count(player(), medal), medals);
        ASSERT_EQ(letters.size(), 1);
        EXPECT_EQ(letters[0].title(), "天梯奖励");
        ASSERT_EQ(letters[0].goods_size(), 1);
        EXPECT_EQ(letters[0].goods(0).key(), medal);
        EXPECT_EQ(letters[0].goods(0).val(), 6);
    } else {
        EXPECT_EQ(devserver::Bag::count(player(), medal), medals + 6);
    }
    // Level and experience are compared as a pair, because a gain that raises the level may leave
    // any figure of experience.
    EXPECT_NE((std::pair{attributes().level(), attributes().exp()}), experience);
    tap("继续");
    settle();
    EXPECT_TRUE(shows("秩序白银III"));

    // Counted just before the season's change, so the difference is the season's reward alone.
    const int64_t held = domain<devserver::Bag>().count(player(), SEASON_ITEM);
    domain<devserver::GameMaster>().run(player(), "ladder season");
    ASSERT_TRUE(advanceUntil([] { return isOpen("crossQualifyingResultView"); }));
    EXPECT_TRUE(shows("新赛季段位继承"));
    if (fullBag) {
        EXPECT_EQ(domain<devserver::Bag>().count(player(), SEASON_ITEM), held);
        // The fight's letter is still there, so the season's is the second, and the newest letter
        // stands first.
        ASSERT_EQ(letters.size(), 2);
        EXPECT_TRUE(std::ranges::any_of(letters[0].goods(), [](const auto& goods) {
            return goods.key() == SEASON_ITEM && goods.val() > 0;
        })) << "the season's reward, in the newest letter";
    } else {
        EXPECT_GT(domain<devserver::Bag>().count(player(), SEASON_ITEM), held);
        // With room in the bag neither reward may go by mail.
        EXPECT_TRUE(letters.empty());
    }
}

/// In the veteran's city the room ahead holds the screen's panels the smallest first, up to the qualifier's atlas: it
/// is decoded before a tap on its icon, which shows the panel in the tap's frame. With the room short of it by the
/// atlases that later panels brought, the panel waited for it after the tap.
TEST_F(CrossQualifyingInWorld, TheRoomAheadHoldsTheQualifiersAtlasBesideTheCitysSmallerPanels) {
    domain<devserver::GameMaster>().run(player(), "ladder 3 2 2");
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    const std::string atlas = SpriteFrameCache::texturePathOf("allPlist/crossQualifying.plist");
    // The panel must first be offered by the city's screen. Its atlas then has to become ready
    // with no tap and no opening of the panel, which would load it in any case.
    ASSERT_TRUE(framesUntil([] { return PanelsAhead::offers(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW); }))
        << "the city's screen offers the qualifier";
    EXPECT_TRUE(framesUntil([&atlas] { return TextureCache::getInstance().isReadyAhead(atlas); }, 600));
}

/// A role that left the ladder's map before its fight ended was taken back there, or to its last field, at the fight's
/// end, and told of a win; one that came back into the game there stood on the map with no fight.
TEST_F(CrossQualifyingInWorld, LeavingAFightLosesItAndComingBackWithoutOneSendsTheRoleBack) {
    domain<devserver::GameMaster>().run(player(), "ladder 1 2 1");
    // The lambda returns with the role on the fight's map. An ASSERT that fails inside it leaves
    // the lambda only, not the test.
    const auto fight = [] {
        openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYINGCHALLENGE_VIEW);
        ASSERT_TRUE(advanceUntil([] { return shows("[S2]"); }));
        tap("挑战");
        ASSERT_TRUE(advanceUntilOn(CROSS_QUALIFYING_MAP_ID));
        settle();
    };
    fight();
    tap("leaveBtn");
    settle();
    tap("confirm");
    ASSERT_TRUE(advanceUntilOff(CROSS_QUALIFYING_MAP_ID, 5));
    // Remembered right after leaving, as the place where the role still has to be once the fight's
    // time is over.
    const int64_t away = gameGlobal().map.mapId;
    ASSERT_TRUE(advanceUntil([] { return isOpen("crossQualifyingResultView"); }, 5));
    // Leaving counts as a loss, and for this standing of a single star the sentence says that
    // nothing changed.
    EXPECT_TRUE(shows("本局比赛结果：倔强青铜II保持不变"));
    EXPECT_FALSE(isOpen("CrossQualifyingFbView"));
    tap("继续");
    // Waits beyond the end the fight would have had, when a role might still be moved.
    advance(12);
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, away) << "the fight's end takes the role nowhere";
    // The server's own record is checked too, since the client's map alone could lag behind it.
    EXPECT_EQ(devserver::Roles::of(player()).pos().map_id(), away);
    closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYINGCHALLENGE_VIEW);
    closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);

    // Drops the connection in the middle of a second fight; once back in the game, the role must
    // be taken off the map.
    fight();
    server().dropConnections();
    ASSERT_TRUE(advanceUntil([] { return screen::findTappable("重连"); }, 10));
    tap("重连");
    ASSERT_TRUE(advanceUntil([] { return gameGlobal().alreadyEnterGame; }, 10));
    EXPECT_TRUE(advanceUntilOff(CROSS_QUALIFYING_MAP_ID, 5));
}

/// The ladder's rankings held the stand-ins and the asking role alone, always eleventh whatever its stars: another
/// role of the server on the ladder was missing, and the own place was not the one its standing earns.
TEST_F(CrossQualifyingInWorld, TheRankingsPlaceEveryRoleOfTheLadderAmongTheStandInsByTheirStanding) {
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"攀登者"});
    // The other role has 30 stars in the top dan, two more than the asking role gets below.
    ASSERT_EQ(domain<devserver::GameMaster>().run(other, "ladder 6 1 30"), "");
    // Level with the second stand-in, whom a role passes only by more.
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "ladder 6 1 28"), "");
    openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    settle();
    EXPECT_EQ(model().isInRank(CrossQualifyingModel::CROSS_RANK), 4);
    // Any kind but CROSS_RANK reads the own server's list.
    EXPECT_EQ(model().isInRank(CrossQualifyingModel::CROSS_RANK + 1), 4) << "the own server's";
    tap("rankBtn");
    settle();
    EXPECT_TRUE(shows("攀登者")) << text::join(texts(), "|");
}

/// The count's pictures come from its atlas for as long as the count can draw one, however the count ends: it is
/// stepped second by second on the ladder's map; then the role leaves the map during a second count, with the reply
/// that closes the count arriving in the very frame in which the count's next second falls, and the C key puts a third
/// count away in such a frame.
TEST_F(CrossQualifyingInWorld, TheCountDrawsEachPictureOfItsAtlasUntilTheFightALeavingOrTheCKeyEndsIt) {
    domain<devserver::GameMaster>().run(player(), "ladder 1 2 1");
    const auto picture = [] { return dynamic_cast<Sprite*>(find("picture")); };
    const auto challenge = [] {
        openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYINGCHALLENGE_VIEW);
        ASSERT_TRUE(advanceUntil([] { return shows("[S2]"); }));
        tap("挑战");
        // Waits for the count and not for the map, so that the first picture is not missed.
        ASSERT_TRUE(advanceUntil([] { return isOpen("CrossQualifyingFbView"); }));
    };
    challenge();
    ASSERT_TRUE(isOpen("CrossQualifyingFbView"));
    std::vector<std::string> shown;
    // Looks four times a second and notes a picture only when it changes, until the fight's
    // seconds appear. The limit of 100 is on the pictures noted.
    while (isOpen("CrossQualifyingFbView") && find("time") == nullptr && shown.size() < 100) {
        if (const Sprite* sprite = picture(); sprite && (shown.empty() || shown.back() != sprite->getPicture()))
            shown.push_back(sprite->getPicture());
        advance(0.25);
    }
    // The count runs 3, 2, 1, and the last second has the picture 4.
    EXPECT_EQ(shown, (std::vector<std::string>{"#crossQualifyingCountTime/3.png", "#crossQualifyingCountTime/2.png",
                                               "#crossQualifyingCountTime/1.png", "#crossQualifyingCountTime/4.png"}));
    EXPECT_EQ(gameGlobal().map.mapId, CROSS_QUALIFYING_MAP_ID);
    ASSERT_TRUE(advanceUntil([] { return isOpen("crossQualifyingResultView"); }, 20));
    tap("继续");
    settle();
    closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYINGCHALLENGE_VIEW);
    closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    // The role must be off the map before the next challenge, or the wait for the map would be met
    // at once by the old fight.
    ASSERT_TRUE(advanceUntilOff(CROSS_QUALIFYING_MAP_ID, 15));

    challenge();
    ASSERT_TRUE(advanceUntilOn(CROSS_QUALIFYING_MAP_ID));
    tap("leaveBtn");
    // Nothing advances the time between this tap and the long frame, so that the reply is still on
    // its way when the frame begins.
    Node* confirm = screen::findTappable("confirm");
    ASSERT_TRUE(confirm);
    screen::tap(*confirm);
    // The leaving's reply and a second of the count in one long frame.
    skip(1);
    settle();
    EXPECT_FALSE(isOpen("CrossQualifyingFbView"));
    ASSERT_TRUE(advanceUntilOff(CROSS_QUALIFYING_MAP_ID, 5));
    // Leaving has brought up a result, which is put away before the third challenge.
    closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYINGRESULT_VIEW);

    // The desktop's C key puts the count away as the next second falls.
    challenge();
    ASSERT_TRUE(advanceUntilOn(CROSS_QUALIFYING_MAP_ID));
    dispatchEvent<EventType::WINDOWS_PRESS_KEY_C>();
    skip(1);
    // The count must be gone after the frame in which its next second fell, without having drawn
    // another picture.
    EXPECT_FALSE(isOpen("CrossQualifyingFbView"));
}

/// The developer's record of a season's challenges shows in the record drawer as a player's would: the counts and a
/// report for each, the won ones first.
TEST_F(CrossQualifyingInWorld, RecordedFightsShowInTheRecordDrawerWithTheirReports) {
    domain<devserver::GameMaster>().run(player(), "ladder 3 2 2");
    // Records two won challenges and one lost, so the drawer must show 2 wins out of 3.
    domain<devserver::GameMaster>().run(player(), "ladder fights 2 1");
    openPanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    settle();
    tap("infoBtn");
    settle();
    EXPECT_TRUE(shows("胜场：2"));
    EXPECT_TRUE(shows("场次：3"));
    const Texts shown = texts();
    // The reports are counted by how their lines end, since each begins with an opponent's name.
    EXPECT_EQ(std::ranges::count_if(shown, [](const std::string& line) { return line.ends_with("你胜利了!"); }), 2);
    EXPECT_EQ(std::ranges::count_if(shown, [](const std::string& line) { return line.ends_with("你失败了!"); }), 1);
}

}  // namespace

}  // namespace crossQualifyingTest
