/*
 * Shows the sale as a row of small cards with one chosen skin drawn large beneath its details.
 * Opening asks the server for the state, and until one is known the panel holds only its frame, a
 * grey button and an empty list. Each change signal picks a skin and redraws the details, while
 * the cards are built once and afterwards only have their frames switched. Tapping a card redraws
 * the details from the stored state without a request. Buying goes out through the controller.
 */
#include "features/recharge/fashionSell/FashionSellView.h"

#include <ranges>

#include "base/Text.h"
#include "features/recharge/fashionSell/FashionSellController.h"
#include "features/recharge/fashionSell/FashionSellModel.h"
#include "game/animation/Effects.h"
#include "game/animation/Figures.h"
#include "game/items/GoodsModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/skin_sale.send.h"
#include "ui/basics/Nodes.h"
#include "ui/basics/Stack.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/ScrollView.h"

namespace {

using moxproto::p_skin_sale;

constexpr float SMALL_FIGURE = 0.5f, LARGE_FIGURE = 1.6f;
constexpr float GIFT_WIDTH = 85, GIFT_HEIGHT = 90;
constexpr int GIFTS_SHOWN = 6;
/// More than a sale ever offers: what lies beyond is not drawn.
constexpr size_t MOST_SKINS = 30, MOST_GIFTS = 30;
constexpr float GIFT_MARK_GAP = 36;
constexpr Size CARD{110, 120};
constexpr const char* DEFAULT_PRICE = "88元购买";
constexpr const char* GROUND_EFFECT = "fashionSellGround";

FashionSellModel& fashionSellViewModel() {
    return FashionSellModel::getInstance();
}

// Draws the role's own category and sex in the clothes and weapon of the entry; the same maker
// serves the small cards and the large stage.
std::unique_ptr<Node> figureOf(const p_skin_sale& skin, float scale) {
    const FashionLook look = FashionSellModel::lookOf(skin);
    // The entry names skins, not items.
    auto figure =
        ui::createPlayerInSkins(myRole().category(), myRole().sex(),
                                AnimationManager::appearanceOfSkins(myRole().sex(), look.clothes, look.weapon));
    figure->setScale(scale);
    return figure;
}

std::string cardName(int place) {
    return "skin" + std::to_string(place);
}

}  // namespace

void FashionSellView::build() {
    setTitleLabel("#fashionSell/title.png");
    send::m_skin_sale_info_tos();
    auto& button = place("buy", ui::newRed1Button(DEFAULT_PRICE, [this] { buy(); }));
    // Grey until updateContent has a skin to sell, since the caption is only a placeholder before
    // that.
    button.kind(ButtonKind::Buys).setGrey(true);
    place("skins", ui::newScrollview({.direction = ui::Direction::Horizontal}));
    place("bought", ui::newSpr("#fashionSell/bought.png")).setVisible(false);
    watch(fashionSellViewModel().fashionsell_data_change, [this] { updateView(); });
    // A state kept from earlier is drawn at once; the reply to the request above redraws it
    // through the signal.
    if (fashionSellViewModel().hasState()) updateView();
}

void FashionSellView::updateView() {
    const auto& list = fashionSellViewModel().getData();
    const auto unbought = std::ranges::find(list, 0, &p_skin_sale::is_bought);
    // Places count from 1, so the iterator's distance gets one added. With states 1, 1, 0, 0 the
    // choice is 3. If every skin is bought, chosen_ keeps its last value. While one is unbought,
    // each change moves the choice there, even from a card the player tapped.
    if (unbought != list.end()) chosen_ = static_cast<int>(unbought - list.begin()) + 1;
    if (!buttonsBuilt_) buildSkinButtons();
    updateContent(chosen_);
}

void FashionSellView::buildSkinButtons() {
    const auto& list = fashionSellViewModel().getData();
    if (list.empty()) return;
    // Set only after the empty check, so an empty first state leaves the cards to be built by a
    // later one.
    buttonsBuilt_ = true;
    auto row = ui::newRow(8);
    for (int place = 1; place <= static_cast<int>(std::min(list.size(), MOST_SKINS)); ++place) {
        auto card = ui::newNode(CARD);
        card->setName(cardName(place));
        // The card lies at depth -2, behind the figure, and the frame at depth 1, in front of it.
        ui::addChild(*card, ui::new9Spr("#fashionSell/card.png", CARD), {0, 0}, anchor::BOTTOM_LEFT, -2);
        ui::addChild(*card, figureOf(list.at(place - 1), SMALL_FIGURE), {CARD.width / 2, 16});
        auto& frame = ui::addChild(*card, ui::new9Spr("#fashionSell/frame.png", CARD), {0, 0}, anchor::BOTTOM_LEFT, 1);
        frame.setName("frame");
        frame.setVisible(false);
        ui::onTap(*card, [this, place] { updateContent(place); });
        row->addItem(std::move(card));
    }
    get<ScrollView>("skins").setContent(std::move(row));
}

void FashionSellView::updateContent(int shown) {
    const auto& list = fashionSellViewModel().getData();
    // An empty list ends here too, which leaves the button grey with its placeholder caption.
    if (shown < 1 || shown > static_cast<int>(list.size())) return;
    chosen_ = shown;
    const p_skin_sale& skin = list.at(shown - 1);
    auto& skins = get<Node>("skins");
    for (int other = 1; other <= static_cast<int>(list.size()); ++other) {
        Node* card = skins.findByName(cardName(other));
        // The list may be longer than the row of cards, so a place without a card is passed over.
        if (Node* frame = card ? card->getChildByName("frame") : nullptr) frame->setVisible(other == shown);
    }
    // A fresh stage under the same name takes the place of the former skin's figure and ground
    // effect.
    auto& stage = place("figure", ui::newNode());
    AnimationManager::showEffect(GROUND_EFFECT, stage, {.loop = true});
    ui::addChild(stage, figureOf(skin, LARGE_FIGURE), {0, 0});
    const FashionLook look = FashionSellModel::lookOf(skin);
    // Where the name number has no picture, an empty node is placed instead, so that the former
    // skin's name does not stay.
    if (const auto name = ui::ownPicture("#fashionSell/", "name" + text::number(look.name)))
        setPicture("name", *name);
    else
        place("name", ui::newNode());

    const auto items = FashionSellModel::rewardsOf(skin);
    auto strip = ui::newRow(0);
    for (const auto& item : items | std::views::take(MOST_GIFTS)) {
        auto cell = ui::newNode({GIFT_WIDTH, GIFT_HEIGHT});
        ui::addCentered(*cell, Node::make<GoodsItem>(GoodsModel::create(item),
                                                     GoodsItemOptions{.clickEnable = true, .isShowNum = true}));
        strip->addItem(std::move(cell));
    }
    // The strip is centred on its place, as wide as the items it shows at once.
    const float width = static_cast<float>(std::min<size_t>(items.size(), GIFTS_SHOWN)) * GIFT_WIDTH;
    auto& gifts =
        place("gifts", ui::newScrollview({.direction = ui::Direction::Horizontal, .size = {width, GIFT_HEIGHT}}));
    gifts.setContent(std::move(strip));
    // Read before the strip is moved, since both the strip and the mark are set out from this
    // centre. Two gifts give a width of 170: the strip starts 85 to the left and the mark stands
    // 85 + 36 = 121 to the right. Seven gifts give 6 * 85 = 510, and the rest is reached by
    // scrolling.
    const Vec2 centre = gifts.getPosition();
    gifts.setPosition({centre.x - width / 2, centre.y});
    auto& mark = setPicture("giftMark", "#fashionSell/gift.png");
    mark.setPosition({centre.x + width / 2 + GIFT_MARK_GAP, centre.y + GIFT_HEIGHT / 2});

    const bool bought = skin.is_bought() > 0;
    auto& button = get<UIButton>("buy");
    button.setString(FashionSellModel::priceCaption(skin.price()));
    button.setGrey(bought);
    button.setVisible(!bought);
    get<Node>("bought").setVisible(bought);
}

void FashionSellView::buy() {
    const auto& list = fashionSellViewModel().getData();
    // chosen_ starts at 1 even while the list is empty, so the range has to be checked before the
    // entry is read.
    if (chosen_ < 1 || chosen_ > static_cast<int>(list.size())) return;
    FashionSellController::m_skin_sale_pay_tos(list.at(chosen_ - 1).rmb_buy());
}
