/*
 * Drives the welfare hall and its online gifts against the development server, from the opening of
 * a tab to the rows, toasts and requests that follow. Most cases open a panel or deliver a reply,
 * let the world settle or move its clock, then compare the screen with the shared models. The
 * expected numbers rest on a veteran role that begins with twenty minutes online today, which
 * reaches the first three rewards. The later cases cover the server's count of time over several
 * stays and days, and the pictures decoded before a panel opens.
 */
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "features/activity/findBack/FindBackView.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/welfare/WelfareHallPages.h"
#include "features/welfare/checkIn/Check_inView.h"
#include "features/welfare/onlineReward/OnlineRewardModel.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "game/packages/ResourcePackages.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/hall/EventHall.h"
#include "proto/online.pb.h"
#include "proto/online.send.h"
#include "runtime/screen/LayerManager.h"
#include "support/ClearWorldTest.h"
#include "support/PicturesAhead.h"
#include "support/SocketPeer.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "tables/onlineReward.h"
#include "ui/controls/Buttons.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"

namespace onlineRewardTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// The helper needs an open hall: the reference cast throws if the panel's node is of another type.
class OnlineReward : public WorldTest {
protected:
    static int shownTab() {
        return dynamic_cast<EventHall&>(*PanelRegistry::find("OnlineRewardView")->getNode()).getSelectedIndex();
    }
};

// A second request, for tab 1, follows each opening before the world settles. The hall must stay
// single and keep the tab of the first request, so the row for tab 2 would fail if the later
// request won.
TEST_F(OnlineReward, TheHallOpensOnceOnATabThatIsThere) {
    struct Opening {
        OpenCloseRequest request;
        int tab;
    };
    // Index 7 is turned into 4 by the hall, while 8 and 0 name no tab and fall back to the first.
    const Opening opened[] = {
        {{.index = 7}, 4},  // the resource loading's other number
        {{.index = 4}, 4}, {{.index = 8}, 1}, {{.index = 0}, 1}, {{.index = 2}, 2},
    };
    for (const auto& [request, tab] : opened) {
        openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, request);
        openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, {.index = 1});
        settle();
        EXPECT_THAT(panels(), Contains("OnlineRewardView").Times(1));
        EXPECT_EQ(shownTab(), tab) << "asked for " << request.index.value_or(-1);
        closePanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
    }

    // The option outweighs the index, so the hall is built with the seven-day page alone and the
    // ordinary labels are absent.
    openPanel<EventType::OPEN_CLOSE_ONLINEREWARD_VIEW>({.showSevenDayLogin = true});
    settle();
    EXPECT_TRUE(shows("七 天 登 录"));
    EXPECT_FALSE(shows("在线礼包")) << "the seven-day form has its one tab";
}

TEST_F(OnlineReward, TheResourceLoadingTabCountsThePackagesThatAreInAsTheyCome) {
    const std::vector<ResourcePackage> packages = ResourcePackage::all();
    // With a single package, one loaded would already be all of them, and the step between none
    // and all couldn't be told apart.
    ASSERT_GT(packages.size(), 1u);
    for (const ResourcePackage& package : packages) package.setStatus(SEG_STATUS_RESET);
    openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, {.index = 1});
    settle();
    tap("资源加载");
    const std::string all = std::to_string(packages.size());
    EXPECT_EQ(textOf("count"), "已加载资源包：0/" + all);
    EXPECT_NE(textOf("state"), "全部资源已加载完成");

    packages.front().setStatus(SEG_STATUS_LOADED);
    // The page is given a little over a second to notice the new status, since nothing here tells
    // it of the change.
    advance(1.1);
    EXPECT_EQ(textOf("count"), "已加载资源包：1/" + all);
    for (const ResourcePackage& package : packages) package.setStatus(SEG_STATUS_LOADED);
    advance(1.1);
    EXPECT_EQ(textOf("count"), "已加载资源包：" + all + "/" + all);
    EXPECT_EQ(textOf("state"), "全部资源已加载完成");
}

// Follows one claim through the whole round: the tap, the request, the toast, the new query and
// the counters. Reward 1 is the first claimable row, so it is the one that the tap takes.
TEST_F(OnlineReward, AGiftIsClaimedFromItsRowAndMovesAmongTheClaimed) {
    openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, {.index = 2});
    settle();
    EXPECT_TRUE(shows("你今天已在线："));
    EXPECT_TRUE(shows("0时20分0秒"));
    EXPECT_EQ(OpenServerGiftModel::getInstance().getRewardNumByType(OpenServerGiftModel::ON_LINE_REWARD), 3);

    requests();
    tap("领取奖励");
    settle();
    EXPECT_THAT(requests(), Contains("m_online_reward_tos op_type: 2 reward_id: 1"));
    EXPECT_THAT(toasts(), Contains("成功领取在线奖励"));
    // The claimed row goes behind the others, and as the only claimed one it is the very last.
    EXPECT_EQ(OnlineRewardModel::getInstance().cur_list.back().reward_id, 1);
    // The fetch reply adds one at once, and the reply to the query then counts the list afresh.
    // The result is therefore 1 and not 2.
    EXPECT_EQ(OnlineRewardModel::getInstance().alreadyGetCnt, 1);
    EXPECT_EQ(OpenServerGiftModel::getInstance().getRewardNumByType(OpenServerGiftModel::ON_LINE_REWARD), 2);
    // No reply is needed for this: the view adds the seconds passed to the model's 1200. The first
    // check leaves the seconds open, and the second only asks that they have moved.
    advance(2.5);
    EXPECT_THAT(textOf("online"), testing::StartsWith("0时20分")) << "the clock counts on";
    EXPECT_NE(textOf("online"), "0时20分0秒");
}

// Delivers a made-up reply, so the order, the counts and the countdown can be checked against
// known numbers. Status 2 marks rewards 3 and 5 as claimed, 1 marks reward 1 as claimable, and 0
// leaves the rest unmet.
TEST_F(OnlineReward, FetchedRewardsGoLastAndTheNextUnlockAsksAgain) {
    auto& model = OnlineRewardModel::getInstance();
    std::string list;
    // The ids come in falling order on purpose: the rows can only match the table if the
    // controller sorts the entries before the model pairs them by position.
    for (int id : {9, 8, 7, 6, 5, 4, 3, 2, 1})
        list += fmt::format("list {{ reward_id: {} status: {} }} ", id, id == 3 || id == 5 ? 2 : id == 1 ? 1 : 0);
    // Reward 2 unlocks at 15 minutes online: twelve seconds from now.
    deliver<m_online_reward_toc>("op_type: 1 daily_time: 888 " + list);
    std::vector<int64_t> order;
    for (const auto& row : model.tab) order.push_back(row.rewardID());
    EXPECT_THAT(order, ElementsAre(1, 2, 4, 6, 7, 8, 9, 3, 5));
    EXPECT_EQ(model.cur_list.back().reward_id, 5);
    EXPECT_EQ(model.alreadyGetCnt, 2);
    EXPECT_EQ(model.cur_remain_cd, 12);
    EXPECT_EQ(OpenServerGiftModel::getInstance().getRewardNumByType(OpenServerGiftModel::ON_LINE_REWARD), 1);

    // Takes the requests sent so far out of the way, so that the checks below see only those of
    // the countdown.
    requests();
    // Eleven seconds fall short of the twelve, so no query may go out yet. Two more pass the mark,
    // and the countdown's end sends it.
    advance(11);
    EXPECT_THAT(requests(), Not(Contains("m_online_reward_tos op_type: 1")));
    advance(2);
    EXPECT_THAT(requests(), Contains("m_online_reward_tos op_type: 1"));

    // A failed reply stops at the error handler, before it can touch the model. The count of 0
    // comes from the server's answer to the countdown's query, which replaced the made-up list.
    deliver<m_online_reward_toc>("err_code: 1 reason: '不能领取'");
    EXPECT_THAT(toasts(), Contains("不能领取"));
    EXPECT_EQ(model.alreadyGetCnt, 0) << "the server's own list came in between";
}

TEST_F(OnlineReward, TheTimeOnlineIsTheRolesTimeInTheGameTodayOverItsStays) {
    auto& model = OnlineRewardModel::getInstance();
    // An id missing from the list gives -1, which differs from the statuses compared below, so a
    // lost entry fails the check instead of passing as unmet.
    const auto statusOf = [&model](int64_t rewardId) {
        const auto entry = std::ranges::find(model.cur_list, rewardId, &OnlineRewardEntry::reward_id);
        return entry == model.cur_list.end() ? -1 : entry->status;
    };
    // The veteran's twenty minutes today, and ten more in the game: the fourth reward, of thirty minutes, is reached.
    skip(600);
    openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, {.index = 2});
    settle();
    EXPECT_THAT(textOf("online"), testing::StartsWith("0时30分"));
    EXPECT_EQ(statusOf(4), CLAIM_CLAIMABLE);
    EXPECT_EQ(statusOf(5), CLAIM_UNMET);
    // The bag may hold the item already, so the count before the claim is kept and only a rise is
    // asked for.
    const int64_t held = devserver::Bag::count(player(), gameconfig::onlineReward().at(1).rewardItem(2).typeid_);
    tap("领取奖励");
    settle();
    EXPECT_EQ(statusOf(1), CLAIM_CLAIMED);
    EXPECT_GT(devserver::Bag::count(player(), gameconfig::onlineReward().at(1).rewardItem(2).typeid_), held);
    EXPECT_THAT(textOf("online"), testing::StartsWith("0时30分")) << "a claim leaves the time as it was";

    // Another player's time counts its stays today, not the hour between them.
    auto& other = domain<devserver::Accounts>().create("other", {"路人甲"});
    // Asks over the peer's own connection and waits up to five seconds. Without a reply it returns
    // -1, which lies outside the ranges expected below.
    const auto onlineOf = [](SocketPeer& peer) {
        m_online_reward_tos query;
        query.set_op_type(1);
        peer.send(query);
        std::vector<m_online_reward_toc> replies;
        EXPECT_TRUE(advanceUntil([&] { return !(replies = peer.take<m_online_reward_toc>()).empty(); }, 5));
        return replies.empty() ? int64_t{-1} : replies.back().daily_time();
    };
    auto peer = std::make_unique<SocketPeer>(server().port());
    joinWorld(*peer, other);
    skip(300);
    EXPECT_NEAR(onlineOf(*peer), 300, 2);
    peer.reset();
    // The stay ends for the server when the session is gone. Skipping the hour before that would
    // count it as time in the game.
    ASSERT_TRUE(advanceUntil([&other] { return other.session == nullptr; }, 5));
    skip(3600);
    peer = std::make_unique<SocketPeer>(server().port());
    joinWorld(*peer, other);
    skip(60);
    // The two stays make 300 + 60 = 360 seconds. Had the hour away been counted, the result would
    // be near 3960.
    EXPECT_NEAR(onlineOf(*peer), 360, 4);
}

// The world starts at nine in the morning: a clock moved to another day, or within it, must not count the hours since
// midnight as time in the game.
TEST_F(OnlineReward, AClockMovedByTheDeveloperCountsTheStayFromTheLogin) {
    // Asks the server directly, with no panel open, and reads the time from the model once the
    // reply has settled.
    const auto online = [] {
        send::m_online_reward_tos(1, 0);
        settle();
        return OnlineRewardModel::getInstance().daily_time;
    };
    skip(300);
    const int64_t before = online();
    EXPECT_NEAR(before, 20 * 60 + 300, 5) << "the veteran's twenty minutes today and this stay";
    // The moves run in order, each from where the last one left the clock: to another day, to an
    // evening hour within it, and back to an earlier day. After each, only the 300 seconds of this
    // stay may count, without the twenty minutes of the first day.
    for (const char* move : {"day 3", "time 20:00", "day 2"}) {
        EXPECT_EQ(domain<devserver::GameMaster>().run(player(), move), "");
        settle();
        EXPECT_NEAR(online(), 300, 5) << move << ": another day, whose time is this stay's";
    }
    // The stay goes on counting normally after the moves: 300 + 60 = 360.
    skip(60);
    EXPECT_NEAR(online(), 360, 5);
}

// Nothing in the client asks again at midnight: the server's list of the new day is what takes yesterday's gifts, and
// the red dot of the hall's tab, away from a hall left open.
TEST_F(OnlineReward, ADayBegunInTheGameStartsTheGiftsAnewInAnOpenHall) {
    const auto waiting = [] {
        return OpenServerGiftModel::getInstance().getRewardNumByType(OpenServerGiftModel::ON_LINE_REWARD);
    };
    openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, {.index = 2});
    settle();
    EXPECT_EQ(waiting(), 3) << "the veteran's twenty minutes reach three gifts";
    // This move stays within the day, so the twenty minutes still stand afterwards.
    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "time 23:59"), "");
    settle();
    EXPECT_THAT(textOf("online"), testing::StartsWith("0时20分"));

    // Sixty seconds lead to midnight and some thirty into the new day, which is why the clock
    // shows zero minutes and no gift waits.
    advance(90);
    EXPECT_EQ(waiting(), 0);
    EXPECT_THAT(textOf("online"), testing::StartsWith("0时0分")) << "the new day's time, from midnight";
    // With no reward reached, the countdown runs to the first one: its minutes in seconds, less
    // the time already online today.
    EXPECT_EQ(OnlineRewardModel::getInstance().cur_remain_cd,
              gameconfig::onlineReward().at(1).onlineMinute() * 60 - OnlineRewardModel::getInstance().daily_time);
}

TEST_F(OnlineReward, ATapOnTheFindingBackPageHasItsAtlasAndItsGreyTabsDecodedAhead) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    // Decoding must run in the background here, as the case is about what is ready before the tap.
    stage.setDecodingInBackground(true);
    auto& button = LayerManager::uiLayer().addChild(ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"),
                                                                   EventType::OPEN_CLOSE_ONLINEREWARD_VIEW,
                                                                   {.index = static_cast<int>(WelfareTab::FindBack)}));
    TextureCache& textures = TextureCache::getInstance();
    const std::string atlas = SpriteFrameCache::texturePathOf("allPlist/findBack.plist");
    // The button alone has to bring the atlas in, so this waits before any click. A click made
    // earlier would leave open whether the opening itself had loaded it.
    EXPECT_TRUE(framesUntil([&] { return textures.isReadyAhead(atlas); }));

    button.simulateClick();
    settle();
    const TexturePtr texture = textures.getTextureForKey(atlas);
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->getGreyParts()) << "the weekdays greyed once the list comes draw from a small copy";
    EXPECT_EQ(texture->getGreyByteCount(), 0u) << "no whole grey copy";
    EXPECT_EQ(stage.getPicturesLeftOut(), 0);
}

/// Half a second after the entry: the lists of the finding-back and check-in pages, which the entry asks for a moment
/// after the role arrives, have come, as on the player's screen before the first tap.
using OnlineRewardPagesAhead = ClearWorldTest;

// An opener of the finding-back page or of the check-in page has the page's own atlas and the goods' icons that the
// page shows first decoded ahead, by the list and the state that came at the entry: the frames that show the page's
// rows read none of them.
TEST_F(OnlineRewardPagesAhead, AnOpenerOfTheFindingBackOrCheckInPageHasItsAtlasAndIconsDecodedAhead) {
    // Each page brings its own list of pictures and its own sign that the rows are drawn. The loop
    // can then put both through the same steps.
    struct Page {
        WelfareTab tab;
        const char* atlas;
        std::vector<std::string> (*picturesAhead)();
        bool (*shown)();
    };
    const Page pages[] = {
        {WelfareTab::FindBack, "allPlist/findBack.plist", FindBackView::picturesAhead,
         [] { return static_cast<bool>(shows("找 回")); }},
        {WelfareTab::CheckIn, "allPlist/checkIn.plist", Check_inView::picturesAhead,
         [] {
             // The preview may exist before its rewards do, so its strip must also hold icons
             // before the page counts as shown.
             const auto* preview = dynamic_cast<RewardPreview*>(find("preview"));
             return preview && !preview->strip().icons().empty();
         }},
    };
    for (const auto& [tab, atlas, picturesAhead, shown] : pages) {
        SCOPED_TRACE(static_cast<int>(tab));
        const OpenCloseRequest request{.index = static_cast<int>(tab)};
        offerFromAnOpener(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, request);
        const std::vector<std::string> icons = picturesAhead();
        EXPECT_EQ(PanelRegistry::find("OnlineRewardView")->getPicturesAhead(request), icons);
        // An empty list would match an empty list above and leave the loop below with nothing to
        // check.
        ASSERT_GE(icons.size(), 2u) << "the first rows' rewards, or the count's digits and the days' icons";
        for (const std::string& icon : icons) EXPECT_TRUE(decodedAhead(icon)) << icon;
        EXPECT_TRUE(decodedAhead(SpriteFrameCache::texturePathOf(atlas))) << atlas;

        // The counter is taken before the opening and compared after the page is drawn. An equal
        // value means that no frame had to decode a picture itself.
        const uint64_t readInFrames = Texture::getDecodedWhereDrawn();
        openPanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, request);
        // Until the page's reply has come and been drawn.
        ASSERT_TRUE(decodedUntil(shown, 10, [] { frame(); }));
        Stage::getInstance().screenshot();
        EXPECT_EQ(Stage::getInstance().getPicturesLeftOut(), 0);
        EXPECT_EQ(Texture::getDecodedWhereDrawn(), readInFrames) << "no icon read by a frame itself";
        // The hall is closed before the next round, so that the other page gets an opening of its
        // own.
        closePanel(EventType::OPEN_CLOSE_ONLINEREWARD_VIEW);
        settle();
    }
}

// Two requests in a row must leave one panel, and a single close must remove it.
TEST_F(OnlineReward, TheOnlineGiftsOpenAlsoAsAPanelOfTheirOwn) {
    openPanel(EventType::OPEN_CLOSE_ONLINELIBAO_VIEW);
    openPanel(EventType::OPEN_CLOSE_ONLINELIBAO_VIEW);
    settle();
    EXPECT_THAT(panels(), Contains("OnlineLibaoPanel").Times(1));
    EXPECT_TRUE(shows("每天在线达到要求，即可领取丰富奖励"));
    closePanel(EventType::OPEN_CLOSE_ONLINELIBAO_VIEW);
    EXPECT_THAT(panels(), Not(Contains("OnlineLibaoPanel")));
}

}  // namespace

}  // namespace onlineRewardTest
