#include <algorithm>
#include <cstdlib>

#include "config/WorldConstants.h"
#include "config/derived/Shops.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "features/festival/panel/JieRiEvents.h"
#include "features/festival/panel/JieRiModel.h"
#include "features/festival/panel/JieRiTabs.h"
#include "features/festival/panel/ShenMiShopView.h"
#include "game/items/BagModel.h"
#include "game/items/ShopPrices.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/util/Dates.h"
#include "support/Links.h"
#include "support/PicturesAhead.h"
#include "support/StandingMonsters.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/UIButton.h"
#include "ui/tabs/TabHost.h"
#include "ui/windows/PanelOpener.h"

namespace jieRiInWorldTest {

namespace {

using namespace testing;

class JieRiInWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        dispatchEvent<EventType::REQUEST_FESTIVAL_TIME>();
        settle();
    }

    /// Which of the nodes so named is the festival panel's button: the main screen has others of the name.
    static int buttonNumber(std::string_view name) {
        const Node* panel = PanelRegistry::find("JieRiView")->getNode();
        const auto inPanel = [panel](const Node* node) {
            for (; node; node = node->getParent())
                if (node == panel) return true;
            return false;
        };
        for (int which = 1; Node* node = find(name, which); ++which)
            if (dynamic_cast<UIButton*>(node) && inPanel(node)) return which;
        throw std::runtime_error("no button " + std::string(name));
    }
    static UIButton& button(std::string_view name) { return dynamic_cast<UIButton&>(*find(name, buttonNumber(name))); }

    void openTab(int tab) {
        openPanel(EventType::OPEN_CLOSE_JIERI_VIEW, {.index = tab});
        advance(0.6);
        settle();
    }
};

TEST_F(JieRiInWorld, TheLoginGiftIsClaimedOnceADayAndArrivesInTheBag) {
    // The tab's gift, as it shows it.
    const std::vector<std::pair<int64_t, int64_t>> gift = {{20505002, 5}, {22700101, 1}, {21000212, 2}};
    const auto counts = [&gift] {
        std::vector<int64_t> held;
        for (const auto& [item, num] : gift) held.push_back(BagModel::getInstance().getAllGoodsBy410(item));
        return held;
    };
    const std::vector<int64_t> before = counts();
    openTab(1);
    ASSERT_TRUE(button("claim").isEnabled());
    // Pressed as such: the world's screen has other nodes of that name.
    button("claim").simulateClick();
    ASSERT_TRUE(advanceUntil([&] { return !button("claim").isEnabled(); }));
    const std::vector<int64_t> after = counts();
    for (size_t i = 0; i < gift.size(); ++i) EXPECT_EQ(after[i], before[i] + gift[i].second) << gift[i].first;
    EXPECT_EQ(button("claim").getString(), "#jieRi/yilingqu.png");
}

TEST_F(JieRiInWorld, TheDatesEndOnTheWeeksLastDay) {
    openTab(1);
    const auto week = server().calendar().cycle(7);
    EXPECT_EQ(textOf("dates"), DateUtil::getTimeRange(week.start, week.end)) << "not on the next week's first";
}

TEST_F(JieRiInWorld, TheDrawLandsOnItsSlotAndPaysItsDiamonds) {
    openTab(2);
    button("start").simulateClick();
    ASSERT_TRUE(advanceUntil([&] { return std::ranges::count(toasts(), "恭喜你中奖了,获得500钻石！") > 0; }, 15));
}

TEST_F(JieRiInWorld, TheDrawsOfTheDayCountDownEachPaysOnceAndTheTabsMarkGoesOutWithTheLast) {
    constexpr int64_t PRIZE = 500;
    const auto marked = [] { return JieRiModel::getInstance().getRewardFlagByType(FestivalType::LOTTERY); };
    openTab(2);
    EXPECT_EQ(textOf("times"), "3");
    ASSERT_TRUE(advanceUntil(marked, 5));
    for (const char* left : {"2", "1", "0"}) {
        const int64_t bound = myRole().gold_bind();
        button("start").simulateClick();
        ASSERT_TRUE(advanceUntil([&] { return myRole().gold_bind() == bound + PRIZE; }, 15)) << left;
        EXPECT_EQ(textOf("times"), left);
    }
    EXPECT_TRUE(advanceUntil([&] { return !marked(); }, 5));

    const int64_t bound = myRole().gold_bind();
    button("start").simulateClick();
    EXPECT_TRUE(advanceUntil([] { return std::ranges::count(toasts(), "抽奖次数不足！") > 0; }, 5));
    // A prize is claimed once, after its draw: a claim with no draw behind it pays nothing.
    dispatchEvent<EventType::REQUEST_FESTIVAL_FETCH>({FestivalType::LOTTERY, 2});
    advance(1);
    settle();
    EXPECT_EQ(myRole().gold_bind(), bound);
    closePanel(EventType::OPEN_CLOSE_JIERI_VIEW);
    openTab(2);
    EXPECT_EQ(textOf("times"), "0") << "opened again, the day's draws are spent";
}

TEST_F(JieRiInWorld, EachTabsMarkGoesOutWhenItsClaimOfTheDayIsTaken) {
    struct Case {
        int64_t type;
        int64_t id;
    };
    constexpr int64_t SCROLL = 21000212;
    const auto marked = [](int64_t type) { return JieRiModel::getInstance().getRewardFlagByType(type); };
    const int64_t scrolls = BagModel::getInstance().getAllGoodsBy410(SCROLL);
    openTab(1);
    for (const Case& claim :
         {Case{FestivalType::LOGIN, 1}, Case{FestivalType::PER_DAY_RECHARGE, 1}, Case{FestivalType::HONG_BAO, 1},
          Case{FestivalType::XUNBAO_YOULI, 2}, Case{FestivalType::LEIJIXIAOFEI, 2}}) {
        SCOPED_TRACE(claim.type);
        ASSERT_TRUE(advanceUntil([&] { return marked(claim.type); }, 5));
        dispatchEvent<EventType::REQUEST_FESTIVAL_FETCH>({claim.type, claim.id});
        EXPECT_TRUE(advanceUntil([&] { return !marked(claim.type); }, 5));
    }
    EXPECT_TRUE(marked(FestivalType::LOTTERY)) << "the draws are not taken yet";
    // The login gift's two, and ten each of the treasure-hunt and the consumption gifts: each whole, as its line shows.
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(SCROLL), scrolls + 22);
}

TEST_F(JieRiInWorld, APurchaseListsBoxIsBoughtForItsPriceAfterItsQuestion) {
    constexpr int64_t BOX = 2000269, PRICE = 8800;
    const auto& festivals = JieRiModel::getInstance().getJieRiAllInfo();
    const auto tab = std::ranges::find(festivals, FestivalType::HUIZHI_QIANGGOU, &gameconfig::jieri_all2Row::type);
    ASSERT_NE(tab, festivals.end());
    openTab(static_cast<int>(tab - festivals.begin()) + 1);
    const int64_t boxes = BagModel::getInstance().getAllGoodsBy410(BOX);
    const int64_t diamonds = myRole().gold() + myRole().gold_bind();
    button("buy").simulateClick();
    settle();
    EXPECT_TRUE(shows("您确定花费8800钻石购买节日装备宝箱吗？"));
    tap("confirm");
    ASSERT_TRUE(advanceUntil([&] { return BagModel::getInstance().getAllGoodsBy410(BOX) == boxes + 1; }, 5));
    EXPECT_EQ(myRole().gold() + myRole().gold_bind(), diamonds - PRICE);
}

TEST_F(JieRiInWorld, TheMysteryShopShowsItsGoodsAndItsNextFreeChange) {
    openTab(13);
    EXPECT_TRUE(shows("成长礼包（小）"));
    EXPECT_TRUE(shows("新手装备礼包"));
    EXPECT_TRUE(shows("下次刷新倒计时："));
}

TEST_F(JieRiInWorld, TheMysteryShopsFirstGoodsIsBoughtForItsPriceAfterItsQuestion) {
    openTab(13);
    const auto& goods = JieRiModel::getInstance().getShenmiShopData();
    ASSERT_FALSE(goods.empty());
    const auto& row = gameconfig::shop3().at(goods.front().goodsId);
    const int64_t held = BagModel::getInstance().getAllGoodsBy410(row.typeId());
    const int64_t price = discountedPrice(row.price(), row.discount());
    const int64_t diamonds = myRole().gold() + myRole().gold_bind();
    button("buy").simulateClick();
    settle();
    EXPECT_TRUE(shows(fmt::format("确定花费{}钻石购买", price)));
    tap("confirm");
    ASSERT_TRUE(advanceUntil([&] { return BagModel::getInstance().getAllGoodsBy410(row.typeId()) == held + 1; }, 5));
    EXPECT_EQ(myRole().gold() + myRole().gold_bind(), diamonds - price);
}

TEST_F(JieRiInWorld, TheBossTabsWayLeadsToItsBossInItsSlotAndIsRefusedOutsideIt) {
    // The tab's boss is the first slot's: 11:00 to 11:30 of the first two server days, on a map that the guild contest
    // opens in its own window at 20:00.
    constexpr int64_t SLOT_MAP = 821001, HORSE_THIEF = 10030009;
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day 1"), "");
    const auto& festivals = JieRiModel::getInstance().getJieRiAllInfo();
    const auto bossTab = std::ranges::find(festivals, FestivalType::BOSS, &gameconfig::jieri_all2Row::type);
    ASSERT_NE(bossTab, festivals.end());
    const auto goes = [&] {
        openTab(static_cast<int>(bossTab - festivals.begin()) + 1);
        button("go").simulateClick();
    };
    const auto refused = [&](const char* when) {
        ASSERT_TRUE(advanceUntil([] { return toasts().empty(); }, 5));
        goes();
        EXPECT_TRUE(advanceUntil([] { return !toasts().empty() && toasts().back() == "活动尚未开启"; }, 5)) << when;
        EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID) << when;
    };

    setClock("10:50");
    refused("before the slot");
    setClock("11:05");
    goes();
    ASSERT_TRUE(advanceUntilOn(SLOT_MAP, 10));
    settle();
    const MonsterElement* boss = standing(HORSE_THIEF);
    ASSERT_TRUE(boss);
    const Cell here = ElementsManager::getMyPlayer().gridPosition(), there = boss->gridPosition();
    EXPECT_LE(std::abs(here.x - there.x) + std::abs(here.y - there.y), 12) << "beside its boss";
    constexpr int64_t SLOT_END = 11 * 3600 + 30 * 60;
    EXPECT_EQ(domain<devserver::Maps>().copyOf(player())->endTime(), server().calendar().midnight() + SLOT_END)
        << "the map's time ends with the slot";

    setClock("11:30");
    EXPECT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID, 5)) << "sent home as the slot ends";
    refused("after the slot");
    setClock("20:10");
    goes();
    EXPECT_TRUE(advanceUntilOn(SLOT_MAP, 10)) << "the guild contest's window opens it as before";
}

/// In a window, as the player's, where pictures are decoded on threads while frames go on.
/// In a window, where pictures are decoded on threads while frames go on, with a role below the idle page's level and
/// the boss page's rebirth, which show their way buttons grey.
class JieRiInAWindow : public JieRiInWorld {
protected:
    void SetUp() override {
        startWorld();
        Stage::getInstance().openWindow("test");
        JieRiInWorld::SetUp();
        RoleModel::getInstance().setModel([](auto& role) {
            role.mutable_attr()->set_level(GUA_JI_LEVEL - 1);
            role.mutable_attr()->set_grade(0);
        });
        Stage::getInstance().setDecodingInBackground(true);
    }
    static constexpr int GUA_JI_LEVEL = 80;

    /// The tab's page that the panel holds back until its pictures are decoded, if any.
    static Node* heldPage() {
        Node* page = nullptr;
        PanelRegistry::find("JieRiView")->getNode()->forEachNode([&page](Node& node) {
            const auto* tabs = dynamic_cast<const TabHost*>(&node);
            if (!page && tabs && tabs->getPage() && !tabs->getPage()->isVisible()) page = tabs->getPage();
        });
        return page;
    }
};

// The panel's atlas is decoded ahead plain, with a small grey copy of the pictures that its pages show grey: no page
// shows one grey that its rules do not name, which would have the whole atlas greyed at that page's first showing; nor
// waits for an atlas of its own that they do not name.
TEST_F(JieRiInAWindow, NoTabWaitsForItsAtlasGreyed) {
    const PanelSlot& panel = *PanelRegistry::find("JieRiView");
    const Texture* atlas = TextureCache::getInstance().getTextureForKey(ui::atlasTexture("allPlist/jieRi.plist")).get();
    const int tabs = static_cast<int>(JieRiModel::getInstance().getJieRiAllInfo().size());
    ASSERT_GT(tabs, 1);
    for (int tab = 1; tab <= tabs; ++tab) {
        const auto type = JieRiModel::getInstance().getJieRiAllInfo().at(tab - 1).type();
        SCOPED_TRACE(type);
        ASSERT_TRUE(framesUntil([] { return !Stage::getInstance().getPicturesLeftOut(); }));
        // And what the room ahead planned is decoded: on a busy machine the threads behind the frame may not have
        // reached the atlas yet, and a page then waits for it plain, which is not what this test is for. A grey copy
        // that no rule names is never decoded ahead, however long this waits.
        std::vector<std::string> planned{ui::atlasTexture("allPlist/jieRi.plist")};
        if (type == FestivalType::SHENMI_SHOP) planned.push_back(ui::atlasTexture(ShenMiShopView::CHANGE_ATLAS));
        framesUntil([&planned] { return std::ranges::all_of(planned, isDecodedAhead); });
        openPanel(EventType::OPEN_CLOSE_JIERI_VIEW, {.index = tab});
        if (type == FestivalType::LOTTERY) {
            // The draw page's digits are a picture of their own, which the room ahead is given for that page.
            EXPECT_THAT(panel.getPicturesAhead({.index = tab}), Contains(std::string(jieri::DRAWS_LEFT_DIGITS)));
        }
        ASSERT_TRUE(framesUntil([&panel] { return panel.getNode() && panel.getNode()->isShown(); }));
        if (!atlas)
            atlas = TextureCache::getInstance().getTextureForKey(ui::atlasTexture("allPlist/jieRi.plist")).get();
        ASSERT_TRUE(atlas);
        if (type == FestivalType::GUA_JI) {
            bool greyCaption = false;
            panel.getNode()->forEachNode([&greyCaption](Node& node) {
                const auto* button = dynamic_cast<const UIButton*>(&node);
                greyCaption |= button && button->getString() == "#jieRi/lv80_open.png" && button->isGrey();
            });
            EXPECT_TRUE(greyCaption) << "the idle page's way stands grey, as this test is for";
        }
        std::vector<Texture*> waited;
        if (Node* page = heldPage()) {
            for (Node* part : page->getChildren())
                std::ranges::copy(Stage::getInstance().findUndecoded(*part, page), std::back_inserter(waited));
        }
        EXPECT_THAT(waited, Not(Contains(atlas)));
        if (type == FestivalType::SHENMI_SHOP) {
            // The mystery shop's page loads an atlas of its own as it is built, which the rules name for the room
            // ahead: unnamed, the page waited for it at every first showing.
            const Texture* own =
                TextureCache::getInstance().getTextureForKey(ui::atlasTexture(ShenMiShopView::CHANGE_ATLAS)).get();
            ASSERT_TRUE(own);
            EXPECT_THAT(waited, Not(Contains(own)));
            // Its goods' captions come with the shop's answer, after the page shows: their atlas is named only for
            // an opening at this page.
            const std::string captions = ui::atlasTexture(ShenMiShopView::CAPTIONS_ATLAS);
            EXPECT_THAT(panel.getPicturesAhead({.index = tab}), Contains(captions));
            EXPECT_THAT(panel.getPicturesAhead({.index = tab == 1 ? 2 : 1}), Not(Contains(captions)));
        }
        closePanel(EventType::OPEN_CLOSE_JIERI_VIEW);
        frame();
    }
}

using JieRiFromChat = WorldTest;

TEST_F(JieRiFromChat, TheChatSaysTheFestivalsRunAndItsLinkOpensTheirPanel) {
    const PanelSlot& panel = *PanelRegistry::find("JieRiView");
    ASSERT_TRUE(advanceUntil([] { return shows("节日活动火热进行中"); }, 10));
    advance(2);
    EXPECT_FALSE(panel.isOpen()) << "nothing waits, so the panel does not open by itself";
    tapLink("《前往参与》");  // the main screen's box opens the chat, whose line has the link
    settle();
    tapLink("《前往参与》");
    advance(0.6);
    EXPECT_TRUE(panel.isOpen());
    EXPECT_TRUE(shows("剩余时间："));
}

}  // namespace

}  // namespace jieRiInWorldTest
