/*
 * Shows the gift packs behind a tab bar and sells them through a confirm dialog. Selecting a tab
 * stores its gift type in the shared model and requests that type's shop info;
 * UPDATE_SERVER_GIFT_VIEW then makes createRighLayer build the list from the model. Rows and
 * purchases read the same stored gift type, so it has to be set before the list is filled. A
 * change of the reward button state only flushes the list that is already there.
 */
#include "features/welfare/giftHall/OpenServerGiftView.h"

#include <fmt/format.h>

#include "features/welfare/WelfareEvents.h"
#include "features/welfare/openServerGift/OpenServerGiftController.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/itemVO.h"
#include "tables/shop2.h"
#include "ui/controls/ButtonKind.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr float OPEN_SERVER_GIFT_VIEW_ITEM_STEP = 80;
constexpr int DESC_SEGMENTS = 5;

OpenServerGiftModel& openServerGiftViewModel() {
    return OpenServerGiftModel::getInstance();
}

struct TabKind {
    int giftType;
    const char* label;
};
// The order of the entries is the order of the tabs. A gift type without an entry here gets no
// tab, even if the model has packs of it.
constexpr TabKind TABS[] = {{4, "#openServerGift/haohuathhz.png"},
                            {3, "#openServerGift/superlowprice.png"},
                            {2, "#openServerGift/zhizuntehui.png"},
                            {1, "#openServerGift/wangzhetehui.png"}};

// A pack has a goods id for each class. The clamp keeps the class within 1 to 3, so 0 counts as 1
// and 5 as 3. An id without a shop row gives an empty optional, which callers must check.
std::optional<gameconfig::shop2Row> shopRowOf(const OpenServerGiftModel::Gift& gift) {
    return gameconfig::shop2().find(gift.row.goodsId(std::clamp(myRole().category(), 1, 3)));
}

// Text and colour are paired by index. With four texts and two colours, the third and fourth text
// take def1, so a short colour list is not read past its end.
Markup descLine(const OpenServerGiftModel::GiftDesc& desc) {
    Markup line;
    for (size_t k = 0; k < DESC_SEGMENTS && k < desc.texts.size(); ++k)
        line = line + HtmlUtil::colored(desc.texts[k], k < desc.colors.size() ? desc.colors[k] : ui::color::def1);
    return line;
}

void buy(const OpenServerGiftModel::Gift& gift) {
    const auto shop = shopRowOf(gift);
    if (!shop) return;
    openServerGiftViewModel().buyFlag = true;
    const auto item = gameconfig::itemVO().find(shop->typeId());
    // The goods id and gift type are copied when the dialog opens, so selecting another tab before
    // confirming does not change what is bought.
    ui::confirm(HtmlUtil::format("是否花费{}钻石购买{}?", shop->price(), item ? item->name() : ""),
                [id = shop->goodsId(), type = openServerGiftViewModel().giftType] {
                    OpenServerGiftController::m_shop_hook_shop_tos(id, type);
                });
}

void openServerGiftViewFillRow(TableCell& cell, const OpenServerGiftModel::Gift& gift) {
    cell.setHtml("desc", descLine(gift.desc));
    const auto name = ui::ownPicture("#openServerGift/", gift.row.iconName());
    if (name) cell.setPicture("name", *name);
    if (auto* shown = cell.getChildByName("name")) shown->setVisible(name.has_value());
    const bool taken = openServerGiftViewModel().getIsGetFlag(openServerGiftViewModel().giftType, cell.getIndex());
    auto& button =
        cell.place("buy", ui::newYellow1Button(taken ? "#openServerGift/yilingqu.png" : "#openServerGift/kelingqu.png",
                                               [gift] { buy(gift); }));
    button.kind(ButtonKind::Buys).setGrey(taken);
    const auto shop = shopRowOf(gift);
    // The strip is 240 wide, room for three steps of 80. The gap is what the scaled item leaves of
    // a step, so one press of an arrow moves the strip by exactly one item.
    auto& strip = cell.place(
        "items",
        ui::newRewardPreview({3 * OPEN_SERVER_GIFT_VIEW_ITEM_STEP, OPEN_SERVER_GIFT_VIEW_ITEM_STEP},
                             {.scale = 0.9f, .gap = OPEN_SERVER_GIFT_VIEW_ITEM_STEP - GoodsItem::SIZE * 0.9f}));
    strip.show(shop ? GameUtil::getGiftById(shop->typeId()) : ItemList{});
    const auto scrollBy = [&strip](float step) { strip.scrollTo(strip.getOffset() + step, true); };
    cell.place("left", ui::newArrow2Button(180, [scrollBy] { scrollBy(-OPEN_SERVER_GIFT_VIEW_ITEM_STEP); }));
    cell.place("right", ui::newArrow2Button(0, [scrollBy] { scrollBy(OPEN_SERVER_GIFT_VIEW_ITEM_STEP); }));
}

}  // namespace

std::vector<int> OpenServerGiftView::tabTypes() {
    std::vector<int> types;
    for (const TabKind& tab : TABS)
        if (openServerGiftViewModel().getHaveType(tab.giftType)) types.push_back(tab.giftType);
    return types;
}

void OpenServerGiftView::build() {
    setTitleLabel("#openServerGift/kaifulibao.png");
    const auto types = tabTypes();
    if (types.empty()) return;
    std::vector<std::string> labels;
    // The search cannot miss, because tabTypes takes its types from TABS.
    for (int type : types) labels.push_back(std::ranges::find(TABS, type, &TabKind::giftType)->label);
    // The tab bar counts from 1, hence the `tab - 1`. The callback holds its own copy of the
    // types, which keeps them matched to the labels built here.
    place("tabs", ui::newTabBar({.labels = labels,
                                 .style = ui::MENU_TABS,
                                 .defaultSelected = openServerGiftViewModel().getDefaultIndex(),
                                 .onSelect = [this, types](int tab) { selectTab(types.at(tab - 1)); }}));
    listen<EventType::UPDATE_SERVER_GIFT_VIEW>(&OpenServerGiftView::createRighLayer);
    listen<EventType::UPDATA_GET_REWARD_BTN_STATE>([this] {
        if (list_) list_->flushView();
    });
}

void OpenServerGiftView::selectTab(int giftType) {
    openServerGiftViewModel().checkBoxFlag = true;
    openServerGiftViewModel().giftType = giftType;
    OpenServerGiftController::requestShopInfo(giftType);
}

void OpenServerGiftView::createRighLayer() {
    std::vector<OpenServerGiftModel::Gift> gifts;
    // A pack is listed only if its shop row exists and that row's item is known, so the rows have
    // a price and a name to offer.
    for (const auto& gift : openServerGiftViewModel().getGiftByType(openServerGiftViewModel().giftType))
        if (const auto shop = shopRowOf(gift); shop && gameconfig::itemVO().find(shop->typeId())) gifts.push_back(gift);
    if (gifts.empty()) return;
    setText("note", "注:每种礼包限量领取1次", ui::color::green);
    list_ = place("list", ui::newList<OpenServerGiftModel::Gift>({.cell = "OpenServerGiftView.row", .gap = 6},
                                                                 openServerGiftViewFillRow));
    list_->show(gifts);
}
