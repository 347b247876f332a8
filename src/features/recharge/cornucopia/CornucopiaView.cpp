/*
 * Builds the cornucopia panel and redraws it from the model. build() places the fixed parts,
 * subscribes to two of the model's signals and calls redraw() once for an info that is already
 * there. A new info runs redraw(), which rebuilds the grid and then selects a pot; a purchase or a
 * claim redraws that pot's card and, if the pot is selected, its details through select(). These
 * steps share place_, which decides the card that gets the frame and the pot that the details and
 * day rows belong to.
 */
#include "features/recharge/cornucopia/CornucopiaView.h"

#include "base/Text.h"
#include "features/recharge/cornucopia/CornucopiaController.h"
#include "features/recharge/cornucopia/CornucopiaModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/Helper.h"
#include "runtime/util/Dates.h"
#include "tables/gameDesc.h"
#include "ui/basics/Nodes.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/MultiLabel.h"

namespace {

using CornucopiaViewModel = CornucopiaModel;
using moxproto::p_pot;
using moxproto::p_pot_day;

constexpr int64_t RULES_TEXT = 163;
constexpr float CORNUCOPIA_VIEW_ICON_SCALE = 0.8f, BUTTON_SCALE = 0.8f, POT_SCALE = 0.75f;
/// The pots stand in a grid of three columns. A card holds, bottom up, the pot's name, its picture framed while it
/// is chosen, and its state above it, each clear of the others and of the next row's state.
constexpr float CORNUCOPIA_VIEW_CARD_WIDTH = 140, CARD_HEIGHT = 140;
constexpr float NAME_Y = 14, POT_Y = 72, STATE_Y = 127, COIN_X = 44, COIN_Y = 100;
constexpr int COLUMNS = 3;
// Both labels hold their changing amount in the second piece, counted from 1: build() puts "0"
// there and select() overwrites it.
constexpr int CONDITION_AMOUNT = 2, CORNUCOPIA_VIEW_PRICE_AMOUNT = 2;

CornucopiaViewModel& cornucopiaViewModel() {
    return CornucopiaViewModel::getInstance();
}

/// A picture of the pot at that place, in the first or second form, if the atlas has one.
std::optional<std::string> potPicture(std::string_view kind, int64_t place, int form = 0) {
    // Kind "pot" at place 2 with form 0 gives "pot_2"; kind "state" at place 3 with form 1 gives
    // "state_3_1".
    const std::string name = form == 0 ? fmt::format("{}_{}", kind, place) : fmt::format("{}_{}_{}", kind, place, form);
    return ui::ownPicture("#cornucopia/", name);
}

void fillDay(TableCell& row, const p_pot_day& day, int64_t potId) {
    row.setText("day", "第" + Helper::getNumText(day.day()) + "天");
    row.placeOnce("rewards", [] { return ui::newRewardStrip({}, {.scale = CORNUCOPIA_VIEW_ICON_SCALE}); })
        .show(GameUtil::toItems(day.rewards()));
    // A claimed day shows a picture in the slot that otherwise holds the button, so nothing is
    // left to tap.
    if (day.fetch_status() == CLAIM_CLAIMED) {
        row.place("fetch", ui::newSpr("#common/ylq.png"));
        return;
    }
    // The handler captures the day's number and state by value, because the day entry is a
    // reference that need not outlive this call. It checks the state again, so a tap on an unmet
    // day sends no request.
    auto& fetch =
        row.place("fetch", ui::newYellow1Button("领取奖励", [potId, day = day.day(), state = day.fetch_status()] {
                      if (state == CLAIM_CLAIMABLE) CornucopiaController::requestFetch(potId, day);
                  }));
    fetch.kind(ButtonKind::Claims).setScale(BUTTON_SCALE);
    fetch.setGrey(day.fetch_status() != CLAIM_CLAIMABLE);
    fetch.enable(day.fetch_status() == CLAIM_CLAIMABLE);
}

}  // namespace

// The labels "condition" and "price" have to be placed before redraw() runs, because select()
// fetches them by name and fills them in.
void CornucopiaView::build() {
    setTitleLabel("#cornucopia/title.png");
    const auto rules = gameconfig::gameDesc().find(RULES_TEXT);
    auto& scroll = place("rules", ui::newScrollview());
    scroll.setContent(
        ui::newHtmlLabel(HtmlUtil::fromDesign(rules ? rules->desc() : ""), {.width = 380, .fontSize = 18}));
    scroll.scrollToTop();
    place("condition", ui::newMultiLabel({{"累计充值达到 "}, {"0", ui::color::red}, {" 钻石即可购买"}}));
    place("price", ui::newMultiLabel({{"仅需 "}, {"0", ui::color::yellow}, {.picture = "#common/gold.png"}}));
    watch(cornucopiaViewModel().data_change, [this] { redraw(); });
    watch(cornucopiaViewModel().data_change1, [this](int64_t id) {
        const p_pot* pot = cornucopiaViewModel().findPot(id);
        if (!pot) return;
        drawPot(*pot);
        // Passing false spares the day list a jump to its top after a claim further down.
        if (pot->id() == place_) select(place_, false);
    });
    // The model may have received its info before the panel opened. If not, redraw() returns at
    // once and the pots appear with data_change.
    redraw();
}

void CornucopiaView::redraw() {
    // An empty list has to stop here, since pot_list(0) is read below.
    if (!cornucopiaViewModel().hasPots()) return;
    const auto& info = cornucopiaViewModel().getInfo();
    setText("period", GameUtil::getFormatDate(info.start_time()) + "-" + GameUtil::getFormatDate(info.end_time()),
            ui::color::green);
    // Rounds up: 6 pots give 8 / 3 = 2 rows, 7 pots give 9 / 3 = 3. It must be set before
    // drawPot(), which works out each card's height from it.
    rows_ = (info.pot_list_size() + COLUMNS - 1) / COLUMNS;
    place("pots", ui::newNode({CORNUCOPIA_VIEW_CARD_WIDTH * COLUMNS, CARD_HEIGHT * static_cast<float>(rows_)}));
    for (const auto& pot : info.pot_list()) drawPot(pot);
    // Keeps the player's choice across a new info and falls back on the first pot when the list
    // does not hold place_.
    select(cornucopiaViewModel().findPot(place_) ? place_ : static_cast<int>(info.pot_list(0).id()), false);
}

// Draws one pot's card afresh. The earlier card is found by its name and removed first, so the
// method can be called again for the same pot whenever its state or the selection changes.
void CornucopiaView::drawPot(const p_pot& pot) {
    Node* row = find<Node>("pots");
    if (!row) return;
    const std::string name = fmt::format("pot{}", pot.id());
    if (Node* old = row->getChildByName(name)) ui::removeSelf(*old);
    auto card = ui::newNode({CORNUCOPIA_VIEW_CARD_WIDTH, CARD_HEIGHT});
    card->setName(name);
    // Form 2 serves a pot that is buyable or bought, form 1 one that is not reached yet.
    const int form = pot.buy_status() > 0 ? 2 : 1;
    auto button = ui::newCustomButton(potPicture("pot", pot.id()).value_or("#cornucopia/pot_1.png"),
                                      [this, place = static_cast<int>(pot.id())] { select(place, true); });
    button->setScale(POT_SCALE);
    ui::changeRedPoint(*button, cornucopiaViewModel().getTipNum(pot.id()));
    button->setName("potButton");
    constexpr float middle = CORNUCOPIA_VIEW_CARD_WIDTH / 2;
    ui::addChild(*card, std::move(button), {middle, POT_Y});
    if (pot.buy_status() > 0) ui::addChild(*card, ui::newSpr("#cornucopia/coin.png"), {middle + COIN_X, COIN_Y});
    if (const auto title = potPicture("name", pot.id(), form))
        ui::addChild(*card, ui::newSpr(*title), {middle, NAME_Y}).setName("name");
    if (pot.buy_status() < POT_BOUGHT)
        if (const auto state = potPicture("state", pot.id(), form))
            ui::addChild(*card, ui::newSpr(*state), {middle, STATE_Y}).setName("state");
    // Reads place_, so select() has to change it before it draws the cards.
    if (pot.id() == place_)
        ui::addChild(*card, ui::newSpr("#cornucopia/selected.png"), {middle, POT_Y}, anchor::CENTER, -1)
            .setName("selected");
    // The cell follows from the pot's id, not from its position in the list, which relies on ids
    // that run from 1 without gaps. Heights count from the bottom, so the row is turned round:
    // with 2 rows, id 5 gives index 4, column 1 and row 1, hence x = 140 and y = 0.
    const auto index = static_cast<int>(pot.id() - 1);
    const Vec2 at{CORNUCOPIA_VIEW_CARD_WIDTH * static_cast<float>(index % COLUMNS),
                  CARD_HEIGHT * static_cast<float>(rows_ - 1 - index / COLUMNS)};
    ui::addChild(*row, std::move(card), at, anchor::BOTTOM_LEFT);
}

// Makes a pot the selected one and fills in its details. An id that the model does not hold leaves
// the selection and the panel as they are.
void CornucopiaView::select(int shown, bool scrollToTop) {
    const p_pot* pot = cornucopiaViewModel().findPot(shown);
    if (!pot) return;
    const int before = place_;
    place_ = shown;
    // place_ already names the new pot, so drawing the old card again is what takes its frame
    // away.
    if (const p_pot* old = cornucopiaViewModel().findPot(before); old && before != shown) drawPot(*old);
    drawPot(*pot);
    // A pot not reached yet carries the same label as a buyable one; the grey, disabled button
    // tells them apart.
    auto& buy = place("buy", ui::newRed1Button(pot->buy_status() == POT_BOUGHT ? "已购买" : "购买宝盆",
                                               [id = pot->id()] { CornucopiaController::requestBuy(id); }));
    buy.kind(ButtonKind::Buys).setGrey(pot->buy_status() != POT_BUYABLE);
    buy.enable(pot->buy_status() == POT_BUYABLE);
    get<MultiLabel>("price").setString(text::number(pot->price()), CORNUCOPIA_VIEW_PRICE_AMOUNT);
    const int64_t paid = cornucopiaViewModel().getInfo().pay_gold();
    auto& condition = get<MultiLabel>("condition");
    // The amount paid is capped at the amount asked: 300 paid shows "100/100" for a pot that asks
    // 100, and "300/1000" for one that asks 1000.
    condition.setString(fmt::format("{}/{}", std::min(paid, pot->max_pay_gold()), pot->max_pay_gold()),
                        CONDITION_AMOUNT);
    condition.setTextColor(paid >= pot->max_pay_gold() ? ui::color::yellow : ui::color::red, CONDITION_AMOUNT);
    if (const auto picture = potPicture("pot", pot->id())) setPicture("selectedPot", *picture);
    std::vector<p_pot_day> days{pot->day_list().begin(), pot->day_list().end()};
    // The list is created at the first selection and reused afterwards. Its row callback therefore
    // reads place_ when a row is filled, so that a claim goes to the pot selected then and not to
    // the one the list was created for.
    auto* list = find<ListView<p_pot_day>>("days");
    if (!list) {
        list = &place("days", ui::newList<p_pot_day>(
                                  {.cell = "CornucopiaView.day", .gap = 4},
                                  [this](TableCell& row, const p_pot_day& day) { fillDay(row, day, place_); }));
    }
    list->show(days);
    if (scrollToTop) list->scrollToIndex(0);
}
