#include "config/derived/Shops.h"
#include "devserver/domains/Bag.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "engine/TexturePage.h"
#include "engine/TouchDispatcher.h"
#include "features/inventory/bag/BagController.h"
#include "features/inventory/shop/ShopController.h"
#include "gallery/Screen.h"
#include "game/animation/AnimationManager.h"
#include "game/animation/AnimationView.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/tip/GoodsTip.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "ui/windows/PanelOpener.h"

namespace bagInWorldTest {

namespace {

using BagInWorld = WorldTest;

BagModel& bag() {
    return BagModel::getInstance();
}

TEST_F(BagInWorld, EquipmentChangesPlacesAndTheRoleFollows) {
    constexpr int64_t BETTER_WEAPON = 1011011;
    const auto weapon = [] { return WornModel::getInstance().getEquipsByLoadPosition(EQUIP_POS_WEAPON); };
    const int64_t oldId = weapon()->id(), oldAttack = myRole().fight().attack();

    dispatchEvent<EventType::REQUEST_USE_GOODS>(bag().findFirst(BETTER_WEAPON));
    settle();
    EXPECT_EQ(weapon()->typeId(), BETTER_WEAPON);
    EXPECT_TRUE(bag().getBagGoodsById(oldId));
    EXPECT_EQ(myRole().skin().weapon(), BETTER_WEAPON);
    EXPECT_GT(myRole().fight().attack(), oldAttack);

    dispatchEvent<EventType::REQUEST_UNLOAD_EQUIP>(weapon());
    settle();
    EXPECT_FALSE(weapon());
    EXPECT_TRUE(bag().findFirst(BETTER_WEAPON));
    EXPECT_LT(myRole().fight().attack(), oldAttack);
}

// The window that a player sees in front is the one that the back key closes and that the taps reach, whichever of
// the two opened first: a tip opened from the reconnect question's layer stands over the question, one from the bag
// under it.
TEST_F(BagInWorld, AnItemsTipAndTheReconnectQuestionAnswerTheBackKeyAndTheTapsInTheOrderTheyAreDrawn) {
    const GoodsPtr goods = bag().getAllBagGoodsByBagPosition().at(0);
    const auto asked = [] { return shows("网络断开是否进行重新连接"); };
    const auto press = [] {
        Stage::getInstance().pressKey(Key::Back);
        frame();
    };
    server().dropConnections();
    ASSERT_TRUE(advanceUntil(asked));
    GoodsTip::showGoodsTip(goods, {.opener = find("重连")});
    ASSERT_TRUE(find("mainTip"));
    const auto reach = TouchDispatcher::reach(Stage::getInstance().getRoot(), find("重连")->getWorldBox().center());
    ASSERT_TRUE(reach.keeper);
    EXPECT_FALSE(reach.keeper->isWithin(*find("重连")->getParent()));
    EXPECT_EQ(reach.passingCover, nullptr) << "the tip's veil keeps every touch";
    EXPECT_EQ(screen::findTappable("重连"), nullptr);
    press();
    EXPECT_FALSE(find("mainTip"));
    press();
    EXPECT_TRUE(asked()) << "only its button ends the question";
    EXPECT_FALSE(shows("你确定要退出游戏吗"));
    tap("重连");
    ASSERT_TRUE(advanceUntil([] { return gameGlobal().alreadyEnterGame && !find("重连"); }));

    // The other order: the tip from the bag first, then the question over it.
    openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
    GoodsTip::showGoodsTip(goods);
    server().dropConnections();
    ASSERT_TRUE(advanceUntil(asked));
    press();
    EXPECT_TRUE(find("mainTip")) << "the question in front keeps the key";
    EXPECT_TRUE(asked());
    tap("重连");
    ASSERT_TRUE(advanceUntil([] { return gameGlobal().alreadyEnterGame && !find("重连"); }));
    press();
    EXPECT_FALSE(find("mainTip"));
    EXPECT_TRUE(PanelManager::hasView()) << "the bag stays for the next press";
}

TEST_F(BagInWorld, APackOpensAndGoodsAreSold) {
    const int64_t medicine = bag().getAllGoodsBy410(ItemId::MEDICINE), silver = myRole().allSilver();
    dispatchEvent<EventType::REQUEST_USE_GOODS>(bag().findFirst(ItemId::MEDICINE_PACK));
    settle();
    EXPECT_EQ(bag().getAllGoodsBy410(ItemId::MEDICINE), medicine + 6);

    dispatchEvent<EventType::REQUEST_SELL_GOODS>(bag().findFirst(1011004));
    tap("confirm");
    settle();
    EXPECT_FALSE(bag().findFirst(1011004));
    EXPECT_GT(myRole().allSilver(), silver);
}

TEST_F(BagInWorld, WhatDoesNotFitIsNotGivenInPart) {
    const int64_t silver = myRole().allSilver();
    EXPECT_FALSE(domain<devserver::Bag>().add(player(), {{21000109, 5}, {1011001, bag().getRemainingSpace() + 1}}));
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), 1011001), 0);
    EXPECT_EQ(myRole().allSilver(), silver);
}

TEST_F(BagInWorld, QuickBuyBuysOrHandsOverTheCount) {
    auto options = GoodsBuyOptions::of(gameconfig::shop3().at(3002004));
    options.limitNum = 3;
    const int64_t held = bag().getAllGoodsBy410(options.data.typeId), silver = myRole().allSilver();
    const auto buyAll = [&] {
        openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(options);
        tap("最大");
        tap("购 买");
        settle();
    };
    buyAll();
    EXPECT_EQ(myRole().allSilver(), silver - 3 * options.data.price);

    int64_t handed = 0;
    options.buyHandler = [&](int64_t count) { handed = count; };
    buyAll();
    EXPECT_EQ(handed, 3);
    EXPECT_EQ(bag().getAllGoodsBy410(options.data.typeId), held + 3);
}

TEST_F(BagInWorld, AShopsListReachesOnlyThoseWhoFollowThatShop) {
    std::vector<int64_t> heard;
    for (const int64_t shop : {1002, 1011})
        ShopController::itemsOf(shop).connect(*this, [&heard, shop](const auto&) { heard.push_back(shop); });
    ShopController::requestShopItems(1011);
    settle();
    EXPECT_EQ(heard, std::vector<int64_t>{1011});
}

class BagInAWindow : public InAWindow<> {
protected:
    static const PanelSlot& panel() { return *PanelRegistry::find("BagView"); }
    static bool shown() { return panel().getNode() && panel().getNode()->isShown(); }
    /// The cells' glows, and how many of them show a frame.
    static std::pair<int, int> glows() {
        std::pair<int, int> counted;
        panel().getNode()->forEachNode([&counted](Node& node) {
            const auto* view = dynamic_cast<const AnimationView*>(&node);
            if (!view) return;
            ++counted.first;
            if (view->currentFrame()) ++counted.second;
        });
        return counted;
    }
    static void drawAFrame() {
        Stage::getInstance().tick(1.f / 60);
        Stage::getInstance().draw();
    }
    /// Opens the bag and draws the frame that shows it.
    static void open() {
        openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
        ASSERT_TRUE(framesUntil(shown));
        drawAFrame();
    }
    static void close() {
        closePanel(EventType::OPEN_CLOSE_BAG_VIEW);
        framesUntil([] { return false; }, 3);
    }
    /// Of the glows' sheets (their files), those that the frame of the closed bag's opening again, in which its atlas
    /// kept shows it, has to paste on a page: not on one, or not all of their frames shown so far pasted there. Only
    /// their own pastes are counted: in the same frame the city behind goes on, and a picture of its own (a figure's,
    /// or one that the texture cache let go while the bag was closed) may come in then on a loaded machine.
    static size_t reopened(const std::vector<std::string>& sheets) {
        drawAFrame();
        openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
        EXPECT_TRUE(shown()) << "shown at once";
        const size_t toPaste = std::ranges::count_if(sheets, [](const std::string& file) {
            const TexturePtr sheet = TextureCache::getInstance().getTextureForKey(file);
            TexturePage* page = sheet ? sheet->joinPage() : nullptr;
            return !page || !page->holdsPasted(*sheet);
        });
        drawAFrame();
        return toPaste;
    }
};

// The cells' glows are figures of one sheet, which is no picture that the bag waits for: it comes in after the bag is
// shown, and each grade's frames go onto a page as the grade first shows. A bag closed before they came in shows them
// first at its next opening, which pastes them then; one opened again after they played shows them in the frame that
// shows it, and pastes none of their frames on the pages again. The test keeps the glows' skins in use while the bag is
// closed, as a figure on the map would: the city's figures fill their pages now and then, which lets go every skin that
// no view uses, and on a busy machine the sheets take longer to come in than such a round takes to come.
TEST_F(BagInAWindow, ItsGlowsShownOnceAreShownAgainWithoutAPaste) {
    open();
    // The sheets still on their way.
    std::vector<std::string> sheets, files;
    std::vector<std::unique_ptr<AnimationView>> kept;
    panel().getNode()->forEachNode([&sheets, &files, &kept](Node& node) {
        const auto* view = dynamic_cast<const AnimationView*>(&node);
        if (!view || view->currentFrame()) return;
        const AnimationManager::SheetFiles sheet = AnimationManager::sheetFiles(view->typeName(), view->fileName(), 0);
        sheets.push_back(sheet.key);
        files.push_back(sheet.texture);
        AnimationManager::registerAnimation(
            *kept.emplace_back(AnimationManager::getAnimation(view->typeName(), view->fileName())));
    });
    ASSERT_FALSE(sheets.empty()) << "the veteran's bag holds goods whose glow has not been shown yet";
    close();
    ASSERT_TRUE(framesUntil([&sheets] { return std::ranges::all_of(sheets, AnimationManager::hasResource); }));

    EXPECT_GT(reopened(files), 0U) << "their first showing";
    EXPECT_EQ(glows().second, glows().first) << "all up in the frame that shows the bag";
    close();
    EXPECT_EQ(reopened(files), 0U);
    EXPECT_EQ(glows().second, glows().first);
}

}  // namespace

}  // namespace bagInWorldTest
