/*
 * Checks the cross-server hub and the dominate panel: the tab it opens on, red dots, pages that
 * wait for an atlas, closing on map entry and decoding ahead. The fixture registers marked pages
 * in CrossHubTabs, and the tests change that set before they open the hub. Since each page prints
 * its tab number and the request's id, the shown text tells which page was built and from which
 * request.
 */
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "features/crossServer/CrossHubTabs.h"
#include "features/crossServer/hub/ZhuShenZhanModel.h"
#include "proto/godswar.pb.h"
#include "runtime/screen/LayerManager.h"
#include "support/CrossServerFixture.h"
#include "support/Sandbox.h"
#include "support/Waiting.h"
#include "ui/basics/RedPoint.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/PanelsAhead.h"

namespace crossHubTest {

using namespace moxproto;
using namespace testing;

namespace {

/// A page that says which tab it is and what the hub was asked for.
class MarkedPage : public BaseLayer {
public:
    // The page keeps its own copy of the request, so build() does not depend on how long the
    // caller's object lives.
    MarkedPage(std::string mark, const OpenCloseRequest& request)
        : BaseLayer({.size = {200, 100}}), mark_(std::move(mark)), request_(request) {}

protected:
    // Tab 2 asked with id 7 reads "page2+7"; without an id it reads "page2".
    void build() override { addChild(ui::newLabel(mark_ + (request_.id ? "+" + std::to_string(*request_.id) : ""))); }

private:
    std::string mark_;
    OpenCloseRequest request_;
};

class CrossHub : public CrossServerTest {
protected:
    void SetUp() override {
        CrossServerTest::SetUp();
        for (CrossHubTab tab : {CrossHubTab::CS_FAMILYBOSS, CrossHubTab::CS_1V1, CrossHubTab::CROSS_CONFLICT})
            addPage(tab);
    }

    // Tests call this again for a tab that SetUp already added, to give its page an atlas. The
    // badge reads reward_ each time it is asked, not when the page is added.
    void addPage(CrossHubTab tab, std::string atlas = {}, std::string fallback = {}) {
        // The mark uses the tab's enum value, the same number a request gives as its index: CS_1V1
        // is 2.
        const std::string mark = "page" + std::to_string(static_cast<int>(tab));
        CrossHubTabs::add(
            tab,
            {.create = [mark](const OpenCloseRequest& request) { return std::make_unique<MarkedPage>(mark, request); },
             .atlas = std::move(atlas),
             .fallbackAtlas = std::move(fallback),
             .badge = [this, tab] { return tab == CrossHubTab::CROSS_CONFLICT && reward_; }});
    }

    bool reward_ = false;
};

TEST_F(CrossHub, OpensOnTheAskedTabAndKeepsItWhenAskedAgain) {
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = 2, .id = 7});
    EXPECT_TRUE(shows("page2+7"));
    // The hub is already open, so index 5 must not move it from tab 2, nor may the first request's
    // id be lost.
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = 5});
    EXPECT_TRUE(shows("page2+7"));
    EXPECT_FALSE(shows("page5"));

    closePanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW);
    CrossHubTabs::remove(CrossHubTab::CROSS_FIGHTING);
    // With no index the hub starts at page1: the tab 2 of the earlier opening is not carried over
    // a close.
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW);
    EXPECT_TRUE(shows("page1"));
    EXPECT_FALSE(shows("大乱斗"));  // no page: no tab
    tap("争霸赛");
    EXPECT_TRUE(shows("page5"));
    EXPECT_FALSE(shows("page1"));
}

TEST_F(CrossHub, TheChampionshipsRewardsShowAsARedDotWhileTheHubIsOpen) {
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW);
    const auto dotted = [](int tab) {
        auto* tabs = dynamic_cast<TabBar*>(find("tabs"));
        // A missing tab bar also counts as no dot; the positive check on tab 5 is what proves that
        // the bar was found.
        return tabs && ui::hasRedPoint(tabs->getButtonAtIndex(tab));
    };
    EXPECT_FALSE(dotted(5));
    reward_ = true;
    // Setting reward_ alone announces nothing; this call has the badges asked again.
    CrossHubTabs::refreshBadges();
    EXPECT_TRUE(dotted(5));
    EXPECT_FALSE(dotted(1));
}

TEST_F(CrossHub, APageWaitsForItsAtlasAndTriesTheOtherOnlyWhenTheFirstFails) {
    // Both pages name an atlas that cannot be loaded, but only this one has a fallback, so page2
    // appears while page6 stays hidden.
    addPage(CrossHubTab::CS_1V1, "allPlist/nowhere.plist", "allPlist/kuafu.plist");
    addPage(CrossHubTab::CLIMB_TOWER, "allPlist/nowhere.plist");
    ExpectedFailures absentAtlas;
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = 2});
    EXPECT_TRUE(shows("page2"));
    tap("勇登神塔");
    EXPECT_FALSE(shows("page6"));
    // A second tap must not show the page either, as the first failure does not count as loaded.
    tap("勇登神塔");
    EXPECT_FALSE(shows("page6"));
    EXPECT_TRUE(absentAtlas.mention("allPlist/nowhere.plist"));
}

TEST_F(CrossHub, TheDominatePanelClosesOnEveryMapEntryAndTheGodWarCoolDownIsKept) {
    openPanel(EventType::OPEN_CLOSE_DOMINATE_VIEW);
    EXPECT_THAT(panels(), Contains("DominateView"));
    tap("前往万魔岛");
    EXPECT_EQ(requests(), Texts{"m_cross_server_enter_tos map_id: 400020"});
    standOn(100002);
    EXPECT_THAT(panels(), Not(Contains("DominateView")));
    requests();

    // The dominate panel is closed by now, so the cool-down is read from the model and not from a
    // view.
    deliver<m_godswar_cd_toc>("left_cd: 90 map_id: 300002");
    EXPECT_EQ(ZhuShenZhanModel::getInstance().cdTime.get(), 90);
    EXPECT_EQ(ZhuShenZhanModel::getInstance().challengeMapId.get(), 300002);
}

// The hub's rules are made before the modes add their pages, and the dominate panel's first page draws its backdrop
// from the atlas of the panel's own pages: a button on the screen has the page that it opens decoded ahead, rather
// than the tab hiding it at the tap until its pictures come.
TEST_F(CrossHub, AButtonOnTheScreenHasThePageThatItOpensDecodedAhead) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    // With decoding in the background a picture may take several frames to be ready, hence the
    // wait by framesUntil below.
    stage.setDecodingInBackground(true);
    addPage(CrossHubTab::CS_1V1, "allPlist/expression.plist");
    const struct {
        EventType event;
        OpenCloseRequest request;
        const char* atlas;
    } cases[] = {
        {EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = 2}, "allPlist/expression.plist"},
        {EventType::OPEN_CLOSE_DOMINATE_VIEW, {}, "allPlist/cbtx.plist"},
    };
    for (const auto& [event, request, atlas] : cases) {
        // The button is never tapped: standing on the layer is enough to start the decoding.
        Node& button = LayerManager::uiLayer().addChild(
            ui::opensPanel(ui::newCustomButton("#common/helpBtn.png"), event, request));
        // The cache is asked about the atlas's texture, not about the plist that names it.
        const std::string picture = SpriteFrameCache::texturePathOf(atlas);
        EXPECT_TRUE(framesUntil([&] { return TextureCache::getInstance().isReadyAhead(picture); })) << atlas;
        button.removeFromParent();
    }
}

}  // namespace

}  // namespace crossHubTest
