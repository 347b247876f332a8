/*
 * Builds the trade window and keeps the player's offer until it is sent. A tap in the bag marks
 * the item in chosen_ and flies a copy to the first empty slot, and own_ takes the item when the
 * copy lands; a tap on that slot can take it back. lock() freezes the offer and sends it, and
 * events then report each side's lock, a refused lock or a confirmation. The lock flags are read
 * from DealModel, whereas lockPending_ belongs to the window and covers the time before the answer
 * too. The confirm button wakes once both flags are set.
 */
#include "features/inventory/deal/DealView.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "engine/Action.h"
#include "features/inventory/deal/DealController.h"
#include "features/inventory/deal/DealModel.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Equipment.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/deal.pb.h"
#include "proto/deal.send.h"
#include "runtime/state/GameGlobal.h"
#include "tables/cross_devil_exchange.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/EditBox.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

constexpr int DEAL_VIEW_BAG_COLUMNS = 4;
constexpr int SLOT_COUNT = DealModel::MAX_GOODS;
constexpr Color LOCKED_COVER{113, 107, 108, 150};
constexpr int PRESSED_OPACITY = 60;
constexpr char LOCKED_TEXT[] = "我方交易已锁定,不能再进行选择！";

DealModel& dealViewModel() {
    return DealModel::getInstance();
}

// Bound goods and those isLoadedMoHe() reports are kept out everywhere. On the devil island an
// item must also have its type listed in the cross_devil_exchange table.
bool isTradable(const GoodsModel& goods, bool onDevilIsland) {
    if (goods.p_goods().bind || GameUtil::isLoadedMoHe(goods)) return false;
    return !onDevilIsland || gameconfig::cross_devil_exchange().find(goods.typeId()).has_value();
}

// Counts from 0. A full array gives 0 as well, so the caller has to make sure beforehand that
// there is room.
int firstEmpty(const std::array<GoodsPtr, SLOT_COUNT>& slots) {
    const auto empty = std::ranges::find(slots, nullptr);
    return empty == slots.end() ? 0 : static_cast<int>(empty - slots.begin());
}

/// The tip of a slot's item, with the buttons given.
void showTip(const GoodsPtr& goods, std::vector<GoodsTipExtraButton> buttons = {}) {
    GoodsTip::showGoodsTip(goods, {.hideButtons = true, .noCompare = true, .extraButtons = std::move(buttons)});
}

}  // namespace

DealView::DealView(const OpenCloseRequest& request) : partner_(optionsOf<EventType::OPEN_CLOSE_DEAL_VIEW>(request)) {}

bool DealView::isDevilIsland() const {
    return isOneOf(gameGlobal().map.mapId, {DEVIL_ISLAND_MAP_ID, DEVIL_ISLAND_FIELD_MAP_ID});
}

void DealView::build() {
    // Comes first, so that locks left from an earlier trade cannot wake the confirm button of this
    // one.
    dealViewModel().initFlag();
    setTitleTxt("交易");
    setText("partnerName", partner_.partnerName());
    partnerSide_ = addSide(PARTNER_SIDE, "对方交易物品栏");
    ownSide_ = addSide(OWN_SIDE, "我方交易物品栏");
    lockBtn_ = place("lockBtn", ui::newYellow1Button("锁 定", [this] { lock(); }));
    auto& confirm = place("confirmBtn", ui::newGreen1Button("确 定", [] { send::m_exchange_confirm_tos(); }));
    // Stays grey until refreshConfirm() finds both sides locked.
    confirm.setGrey(true);
    confirmBtn_ = confirm;
    addBagGrid();
    setText("goldLine", "流通钻石：" + text::number(myRole().gold()));
    setText("silverLine", "流通元宝：" + text::number(myRole().silver()));

    listen<EventType::LOCK_DEAL_GOODS_DEAL_VIEW>([this] { onOwnLock(); });
    listen<EventType::LOCK_DEAL_OTHERS_DEAL_VIEW>(&DealView::onPartnerLock);
    listen<EventType::EXCHANGE_LOCK_FAILED>([this] {
        // The server refused the lock. own_ and chosen_ are untouched, so the player goes on from
        // the offer he had.
        lockPending_ = false;
        freezeAmounts(false);
    });
    listen<EventType::SURE_CONFIRE_DEAL_VIEW>([this](const moxproto::m_exchange_confirm_toc& reply) {
        // The partner's confirmation comes through the same event without return_self and must
        // leave the player's button as it is.
        if (!reply.return_self() || !confirmBtn_) return;
        confirmBtn_->setGrey(true);
    });
}

void DealView::onCloseClickedHandler() {
    DealController::getInstance().closeDealView(true);
}

BaseLayer& DealView::addSide(Side side, const char* caption) {
    auto& view = place(side == OWN_SIDE ? "ownSide" : "partnerSide", ui::newView("DealView.side"));
    view.setText("caption", caption);
    auto& slots = view.place("slots", ui::newSimpleTableview({.cell = "DealView.slot",
                                                              .direction = ui::Direction::Horizontal,
                                                              .count = SLOT_COUNT,
                                                              .updateCell = [this, side](TableCell& cell, int index) {
                                                                  fillSlot(cell, side, index);
                                                              }}));
    (side == OWN_SIDE ? ownSlots_ : partnerSlots_) = slots;
    // On the devil island no money is traded: neither amounts nor their captions are made, and
    // amountIn() later finds no box and gives 0.
    if (isDevilIsland()) return view;
    if (side == OWN_SIDE) {
        addAmountBox(view, "gold", myRole().gold(), "流通钻石");
        addAmountBox(view, "silver", myRole().silver(), "流通元宝");
    } else {
        // The partner's amounts are plain texts, filled in when his lock arrives.
        view.setText("gold", "0");
        view.setText("silver", "0");
    }
    view.setShown({"goldCaption", "goldFrame", "goldIcon", "silverCaption", "silverFrame", "silverIcon"}, true);
    return view;
}

void DealView::addAmountBox(BaseLayer& side, const char* name, int64_t owned, const char* currency) {
    // Runs when the editing ends. Each refusal empties the box, so a text that stays in it is a
    // number the player may offer, and lock() can read it without checking again.
    auto check = [&side, name, owned, currency](const std::string& typed) {
        auto refuse = [&side, name](const std::string& why) {
            side.get<EditBox>(name).setString("");
            NotifyOnScreen::add(HtmlUtil::escape(why));
        };
        if (typed.empty()) return;
        if (!text::isDigits(typed)) {
            side.get<EditBox>(name).setString("");
            return ui::showTip("请输入数字");
        }
        const auto amount = text::toInt(typed);
        // A number that toInt() cannot give counts as too high. This limit goes before the one on
        // ownership: with 999999 owned, 1000000 is refused for exceeding the limit, not for
        // exceeding what is owned.
        if (!amount || *amount > DealModel::MAX_AMOUNT)
            return refuse(text::fill("交易数额不能超过%s%s！", text::number(DealModel::MAX_AMOUNT), currency));
        if (*amount > owned) refuse("你当前只有" + text::number(owned) + currency + "！");
    };
    side.place(name, ui::newEditBox({.size = {100, 34}, .maxLength = 9, .background = "", .onEnded = check}));
}

void DealView::addBagGrid() {
    const bool onDevilIsland = isDevilIsland();
    tradable_ = BagModel::getInstance().getAllBagGoods(
        [onDevilIsland](const GoodsModel& goods) { return isTradable(goods, onDevilIsland); });
    if (tradable_.empty()) {
        setText("bagEmpty", onDevilIsland ? "背包暂无可交易物品" : "背包暂无非绑定物品");
        return;
    }
    // Rounds up to whole rows, so the last row is filled with empty cells: 13 goods give (13 + 3)
    // / 4 * 4 = 16 cells.
    const int cells = (static_cast<int>(tradable_.size()) + DEAL_VIEW_BAG_COLUMNS - 1) / DEAL_VIEW_BAG_COLUMNS *
                      DEAL_VIEW_BAG_COLUMNS;
    bagGrid_ =
        place("bagGrid",
              ui::newSimpleTableview({.cell = "DealView.bagCell",
                                      .columns = DEAL_VIEW_BAG_COLUMNS,
                                      .count = cells,
                                      .updateCell = [this](TableCell& cell, int index) { fillBagCell(cell, index); }}));
}

void DealView::fillBagCell(TableCell& cell, int index) {
    auto& item =
        cell.placeOnce("goods", [] { return Node::make<GoodsItem>(nullptr, GoodsItemOptions{.isShowNum = true}); });
    const GoodsPtr* goods = nth(tradable_, index);
    if (!goods) {
        // A cell past the last item gets a blank model and takes no clicks. The selection mark is
        // cleared too, as the cell may have shown a chosen item before.
        item.setModel(GoodsModel::create());
        item.setClickEnable(false);
        return item.showSelGoodItemSpr(false);
    }
    item.setModel(*goods);
    item.setClickEnable(true);
    item.setClickCallback([this, &cell](const GoodsPtr& tapped) { choose(tapped, cell); });
    item.setPressCallback([this, &item](bool pressed) { press(item, pressed); });
    item.showSelGoodItemSpr(chosen_.contains((*goods)->p_goods().id));
}

void DealView::fillSlot(TableCell& cell, Side side, int index) {
    // The table counts its cells from 1, the arrays from 0.
    const GoodsPtr& goods = (side == OWN_SIDE ? own_ : others_).at(index - 1);
    auto& item =
        cell.placeOnce("item", [] { return Node::make<GoodsItem>(nullptr, GoodsItemOptions{.isShowNum = true}); });
    item.setModel(goods ? goods : GoodsModel::create());
    item.setClickEnable(goods != nullptr);
    if (side == OWN_SIDE)
        item.setClickCallback([this, index](const GoodsPtr&) { tapOwnSlot(index - 1); });
    else
        item.setClickCallback([](const GoodsPtr& shown) { showTip(shown); });
}

void DealView::press(GoodsItem& item, bool pressed) {
    if (lockPending_) return NotifyOnScreen::add(LOCKED_TEXT);
    // An item already chosen does not count as one too many, so with twelve chosen only the other
    // items lose the pressed look.
    const bool isFull = std::ssize(chosen_) >= SLOT_COUNT && !chosen_.contains(item.getModel()->p_goods().id);
    if (pressed && !flying_ && !isFull) item.setPictureOpacity(PRESSED_OPACITY);
}

void DealView::choose(const GoodsPtr& goods, const TableCell& cell) {
    if (lockPending_) return;
    const int64_t id = goods->p_goods().id;
    // One flight at a time: own_ is filled on landing, so a second item chosen during a flight
    // would be given the same slot.
    if (flying_ || chosen_.contains(id)) return;
    if (std::ssize(chosen_) >= SLOT_COUNT)
        return NotifyOnScreen::add("一次只能交易12个物品,你已经选中了12个物品用于交易");
    // Marked at once, before the flight, so the bag shows the choice and the limit counts it. With
    // nothing in the air, chosen_ and own_ hold the same goods, so fewer than twelve chosen means
    // firstEmpty() finds a free slot.
    chosen_.insert(id);
    if (bagGrid_) bagGrid_->flushView();
    putIn(goods, firstEmpty(own_), cell.convertToWorldSpace(cell.getCenter()));
}

void DealView::putIn(const GoodsPtr& goods, int slot, Vec2 from) {
    TableCell* target = ownSlots_ ? ownSlots_->getCellByIndex(slot + 1) : nullptr;
    // The slot gets its item here and not at the tap, otherwise it would show the item while the
    // copy is still on its way.
    auto land = [this, goods, slot] {
        own_.at(slot) = goods;
        flying_ = false;
        if (ownSlots_) ownSlots_->flushView();
    };
    // With no cell to fly to, the item is put in the slot directly.
    if (!target) return land();
    flying_ = true;
    auto& copy = ui::addChild(*this, Node::make<GoodsItem>(goods), convertToNodeSpace(from), anchor::CENTER, 100);
    const Vec2 to = convertToNodeSpace(target->convertToWorldSpace(target->getCenter()));
    // Takes 0.05 + 0.3 + 0.05 + 0.05 = 0.45 seconds. The call comes before removeSelf, so the slot
    // is filled by the time the copy disappears.
    copy.runAction(act::sequence(act::scaleTo(0.05f, 1.1f), act::moveTo(0.3f, to), act::scaleTo(0.05f, 1),
                                 act::fadeTo(0.05f, 100), act::call(guard(land)), act::removeSelf()));
}

void DealView::tapOwnSlot(int slot) {
    const GoodsPtr goods = own_.at(slot);
    if (!goods) return;
    // Once the lock is asked for, the offer stays as it was sent.
    if (lockPending_ || dealViewModel().isLocked(DealModel::SELF)) return showTip(goods);
    showTip(goods, {{"取 消", guard([this, slot](const GoodsPtr&) { takeBack(slot); })}});
}

void DealView::takeBack(int slot) {
    // Asked again here, because a tip opened before the lock may still offer its button.
    if (lockPending_) return;
    // Empties the slot and keeps the item for its id. A second tap on the same button finds the
    // slot empty and stops below.
    const GoodsPtr goods = std::exchange(own_.at(slot), nullptr);
    if (!goods) return;
    // Frees a place under the limit of twelve and lets the item be chosen again from the bag.
    chosen_.erase(goods->p_goods().id);
    if (ownSlots_) ownSlots_->flushView();
    if (bagGrid_) bagGrid_->flushView();
}

int64_t DealView::amountIn(const char* box) {
    const auto* edit = ownSide_ ? ownSide_->find<EditBox>(box) : nullptr;
    return (edit ? text::toInt(edit->getString()) : std::nullopt).value_or(0);
}

void DealView::freezeAmounts(bool frozen) {
    if (!ownSide_) return;
    for (const char* name : {"gold", "silver"})
        if (auto* box = ownSide_->find<EditBox>(name)) {
            // Ends an edit still under way, so its text passes the check before it counts.
            box->endEditing();
            box->setTouchEnabled(!frozen);
        }
}

void DealView::lock() {
    // Set before anything is sent, and cleared by a refused lock alone. It therefore goes on
    // blocking changes after the server has accepted.
    lockPending_ = true;
    // Has to come before amountIn(): an amount still being typed is checked now, and an invalid
    // one is emptied and sent as 0.
    freezeAmounts(true);
    std::vector<int64_t> goods;
    // Empty slots are skipped and the rest go in slot order. The message takes silver before gold.
    for (const GoodsPtr& item : own_)
        if (item) goods.push_back(item->p_goods().id);
    send::m_exchange_lock_tos(goods, amountIn("silver"), amountIn("gold"));
}

void DealView::onOwnLock() {
    if (ownSide_) cover(*ownSide_);
    if (lockBtn_) lockBtn_->setGrey(true);
    refreshConfirm();
}

void DealView::onPartnerLock(const moxproto::m_exchange_lock_toc& reply) {
    // Starts from empty slots, so a shorter offer leaves nothing of an earlier one on show.
    others_ = {};
    for (int index = 0; const auto& record : reply.goods()) {
        // others_ has twelve places, and at() would throw for a thirteenth item. The surplus is
        // logged and dropped.
        if (index == SLOT_COUNT) {
            logWarning("the partner offers {} goods; those after the first {} are left out", reply.goods_size(),
                       SLOT_COUNT);
            break;
        }
        others_.at(index++) = GoodsModel::createWithPGoods(record);
    }
    if (partnerSlots_) partnerSlots_->flushView();
    if (partnerSide_ && !isDevilIsland()) {
        partnerSide_->setText("gold", text::number(reply.gold()));
        partnerSide_->setText("silver", text::number(reply.silver()));
        cover(*partnerSide_);
    }
    refreshConfirm();
}

void DealView::cover(BaseLayer& side) {
    ui::addChild(side, ui::newLayer(LOCKED_COVER, side.getContentSize()), {0, 0}, anchor::BOTTOM_LEFT, 10)
        .setName("cover");
}

void DealView::refreshConfirm() {
    // Called after each side's lock, since they may come in either order. The first call finds one
    // flag missing and changes nothing.
    if (!confirmBtn_ || !dealViewModel().getAllLockFlag()) return;
    confirmBtn_->setGrey(false);
}
