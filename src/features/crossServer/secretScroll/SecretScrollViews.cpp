/*
 * Builds the scroll's panel, the dig's progress bar, the box panel and the treasure map's side
 * panel. Walk and transfer both remember the scroll in the model's treasureLock and lead to the
 * dig, whose end sends the item use and releases the lock. The box panel asks for its box when it
 * is built and fills itself in from the model once the answer is announced. The side panel follows
 * the model's box list and end time.
 */
#include "features/crossServer/secretScroll/SecretScrollViews.h"

#include <fmt/format.h>

#include "base/Random.h"
#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "config/codes/RoleConstants.h"
#include "engine/Action.h"
#include "features/crossServer/CrossServerModel.h"
#include "game/items/GoodsRecord.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SkillModule.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/money/MoneyLabel.h"
#include "proto/cross_scrolls.send.h"
#include "proto/item.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "ui/basics/Stack.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/LblBtnLineView.h"
#include "ui/controls/ProgressBar.h"

namespace {

// The server applies the same reach when the scroll is used; a larger value here would offer digs
// that it refuses.
constexpr int NEAR_CELLS = 3;
/// In milliseconds.
constexpr int64_t DIG_COUNTDOWN = 3000, MAX_DIG_COUNTDOWN = 60'000;
// Used for the label and for the check before sending; the server takes its own price, so the two
// must agree.
constexpr int64_t TRANSFER_PRICE = 10;
constexpr int64_t DEFAULT_BOX_ITEM = 607004;
constexpr int SECRET_SCROLL_VIEWS_BOX_TAKEN = 2;

CrossServerModel& secretScrollViewsModel() {
    return CrossServerModel::getInstance();
}

/// The dig itself belongs to the treasure items: it is told how long it takes and which scroll is dug.
void openDig(const GoodsPtr& scroll) {
    openPanel(EventType::OPEN_CLOSE_TREASUREPROGRESS_VIEW, {.id = scroll ? scroll->id() : 0, .data = DIG_COUNTDOWN});
}

// Empty for a null scroll, a scroll without a record, or a record that names no spot.
std::optional<GoodsRecord::TreasurePos> spotOf(const GoodsPtr& scroll) {
    return scroll && scroll->record() ? scroll->record()->trearure_pos : std::nullopt;
}

/// On the way to the scroll's spot, whether walked or sent: the bag closes and the scroll is the one to dig there.
GoodsRecord::TreasurePos setOutFor(const GoodsPtr& scroll) {
    closePanel(EventType::OPEN_CLOSE_BAG_VIEW);
    secretScrollViewsModel().treasureLock = scroll ? scroll->id() : 0;
    return spotOf(scroll).value_or(GoodsRecord::TreasurePos{});
}

}  // namespace

SecretScrollView::SecretScrollView(const OpenCloseRequest& request)
    : BasePanel({.style = 2}), scroll_(optionsOf<EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW>(request)) {
    // Place and distance are judged once, on opening; the buttons are chosen from this and do not
    // follow the role if it moves afterwards.
    onField_ = gameGlobal().map.mapId == DEVIL_ISLAND_FIELD_MAP_ID;
    const auto spot = spotOf(scroll_);
    const MyPlayer* me = ElementsManager::justGetMyPlayer();
    // The map is compared first, since cells of different maps have no distance between them.
    // Without a spot or a player the dig is not offered.
    near_ = spot && me && spot->map_id == gameGlobal().map.mapId &&
            getGridDistance(me->gridPosition(), {spot->tx, spot->ty}) <= NEAR_CELLS;
}

void SecretScrollView::build() {
    setTitleTxt("秘宝卷轴");
    const auto spot = spotOf(scroll_).value_or(GoodsRecord::TreasurePos{});
    setText("spot",
            fmt::format("宝藏地点：{}（{},{}）\n请选择操作", GameUtil::getMapName(spot.map_id), spot.tx, spot.ty));
    if (gameGlobal().isDebug) {
        // Somewhere along its width, so that a developer tells this panel from its look-alikes.
        auto& name = setText("debugName", "SecretScrollView", ui::color::green);
        name.setPositionX(getWidth() * static_cast<float>(Random::between(30, 70)) / 100);
    }
    if (near_) {
        place("dig", ui::newGreen1Button("挖 宝", [this] { dig(); }));
        return;
    }
    place("walk", ui::newGreen1Button("寻 路", [this] { walk(); })).kind(ButtonKind::MovesRole);
    place("transfer", ui::newYellow1Button("传 送", [this] { transfer(); })).kind(ButtonKind::MovesRole);
    // Ingots, as the words say and the transfer takes, not the diamonds' icon beside them.
    place("price", ui::newMoneyLabel(MONEY_TYPE_SILVER, fmt::format("{}元宝", TRANSFER_PRICE)));
}

// Not a plain query: a refusal also shows the tip, so callers simply return.
bool SecretScrollView::mayUseHere() const {
    if (onField_) return true;
    ui::showTip("本地图无法使用秘宝卷轴");
    return false;
}

void SecretScrollView::dig() {
    // The scroll is copied out before close(), and nothing after that touches the panel's members;
    // the same order is kept in walk() and transfer().
    const GoodsPtr scroll = scroll_;
    close();
    closePanel(EventType::OPEN_CLOSE_BAG_VIEW);
    openDig(scroll);
}

void SecretScrollView::walk() {
    if (!mayUseHere()) return;
    const GoodsPtr scroll = scroll_;
    close();
    const auto spot = setOutFor(scroll);
    SkillModule::forceWay();
    // The dig opens when the walk calls back, so the callback holds the scroll by value, as the
    // panel has been closed by then.
    SkillModule::mapMove(spot.map_id, spot.tx, spot.ty, ElementsManager::TYPE_NONE, [scroll] { openDig(scroll); });
}

void SecretScrollView::transfer() {
    if (!mayUseHere()) return;
    // Checked before close(), so a player who lacks the ingots keeps the panel and can still
    // choose to walk.
    if (myRole().allSilver() < TRANSFER_PRICE) return ui::showTip("元宝不足");
    const GoodsPtr scroll = scroll_;
    close();
    const auto spot = setOutFor(scroll);
    send::m_cross_scrolls_map_change_tos(spot.map_id, spot.tx, spot.ty);
    // Opened without waiting for the transfer's answer. If the role was not moved, the server
    // refuses the scroll's use at the end of the dig.
    openDig(scroll);
}

// Limits the time while it is still whole milliseconds, then turns it into seconds: none given
// becomes 3 s, 90000 becomes 60 s, and a negative value 0.
TreasureProgressView::TreasureProgressView(const OpenCloseRequest& request)
    : scrollId_(request.id.value_or(0)),
      seconds_(static_cast<float>(std::clamp<int64_t>(request.data.value_or(DIG_COUNTDOWN), 0, MAX_DIG_COUNTDOWN)) /
               1000) {}

void TreasureProgressView::build() {
    setText("caption", "挖宝中……");
    auto& bar = place("bar", ui::newProgress({.bar = "#common/tiao.png"}));
    auto& percent = setText("percent", "0%");
    // The steps run in order, so the scroll is used after the bar has filled. The percentage drops
    // its fraction: 0.299 shows as 29%.
    runAction(act::sequence({act::tween(seconds_,
                                        [&bar, &percent](float fraction) {
                                            bar.setPercentage(100 * fraction);
                                            percent.setString(fmt::format("{}%", static_cast<int>(100 * fraction)));
                                        }),
                             act::call([this] { dig(); })}));
}

/// The scroll travelled to is dug, and no longer waits.
void TreasureProgressView::dig() {
    auto& lock = secretScrollViewsModel().treasureLock;
    // A lock held for another scroll is left alone. An id of 0 means that no scroll was given, and
    // then nothing is sent.
    if (lock == scrollId_) lock = 0;
    if (scrollId_ != 0) send::m_item_use_tos(scrollId_, 1, {}, {});
    close();
}

void SecretBoxPanelView::build() {
    setTitleTxt("秘宝宝箱");
    setText("opened", "你成功打开了宝箱");
    setText("worth", "发现了价值 000 钻石的");
    place("take", ui::newGreen1Button("", [this] { send::m_cross_scrolls_fetch_tos(boxId_); }));
    setText("price", "").setVisible(false);
    // Both signals serve any box, so each handler compares the id. They are connected before the
    // request goes out, so that its answer finds a listener.
    secretScrollViewsModel().boxInfoArrived.connect(*this, [this](int64_t boxId) {
        if (boxId == boxId_) updateView();
    });
    secretScrollViewsModel().boxTaken.connect(*this, [this](int64_t boxId) {
        if (boxId == boxId_) get<UIButton>("take").setGrey(true);
    });
    send::m_cross_scrolls_open_box_tos(boxId_);
}

void SecretBoxPanelView::updateView() {
    // at() needs the box to be in the model. This holds because the controller stores the record
    // before it emits boxInfoArrived.
    const auto& box = secretScrollViewsModel().secretMapInfo->at(boxId_);
    const int64_t itemId = box.item_id() == 0 ? DEFAULT_BOX_ITEM : box.item_id();
    const int32_t discount = valueOr(secretScrollViewsModel().boxDiscounts, boxId_, 0);
    // The discount is in tenths, and 0 means free, not full price: 3000 at 8 costs 2400.
    // Multiplying before the division keeps the tenths exact up to the last step.
    const int64_t price = discount == 0 ? 0 : box.price() * discount / 10;
    const bool taken = box.status() == SECRET_SCROLL_VIEWS_BOX_TAKEN;
    setText("worth", fmt::format("发现了价值 {} 钻石的", box.price()));
    setText("price", fmt::format("需要花费{}钻石", price)).setVisible(price != 0 && !taken);
    place("icon", ui::newGoodsIcon(config::Item{itemId, box.item_num(), box.bind()}));
    setText("name", GameUtil::getItemName(itemId));
    auto& take = get<UIButton>("take");
    take.setString(price == 0 ? "领取" : taken ? "已领取" : "购买");
    take.setGrey(taken);
}

void SecretScrollMsgView::build() {
    setText("caption", "剩余时间：");
    watch(secretScrollViewsModel().fbSpareTime, &SecretScrollMsgView::updateSpareTime);
    watch(secretScrollViewsModel().secretMapInfo, [this](const auto& boxes) {
        // The whole column is made anew on each change of the map info, so a box that has just
        // been taken drops out of the list.
        auto links = ui::newColumn(4);
        for (const auto& [boxId, box] : boxes) {
            if (box.status() == SECRET_SCROLL_VIEWS_BOX_TAKEN) continue;
            links->addItem(Node::make<LblBtnLineView>(LblBtnLineOptions{
                .text = fmt::format("秘宝宝箱{}", boxId),
                .onClick = [id = boxId] { openPanel(EventType::OPEN_CLOSE_SECRET_BOX_PANEL_VIEW, {.id = id}); }}));
        }
        place("boxes", std::move(links));
    });
}

void SecretScrollMsgView::updateSpareTime(int64_t endTime) {
    const auto ended = [this] { setText("value", "已结束", ui::color::red); };
    // The end is a moment of server time, not a duration. Once it has passed, a countdown still
    // running must be stopped, or its next second would write over the ended text.
    if (endTime - gameGlobal().serverTime <= 0) {
        left_.stop();
        return ended();
    }
    left_.until(
        endTime,
        {.onSecond = [this](int64_t left) { setText("value", GameUtil::secondFormatTime(left), ui::color::red); },
         .onEnd = ended});
}
