/*
 * Drives the sale's panel through delivered messages and taps, and checks captions, requests,
 * toasts and open panels. The client tests feed made-up states by hand, while the world test at
 * the end runs against the local server and its calendar. Each client test starts in the game with
 * the sale's icon on and the list of sent requests emptied.
 */
#include <fmt/format.h>

#include "config/ActIconConstant.h"
#include "devserver/domains/GameMaster.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/recharge/fashionSell/FashionSellModel.h"
#include "proto/main_ui.pb.h"
#include "proto/skin_sale.pb.h"
#include "proto/skin_sale.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/WorldTest.h"
#include "ui/controls/UIButton.h"

namespace fashionSellTest {

using namespace moxproto;

namespace {

using Model = FashionSellModel;
using testing::Contains;

// Builds the message text for one skin per given state, numbered from 1. The third, for example,
// gets rmb_buy 30, name picture 3 and price 3480, so a test can tell from a caption or a request
// which skin was meant.
std::string skins(std::initializer_list<int> bought) {
    std::string list;
    int id = 0;
    for (const int state : bought) {
        ++id;
        list += fmt::format(
            "skin_list {{ rmb_buy: {} is_bought: {} res: '{}|11021002|11011002' price: {} "
            "reward: '22700101|2|1,310010|5|0' }} ",
            id * 10, state, id, id * 1000 + 480);
    }
    return list;
}

class FashionSell : public ClientTest {
protected:
    static Model& model() { return Model::getInstance(); }
    void SetUp() override {
        ClientTest::SetUp();
        enterGame();
        switchSale(true);
        // Reading the requests also empties the list, so what entering the game sent does not show
        // up in a test's first comparison.
        requests();
    }
    // An icon list without the sale's icon is how the sale is switched off.
    void switchSale(bool on) {
        m_icon_list_toc list;
        if (on) list.add_icon_list(ActIconConstant::ICON_FASHIONSELL);
        deliver(list);
    }
    void open() {
        openPanel(EventType::OPEN_CLOSE_FASHIONSELL_VIEW);
        frame();
    }
    std::string deadline(int64_t after) { return " deadline: " + std::to_string(gameGlobal().serverTime + after); }
};

TEST_F(FashionSell, TheChoiceIsTheFirstSkinNotBoughtAndItsPriceIsInYuan) {
    open();
    EXPECT_EQ(requests(), Texts{"m_skin_sale_info_tos"});
    // No state has arrived yet, so this is the caption the button is built with.
    EXPECT_TRUE(shows("88元购买"));
    // The first two are bought, so the choice falls on the third: price 3480 reads 34.8, and the
    // payment names its rmb_buy, 30, not its place.
    deliver<m_skin_sale_info_toc>(skins({1, 1, 0, 0}) + deadline(600));
    EXPECT_TRUE(shows("34.8元购买"));
    tap("34.8元购买");
    EXPECT_EQ(requests(), Texts{"m_skin_sale_pay_tos rmb_buy: 30"});
    EXPECT_EQ(Model::priceCaption(6480), "64.8元购买");
    tap("skin1");
    EXPECT_EQ(find("14.8元购买"), nullptr) << "a bought skin shows its stamp instead";
    EXPECT_NE(find("bought"), nullptr);
}

TEST_F(FashionSell, WhenAllAreBoughtTheChoiceStays) {
    open();
    deliver<m_skin_sale_info_toc>(skins({0, 0}) + deadline(600));
    // With nothing left unbought the next state gives no new choice, so the second skin stays
    // shown, with its stamp in place of the 24.8 button.
    tap("skin2");
    deliver<m_skin_sale_info_toc>(skins({1, 1}) + deadline(600));
    EXPECT_NE(find("bought"), nullptr);
    EXPECT_EQ(find("24.8元购买"), nullptr);
}

TEST_F(FashionSell, TheIconsFloorIsRebuiltOnlyWhenTheSaleBegins) {
    std::vector<int> floors;
    listen<EventType::REQUEST_MODIFY_MAINUI_ICON>(
        this, [&floors](const IconModification& change) { floors.push_back(change.floor); });
    deliver<m_skin_sale_info_toc>(skins({0}) + deadline(600));
    // The sale is already running here, so only the end time moves and no second floor change is
    // expected.
    deliver<m_skin_sale_info_toc>(skins({0}) + deadline(900));
    EXPECT_EQ(floors, std::vector<int>{3});
    EXPECT_EQ(model().getTimeEnd(), gameGlobal().serverTime + 900);
}

TEST_F(FashionSell, ItOpensOnlyWhileTheIconIsOnAndClosesWhenItGoesOff) {
    open();
    EXPECT_THAT(panels(), Contains("FashionSellView"));
    switchSale(false);
    EXPECT_THAT(panels(), testing::Not(Contains("FashionSellView")));
    open();
    EXPECT_THAT(toasts(), Contains("活动未开启"));
    EXPECT_THAT(panels(), testing::Not(Contains("FashionSellView")));
}

TEST_F(FashionSell, ARefusedPaymentShowsTheTableTextOfItsCodeOrNothing) {
    const size_t before = toasts().size();
    deliver<m_skin_sale_pay_toc>("err_code: 4");
    EXPECT_EQ(toasts().size(), before + 1);
    // A code without a text of its own must leave the toast count where the first refusal put it.
    deliver<m_skin_sale_pay_toc>("err_code: 987654");
    EXPECT_EQ(toasts().size(), before + 1);
}

TEST_F(FashionSell, TheGiftsComeFromTheRewardTextAndMalformedEntriesAreSkipped) {
    p_skin_sale skin;
    // Of the four entries, "junk" has no number for an id and "|3" has an empty one; only the
    // first and the last remain.
    skin.set_reward("22700101|2|1,junk,|3,310010|5|0");
    const auto items = Model::rewardsOf(skin);
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0], (config::Item{.typeid_ = 22700101, .num = 2, .bind = true}));
    EXPECT_EQ(items[1], (config::Item{.typeid_ = 310010, .num = 5, .bind = false}));
}

using FashionSellWorld = WorldTest;

// The sale runs in weeks from the opening day; a clock moved to another day, back or on, brings that day's week, whose
// last second its icon counts down to.
TEST_F(FashionSellWorld, TheIconCountsDownToTheEndOfTheWeekOfAClockMovedEitherWay) {
    send::m_skin_sale_info_tos();
    settle();
    // The steps go back from 12 to 3, on to 8 and back to 7. No request is sent inside the loop:
    // the local server tells the sale again on a new day.
    for (const int day : {12, 3, 8, 7}) {
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day " + std::to_string(day)), "");
        settle();
        EXPECT_EQ(Model::getInstance().getTimeEnd(), server().calendar().cycle(7).end) << day;
    }
}

}  // namespace

}  // namespace fashionSellTest
