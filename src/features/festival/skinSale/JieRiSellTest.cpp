#include <fmt/format.h>

#include "config/ActIconConstant.h"
#include "devserver/core/Server.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Roles.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "features/festival/skinSale/JieRiSellModel.h"
#include "features/festival/skinSale/JieRiSkinSellView.h"
#include "game/animation/AnimationView.h"
#include "proto/jieri_skin_sale.pb.h"
#include "proto/jieri_skin_sale.send.h"
#include "proto/main_ui.pb.h"
#include "support/ClientTest.h"
#include "support/PicturesAhead.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"

namespace jieRiSellTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::Not;

constexpr int64_t FIRST = ActIconConstant::ICON_JIERIFASHIONSELL, SECOND = ActIconConstant::ICON_JIERIFASHIONSELL2;

class JieRiSell : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        for (const int64_t icon : {FIRST, SECOND})
            deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 1", icon));
        requests();
    }
    static std::string goods(int id, int order, int64_t bought) {
        return fmt::format(
            "item_list {{ goods_id: {} desc: '{}|btn1|title1||3|0.5|0|0|0|0|none' buy_time: {} "
            "item_list {{ key: 22700101 val: 2 }} }} ",
            id, order, bought);
    }
};

TEST_F(JieRiSell, OnlyASaleWhoseIconIsOnOpensAndTheOtherTypeReplacesIt) {
    openPanel(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW, {.iconid = FIRST});
    openPanel(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW, {.type = 1, .iconid = 0});
    EXPECT_THAT(panels(), Not(Contains("JieRiSkinSellView")));
    EXPECT_THAT(toasts(), Not(Contains("活动未开启")));

    deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 0", SECOND));
    openPanel(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW, {.type = 2, .iconid = SECOND});
    EXPECT_THAT(toasts(), Contains("活动未开启"));

    openPanel(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW, {.type = 1, .iconid = FIRST});
    frame();
    EXPECT_THAT(panels(), Contains("JieRiSkinSellView"));
    EXPECT_THAT(requests(), Contains("m_jieri_skin_sale_info_tos"));
    deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 1", SECOND));
    openPanel(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW, {.type = 2, .iconid = SECOND});
    frame();
    EXPECT_THAT(panels(), Contains("JieRiSkinSellView").Times(1));

    deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 0", SECOND));
    frame();
    EXPECT_THAT(panels(), Not(Contains("JieRiSkinSellView")));
}

TEST_F(JieRiSell, TheFirstUnboughtGoodsIsShownAndBought) {
    EXPECT_EQ(JieRiSellModel::getInstance().getTimeEnd(FIRST), 0);
    openPanel(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW, {.type = 1, .iconid = FIRST});
    frame();
    requests();
    deliver<m_jieri_skin_sale_info_toc>("list { icon_id: " + std::to_string(FIRST) + " act_id: 4 end_time: 99 " +
                                        goods(12, 2, 0) + goods(11, 1, 5) + goods(13, 3, 0) + "}");
    EXPECT_EQ(JieRiSellModel::getInstance().getTimeEnd(FIRST), 99);
    EXPECT_EQ(JieRiSellModel::getInstance().getTimeEnd(SECOND), 0);
    tap("buy");
    EXPECT_THAT(requests(), Contains("m_jieri_skin_sale_buy_tos act_id: 4 goods_id: 12"));

    deliver<m_jieri_skin_sale_buy_toc>("err_code: 4");
    EXPECT_FALSE(toasts().empty());
    // Everything bought: the last shown stays, with its stamp instead of the button.
    deliver<m_jieri_skin_sale_info_toc>("list { icon_id: " + std::to_string(FIRST) + " act_id: 4 " + goods(12, 2, 7) +
                                        goods(11, 1, 5) + goods(13, 3, 6) + "}");
    EXPECT_EQ(find("buy"), nullptr);  // hidden
    ASSERT_NE(find("bought"), nullptr);
}

TEST_F(JieRiSell, TheGiftBadgeStandsAtTheRightEndOfTheBundleWhateverItsCount) {
    // Before, it stood at the far end of the bundle's row, a lone stamp by the panel's edge.
    openPanel(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW, {.type = 1, .iconid = FIRST});
    frame();
    const auto bundleWith = [](int items) {
        std::string gifts;
        for (int i = 0; i < items; ++i) gifts += "item_list { key: 22700101 val: 2 } ";
        return fmt::format(
            "list {{ icon_id: {} act_id: 4 end_time: 99 item_list {{ goods_id: 11 "
            "desc: '1|btn1|title1||3|0.5|0|0|0|0|none' {} }} }}",
            FIRST, gifts);
    };
    for (const int items : {1, 3, 6}) {
        deliver<m_jieri_skin_sale_info_toc>(bundleWith(items));
        frame();
        ASSERT_NE(find("gifts"), nullptr);
        ASSERT_FALSE(find("gifts")->getChildren().empty());
        const Rect bundle = find("gifts")->getChildren().front()->getWorldBox(), badge = find("song")->getWorldBox();
        EXPECT_GE(badge.x, bundle.right() - 1) << items << " items";
        EXPECT_LT(badge.x - bundle.right(), 20) << items << " items";
        EXPECT_LT(badge.y, bundle.top()) << items << " items";
        EXPECT_GT(badge.top(), bundle.y) << items << " items";
    }
}

TEST_F(JieRiSell, APlayersPartStandsInTheGivenDirectionAndAnUnsafeNameShowsNothing) {
    openPanel(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW, {.type = 1, .iconid = FIRST});
    frame();
    const auto sale = [](std::string_view parameters) {
        return fmt::format(
            "list {{ icon_id: {} act_id: 4 item_list {{ goods_id: 11 desc: '1|btn1|title1||4|0.5|0|0|0|0|{}' "
            "item_list {{ key: 22700101 val: 2 }} }} }}",
            FIRST, parameters);
    };
    const auto sheets = [] {
        Texts names;
        for (int which = 1; Node* node = find("preview", which); ++which)
            for (Node* child : node->getChildren())
                if (const auto* sheet = dynamic_cast<AnimationView*>(child)) names.push_back(sheet->fileName());
        return names;
    };
    deliver<m_jieri_skin_sale_info_toc>(sale("11021001#4"));
    EXPECT_EQ(sheets(), Texts{"11021001"});
    deliver<m_jieri_skin_sale_info_toc>(sale("../11021001#4"));
    EXPECT_TRUE(sheets().empty());
}

class JieRiSellWorld : public WorldTest {};

TEST_F(JieRiSellWorld, APurchaseMovesTheSelectionToTheNextGoods) {
    openPanel(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW, {.type = 1, .iconid = FIRST});
    settle();
    tap("buy");
    settle();
    EXPECT_THAT(requests(), Contains("m_jieri_skin_sale_buy_tos act_id: 1 goods_id: 11"));
    tap("buy");
    settle();
    EXPECT_THAT(requests(), Contains("m_jieri_skin_sale_buy_tos act_id: 1 goods_id: 12"));
}

TEST_F(JieRiSellWorld, EveryGoodsOfBothSalesCostsItsPriceOnceAndThenShowsBought) {
    const auto gold = [this] { return devserver::Roles::of(player()).attr().gold(); };
    const struct {
        int type;
        int64_t icon;
        std::vector<int64_t> prices;
    } sales[] = {{1, FIRST, {1980, 980, 1280}}, {2, SECOND, {1980}}};
    for (const auto& sale : sales) {
        SCOPED_TRACE(sale.type);
        openPanel(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW, {.type = sale.type, .iconid = sale.icon});
        settle();
        for (const int64_t price : sale.prices) {
            const int64_t before = gold();
            ASSERT_TRUE(find("buy"));
            tap("buy");
            settle();
            EXPECT_EQ(gold(), before - price);
        }
        EXPECT_EQ(find("buy"), nullptr) << "all bought: the stamp stands in the button's place";
        closePanel(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW);
        settle();
    }
    // Bought stays bought: another request for one is refused and costs nothing.
    const int64_t before = gold();
    send::m_jieri_skin_sale_buy_tos(2, 21);
    settle();
    EXPECT_EQ(gold(), before);
    EXPECT_THAT(toasts(), Not(testing::IsEmpty()));
}

/// In the veteran's city, whose screen shows the first sale's icon and the qualifier's, the room ahead holds that
/// sale's atlas beside the city's smaller panels and the qualifier's: a tap on its icon shows the sale in the tap's
/// frame. With both sales' atlases named for its first page, 5 MiB ranked after the qualifier by their size, the room
/// never held them, and a first opening waited for its sale's atlas after the tap.
TEST_F(JieRiSellWorld, TheRoomAheadHoldsTheAtlasOfTheSaleOnTheScreenBesideTheQualifiersAndTheCitysSmallerPanels) {
    domain<devserver::GameMaster>().run(player(), "ladder 3 2 2");
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    ASSERT_TRUE(framesUntil([] {
        return PanelsAhead::offersPage(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW, {.type = 1}) &&
               PanelsAhead::offers(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW);
    })) << "the city's screen offers the first sale and the qualifier";
    for (const char* atlas : {"allPlist/jieriskinsell1.plist", "allPlist/crossQualifying.plist"}) {
        const std::string texture = SpriteFrameCache::texturePathOf(atlas);
        EXPECT_TRUE(framesUntil([&texture] { return TextureCache::getInstance().isReadyAhead(texture); }, 600))
            << atlas;
    }
}

/// An opener of the second sale on the screen (its icon, which the veteran's city lacks): the sale's atlas comes
/// decoded ahead with a small grey copy of its buy button, which stands grey until the sale's goods come, and the sale
/// is shown whole in the frame of its tap. Without the button named grey, the tap found the atlas undecoded grey and
/// the sale waited off the screen while a thread greyed the whole of it.
TEST_F(JieRiSellWorld, AnOpenerOfTheSecondSaleHasItsPicturesDecodedAheadAndItsFirstFrameShowsItWhole) {
    const OpenCloseRequest request{.type = 2, .iconid = SECOND};
    offerFromAnOpener(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW, request);
    const std::string atlas = ui::atlasTexture(JieRiSkinSellView::atlasOf(request));
    ASSERT_EQ(atlas, ui::atlasTexture("allPlist/jieriskinsell2.plist"));
    EXPECT_TRUE(framesUntil([&atlas] { return isDecodedAhead(atlas); }));

    const uint64_t readInFrames = Texture::getDecodedWhereDrawn();
    openPanel(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW, request);
    const PanelSlot& slot = *PanelRegistry::find("JieRiSkinSellView");
    ASSERT_TRUE(slot.getNode());
    EXPECT_FALSE(slot.isWaitingForPictures()) << "shown in the frame of its tap";
    const TexturePtr texture = TextureCache::getInstance().getTextureForKey(atlas);
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->getGreyParts()) << "its buy button's small grey copy";
    const auto* buy = dynamic_cast<const UIButton*>(find("buy"));
    ASSERT_TRUE(buy);
    EXPECT_TRUE(buy->isGrey()) << "no goods yet, as this test is for";
    Stage::getInstance().screenshot();
    EXPECT_EQ(Stage::getInstance().getPicturesLeftOut(), 0);
    EXPECT_EQ(Texture::getDecodedWhereDrawn(), readInFrames) << "no picture read by the frame itself";
}

TEST_F(JieRiSellWorld, BothIconsCountDownBeforeTheirPanelWasEverOpened) {
    advance(2.1);
    settle();
    EXPECT_FALSE(isOpen("JieRiSkinSellView"));
    const int64_t weekEnd = server().calendar().cycle(7).end;
    EXPECT_EQ(JieRiSellModel::getInstance().getTimeEnd(FIRST), weekEnd);
    EXPECT_EQ(JieRiSellModel::getInstance().getTimeEnd(SECOND), weekEnd);
}

// The client asks once; a clock moved to another day, back or on, brings that day's week without a new question.
TEST_F(JieRiSellWorld, BothIconsCountDownToTheEndOfTheSalesWeekFromTheOpeningDay) {
    advance(2.1);
    for (const int day : {1, 7, 8, 10, 3}) {
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day " + std::to_string(day)), "");
        settle();
        const int64_t weekEnd = server().calendar().cycle(7).end;
        EXPECT_EQ(JieRiSellModel::getInstance().getTimeEnd(FIRST), weekEnd) << day;
        EXPECT_EQ(JieRiSellModel::getInstance().getTimeEnd(SECOND), weekEnd) << day;
    }
}

}  // namespace

}  // namespace jieRiSellTest
