/*
 * Draws the fifteen-card board and sends the player's taps to the server, which decides what each
 * card holds. A reply changes the model first; the model's signal then comes back here and either
 * redraws the board from the record or turns just the newly opened cards. Positions count from 1
 * in names, taps and requests, and from 0 in the arrays. An open request notes its mode and its
 * cards beforehand, because the reply's handler relies on them to know which cards to turn.
 */
#include "features/events/thunder/RizAvoFlopSearchView.h"

#include "base/Capped.h"
#include "base/Text.h"
#include "config/derived/Festivals.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "features/events/thunder/RizAvoJiangShiModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/thunder.send.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr const char* BACK = "#rizAvogJS/3.png";
constexpr const char* FACE = "#rizAvogJS/4.png";
constexpr float HALF_TURN = 0.2f;
constexpr float TO_CENTRE = 0.3f;
constexpr float AT_CENTRE = 0.05f;
constexpr float BACK_HOME = 0.5f;
constexpr float RESET_WAIT = 0.5f;
// The shuffled cards gather at the place of card 8, the middle one of 1 to 15.
constexpr int CENTRE = 8;
constexpr int TURN_TAG = 7;

RizAvoJiangShiModel& rizAvoFlopSearchViewModel() {
    return RizAvoJiangShiModel::getInstance();
}

/// The reward at a board position: the entry of `open_list` whose key it is.
std::optional<int64_t> openedAt(const moxproto::m_thunder_card_info_toc& info, int position) {
    for (const auto& card : info.open_list())
        if (card.key() == position) return card.val();
    return std::nullopt;
}

/// The prize of a reward number, which counts the act's card rows from 1.
std::optional<config::Item> prizeOf(int64_t reward) {
    const auto& rows = gameconfig::rizavog_card2()[rizAvoFlopSearchViewModel().getActId()];
    // Reward 1 is rows[0]. A number below 1 or past the act's last row gives no prize, and the
    // card then shows its face without an icon.
    if (reward < 1 || reward > std::ssize(rows)) return std::nullopt;
    const auto& row = rows[reward - 1];
    return config::Item{row.item_id(), row.num(), row.bind() == 1};
}

}  // namespace

void RizAvoFlopSearchView::build() {
    for (int position = 1; position <= CARDS; ++position) {
        auto& card = place(fmt::format("card{}", position), ui::newSpr(BACK));
        // The layout's place is kept because shuffle() moves the cards and has to bring them home
        // again.
        places_[position - 1] = card.getPosition();
        cards_[position - 1] = card;
        ui::onTap(card, [this, position] { tapCard(position); });
    }
    start_ = place("start", ui::newYellow1Button("开始", [this] { tapStart(); }));
    oneKey_ = place("oneKey", ui::newGreen1Button("一键翻牌", [this] { tapOneKey(); }));
    // Both buttons stay hidden until a record tells whether a game is running.
    start_->setVisibleEnable(false);
    oneKey_->setVisibleEnable(false);
    setText("cost", "").setVisible(false);
    watch(rizAvoFlopSearchViewModel().card_info_change, [this] { drawBoard(); });
    watch(rizAvoFlopSearchViewModel().card_start_change, [this] { drawBoard(); });
    // An opened card is turned rather than redrawn: drawBoard() would show its face at once,
    // without the animation.
    watch(rizAvoFlopSearchViewModel().card_open_change, [this] { opened(); });
    watch(rizAvoFlopSearchViewModel().card_reset_change, [this] { reset(); });
    send::m_thunder_card_info_tos();
}

int64_t RizAvoFlopSearchView::costAfter(int64_t count) const {
    const auto& rows = gameconfig::rizavog_card_count2()[rizAvoFlopSearchViewModel().getActId()];
    // Row 0 prices the first card, so with one card open the second row is read. A negative count
    // costs 0, like one past the end.
    return count >= 0 && count < std::ssize(rows) ? rows[count].cost() : 0;
}

bool RizAvoFlopSearchView::isOpen(int position) const {
    return openedAt(rizAvoFlopSearchViewModel().getCardInfo(), position).has_value();
}

void RizAvoFlopSearchView::showBack(int position) {
    cards_[position - 1]->setPicture(BACK);
    ui::removeSelf(icons_[position - 1]);
}

void RizAvoFlopSearchView::showFace(int position, int64_t reward) {
    Sprite& card = *cards_[position - 1];
    card.setPicture(FACE);
    // The old icon goes first, so drawing the same card twice does not stack two icons.
    ui::removeSelf(icons_[position - 1]);
    if (const auto prize = prizeOf(reward)) icons_[position - 1] = ui::addCentered(card, ui::newGoodsIcon(*prize));
}

void RizAvoFlopSearchView::layBacks() {
    for (int position = 1; position <= CARDS; ++position) {
        Sprite& card = *cards_[position - 1];
        // Actions are stopped before the card is put home; a shuffle or turn still running would
        // move or scale it again afterwards.
        card.stopAllActions();
        card.setScale(1);
        card.setPosition(places_[position - 1]);
        showBack(position);
    }
}

void RizAvoFlopSearchView::drawBoard() {
    const auto& info = rizAvoFlopSearchViewModel().getCardInfo();
    for (int position = 1; position <= CARDS; ++position) {
        if (info.count() >= CARDS) {
            // All open: the board shows the order in which they were opened.
            if (position <= info.open_list_size()) showFace(position, info.open_list(position - 1).val());
        } else if (info.count() == 0 && !info.is_start()) {
            // No game yet: the record's list is the preview, with its entry 0 on card 1.
            if (position <= info.list_size())
                showFace(position, info.list(position - 1));
            else
                showBack(position);
        } else if (const auto reward = openedAt(info, position)) {
            // During a game a face needs an entry with this position as its key; the order of
            // open_list says nothing about places here.
            showFace(position, *reward);
        } else {
            showBack(position);
        }
    }
    drawControls();
}

void RizAvoFlopSearchView::drawControls() {
    const auto& info = rizAvoFlopSearchViewModel().getCardInfo();
    const bool started = info.is_start();
    const bool allOpen = started && info.count() >= CARDS;
    if (!started)
        setStart("开始", START, true);
    else if (allOpen)
        setStart("再来一次", NEW_BOARD, true);
    else
        setStart("开始", START, false);
    oneKey_->setVisibleEnable(started && !allOpen);
    auto& cost = setText("cost", "本次翻牌消耗钻石：" + text::number(costAfter(info.count())));
    cost.setVisible(started && !allOpen);
}

void RizAvoFlopSearchView::setStart(std::string caption, StartMode mode, bool shown) {
    start_->setString(std::move(caption));
    // tapStart() goes by this mode and not by the caption, so the two have to change together.
    startMode_ = mode;
    start_->setVisibleEnable(shown);
}

void RizAvoFlopSearchView::tapStart() {
    // Disabled before the request goes out, so that a second tap does not send it again while the
    // reply is on its way.
    start_->enable(false);
    if (startMode_ == NEW_BOARD) return send::m_thunder_card_reset_tos();
    shuffle();
    send::m_thunder_card_start_tos();
}

void RizAvoFlopSearchView::tapOneKey() {
    const auto& info = rizAvoFlopSearchViewModel().getCardInfo();
    // With 14 cards open only costAfter(14) is added; with none open, the costs for counts 0 to 14
    // are.
    int64_t sum = 0;
    // The count comes from the server: the sum runs over the board's cards at most.
    for (int64_t count = capped(info.count(), {.most = CARDS}); count < CARDS; ++count) sum += costAfter(count);
    ui::confirm(HtmlUtil::format("是否消耗{}钻石进行一键翻牌？", sum), guard([this] {
                    // This runs on confirmation, so the closed cards are gathered from the record
                    // as it is then, not as it was when the question appeared. Position 0 in the
                    // request stands for all of them.
                    mode_ = Mode::OneKey;
                    chosenAll_.clear();
                    for (int position = 1; position <= CARDS; ++position)
                        if (!isOpen(position)) chosenAll_.insert(position);
                    send::m_thunder_card_open_tos(0);
                }),
                "oneFlopSearchBtn");
}

void RizAvoFlopSearchView::tapCard(int position) {
    // The icon rules out preview cards and turned ones. isOpen() also catches a card in the first
    // half of its turn, when the record already has it but its icon is not on yet. lock_ holds
    // back further taps until opened() or reset() clears it.
    if (icons_[position - 1] || lock_ || isOpen(position)) return;
    mode_ = Mode::Single;
    chosen_ = position;
    lock_ = true;
    send::m_thunder_card_open_tos(position);
}

void RizAvoFlopSearchView::turn(int position, int64_t reward, std::function<void()> atHalf) {
    Sprite& card = *cards_[position - 1];
    // An earlier turn of this card would work on the same scale, so it is stopped by its tag. A
    // shuffle runs without that tag and goes on.
    card.stopActionByTag(TURN_TAG);
    // Turned back to a scale of +1, so the icon put on at the half is never mirrored.
    card.runAction(
        act::sequence(act::scaleTo(HALF_TURN, 0, 1), act::call([this, position, reward, atHalf = std::move(atHalf)] {
                          showFace(position, reward);
                          if (atHalf) atHalf();
                      }),
                      act::scaleTo(HALF_TURN, 1, 1)),
        TURN_TAG);
}

void RizAvoFlopSearchView::opened() {
    lock_ = false;
    const auto& info = rizAvoFlopSearchViewModel().getCardInfo();
    if (mode_ == Mode::Single) {
        // A reply without the chosen card turns nothing.
        if (const auto reward = openedAt(info, chosen_)) turn(chosen_, *reward);
    } else {
        for (const int position : chosenAll_) {
            const auto reward = openedAt(info, position);
            if (!reward) continue;
            turn(position, *reward,
                 position == CARDS ? std::function<void()>([this] { start_->setVisibleEnable(true); })
                                   : std::function<void()>{});
        }
        // Emptied so that a later reply does not turn the same cards again.
        chosenAll_.clear();
    }
    if (info.count() >= CARDS) {
        setStart("再来一次", NEW_BOARD, true);
        oneKey_->setVisibleEnable(false);
        find<Node>("cost")->setVisible(false);
        return;
    }
    setText("cost", "本次翻牌消耗钻石：" + text::number(costAfter(info.count()))).setVisible(true);
}

void RizAvoFlopSearchView::shuffle() {
    // One shuffle for each board; reset() permits the next.
    if (shuffled_) return;
    shuffled_ = true;
    const Vec2 centre = places_[CENTRE - 1];
    for (int position = 1; position <= CARDS; ++position) {
        Sprite& card = *cards_[position - 1];
        const bool last = position == CARDS;
        // All fifteen sequences run in step, so the callbacks of card 15 act for the whole board:
        // the backs go on when the cards are at width 0, and the way home starts once they have
        // met. The whole takes 0.2 + 0.2 + 0.3 + 0.05 + 0.5 = 1.25 seconds.
        card.runAction(act::sequence(act::scaleTo(HALF_TURN, 0, 1), act::call([this, last] {
                                         if (!last) return;
                                         for (int each = 1; each <= CARDS; ++each) showBack(each);
                                     }),
                                     act::scaleTo(HALF_TURN, 1, 1), act::moveTo(TO_CENTRE, centre),
                                     act::delay(AT_CENTRE), act::call([this, last] {
                                         if (!last) return;
                                         for (int each = 1; each <= CARDS; ++each)
                                             cards_[each - 1]->runAction(act::moveTo(BACK_HOME, places_[each - 1]));
                                     })));
    }
}

void RizAvoFlopSearchView::reset() {
    shuffled_ = false;
    lock_ = false;
    layBacks();
    // The new record brings a preview that would replace the backs at once, so it is asked for
    // only after the wait.
    after(RESET_WAIT, [] { send::m_thunder_card_info_tos(); });
}
