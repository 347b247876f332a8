/*
 * Fills the shared dungeon window and keeps it in step with the model and the bag. A menu tap
 * stores the row's index, redraws its condition, cost, entries and rewards, and then places the
 * guide's finger. Entering and sweeping start again from that stored row, which is absent until
 * the first selection. Showing the cost also records the entry item and whether enough of it is
 * held, which buying and a derived fingerOf read later, so the cost has to be current before the
 * guide is placed. A sweep ends in showSweepReward, once the model reports the map as swept.
 */
#include "features/instances/dungeonPanels/DungeonPanel.h"

#include <fmt/format.h>

#include "base/Text.h"

#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/runtime/BossController.h"
#include "features/instances/solo/SoloEvents.h"
#include "game/items/BagModel.h"
#include "game/items/QuickBuy.h"
#include "game/role/MultipleReward.h"
#include "game/role/RoleModel.h"
#include "game/util/Numbers.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/copy.send.h"
#include "tables/mapServerVO.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/AlertView.h"

namespace {

// The refusal in sweep() spells this number out in its text, so both have to change together.
constexpr int MIN_FREE_CELLS = 2;
constexpr float REWARD_STEP = 90;
constexpr int FINGER_UPPER_LEFT = 6;

DungeonModel& dungeonPanelModel() {
    return DungeonModel::getInstance();
}

gameconfig::mapServerVORow mapOf(const DungeonPanel::Instance& row) {
    return gameconfig::mapServerVO().at(row.mapId());
}

// Builds the icon by hand at the size of a goods icon, so that showRewards can set it in the same
// strip.
std::unique_ptr<Node> newExpReward(int64_t amount) {
    auto cell = ui::newNode({GoodsItem::SIZE, GoodsItem::SIZE});
    ui::addCentered(*cell, ui::newSpr("#common/goodsBj.png"));
    ui::addCentered(*cell, ui::newSpr("#common/expIcon.png"));
    ui::addChild(*cell, ui::newLabel(GameUtil::expToOther(amount), 18, ui::color::green), {GoodsItem::SIZE / 2, -12},
                 anchor::CENTER);
    return cell;
}

}  // namespace

DungeonPanel::DungeonPanel(const OpenCloseRequest& request, std::vector<Instance> rows, Color metColor)
    : BasePanel({.layout = "DungeonPanel"}),
      defaultIndex_(request.index),
      rows_(std::move(rows)),
      metColor_(metColor) {}

void DungeonPanel::build() {
    // The buttons come before the menu because selecting a row shows the sweep button and points
    // the finger at a button, both by name.
    placeButtons();
    placeMenu();
    watch(dungeonPanelModel(), [this] { showRemaining(); });
    watch(dungeonPanelModel().swept, [this](int64_t mapId) { showSweepReward(mapId); });
    watch(BagModel::getInstance().listApplied, [this] {
        // The cost goes first: it renews isGoodsEnough_, which fingerOf may use to choose between
        // buying and going on.
        if (const Instance* row = selected()) showCost(*row);
        showGuide();
    });
}

void DungeonPanel::placeMenu() {
    // Menu indexes count from 1. The clamp turns a requested 12 into 9 when there are nine rows,
    // and the inner max keeps the upper bound at 1 for an empty list, since std::clamp needs a
    // lower bound no greater than the upper.
    const int first =
        defaultIndex_.value_or(firstRowWhere([this](const Instance& row) { return remainingOf(row) > 0; }));
    place("menu", ui::newSimpleTableview({
                      .cell = "DungeonPanel.row",
                      .count = static_cast<int>(rows_.size()),
                      .defaultIndex = std::clamp(first, 1, std::max<int>(1, std::ssize(rows_))),
                      .updateCell = [this](TableCell& cell,
                                           int index) { cell.setText("name", rows_.at(index - 1).title_name()); },
                      .onSelect =
                          [this](int index) {
                              // Choosing the row already shown redraws nothing. Otherwise the
                              // index is stored before showRow, because showRemaining and
                              // showGuide read it through selected().
                              if (index - 1 == currSelectIndex_) return;
                              currSelectIndex_ = index - 1;
                              showRow(rows_.at(index - 1));
                              showGuide();
                          },
                  }));
}

void DungeonPanel::placeButtons() {
    place("buyBtn", ui::newYellow1Button("购买卷轴", [this] { buyEntryItem(); }));
    place("sweepBtn", ui::newBlueButton("扫荡副本", [this] { sweep(); }));
    place("enterBtn", ui::newGreen1Button("进入副本", [this] {
              const Instance* row = selected();
              if (!row) return;
              // A refusal by day leaves the window open; otherwise the request goes out first and
              // the window closes after it.
              if (const std::string why = dayRefusal(*row); !why.empty()) return ui::showTip(HtmlUtil::escape(why));
              enter(*row);
              close();
          }));
}

const DungeonPanel::Instance* DungeonPanel::selected() const {
    return currSelectIndex_ < 0 ? nullptr : &rows_.at(currSelectIndex_);
}

void DungeonPanel::selectRow(int index) {
    get<TableView>("menu").select(index);
}

int DungeonPanel::firstRowWhere(const std::function<bool(const Instance&)>& test) const {
    const auto found = std::ranges::find_if(rows_, test);
    return found == rows_.end() ? 1 : static_cast<int>(found - rows_.begin()) + 1;
}

int64_t DungeonPanel::remainingOf(const Instance& row) const {
    return dungeonPanelModel().getFBRemainNum(row.mapId());
}

void DungeonPanel::showRow(const Instance& row) {
    const auto map = mapOf(row);
    const auto [condition, met] = conditionOf(row);
    setText("condition", condition, metColor(met));
    showRemaining();
    // Shown anew for each row, so that an override hiding them for one row doesn't affect the
    // next.
    setShown({"sweepBtn", "remainTitle", "remain"}, true);
    showCost(row);
    setText("time", fmt::format("{}分钟", map.countdown() / 60), metColor_);
    showRewards(row);
}

void DungeonPanel::showCost(const Instance& row) {
    entryItem_ = mapOf(row).enter_cost();
    // A row without an entry item counts as affordable, and the empty item left in entryItem_
    // makes buyEntryItem do nothing.
    if (!entryItem_) {
        isGoodsEnough_ = true;
        setText("cost", "无", metColor_);
        return;
    }
    const ui::HeldLine line = ui::heldLine(entryItem_);
    isGoodsEnough_ = line.met;
    setText("cost", line.text, metColor(line.met));
}

void DungeonPanel::showRemaining() {
    const Instance* row = selected();
    if (!row) return;
    const int64_t remaining = remainingOf(*row);
    setText("remain", text::number(remaining), metColor(remaining > 0));
}

void DungeonPanel::showRewards(const Instance& row) {
    auto rewards = ui::newNode({0, GoodsItem::SIZE});
    float x = GoodsItem::SIZE / 2;
    const auto add = [&](std::unique_ptr<Node> icon) {
        ui::addChild(*rewards, std::move(icon), {x, GoodsItem::SIZE / 2}, anchor::CENTER);
        x += REWARD_STEP;
    };
    if (row.award_exp() > 0) add(newExpReward(row.award_exp()));
    ItemList items;
    for (const int64_t typeId : row.award_item()) items.push_back({typeId, row.award_itemNum(), true});
    // Each listed item gets the same count, award_itemNum. With a count of 0 the list just built
    // is replaced by the preview, so the two are never mixed.
    if (row.award_itemNum() <= 0) items = previewOf(row);
    for (const config::Item& item : items) add(ui::newGoodsIcon(item));
    place("rewards", std::move(rewards));
}

void DungeonPanel::sweep() {
    const Instance* row = selected();
    if (!row) return;
    // The first reason that holds is the one shown, so the order matters: with one free cell and
    // no entries left, the tip is about the entries.
    const auto why = [this, row]() -> std::string {
        if (std::string day = dayRefusal(*row); !day.empty()) return day;
        if (remainingOf(*row) <= 0) return "你今天不能再进入这个地图了";
        if (row->sweepLevel() > myRole().level()) return fmt::format("{}级才可以扫荡副本", row->sweepLevel());
        if (std::string gate = gateRefusal(*row); !gate.empty()) return gate;
        if (BagModel::getInstance().getRemainingSpace() < MIN_FREE_CELLS) return "背包格子数少于2个不能扫荡副本";
        return {};
    }();
    if (!why.empty()) return ui::showTip(HtmlUtil::escape(why));

    // The id is copied because run may be called later, when the confirmation is answered, and
    // must not depend on the row selected by then.
    const int64_t mapId = row->mapId();
    const auto run = [mapId] { send::m_copy_sweep_tos(SWEEP_RUN, mapId, REWARD_SINGLE); };
    if (isSweepFree(*row)) return run();
    const int64_t price = MultipleReward::isCelebration() ? row->jieri_weituo_gold() : row->weituo_gold();
    ui::confirm(HtmlUtil::format("确定花费{}钻石扫荡该副本？", price), run);
}

void DungeonPanel::showSweepReward(int64_t mapId) {
    const auto row = std::ranges::find_if(rows_, [mapId](const Instance& r) { return r.mapId() == mapId; });
    // The signal comes from the shared model, so a swept map that isn't in this window's list is
    // ignored.
    if (row == rows_.end()) return;
    if (claimsSweepAtOnce(*row)) {
        send::m_copy_sweep_tos(SWEEP_TAKE_REWARD, mapId, REWARD_SINGLE);
    } else {
        openPanel<EventType::OPEN_CLOSE_DUNGEON_REWARD_VIEW>({.mapId = mapId, .isSweep = true});
    }
    showGuide();
}

void DungeonPanel::buyEntryItem() const {
    if (entryItem_) offerQuickBuy(entryItem_.typeid_, true);
}

void DungeonPanel::enter(const Instance& row) {
    DungeonController::requestEnterFB(row.mapId());
}

void DungeonPanel::showGuide() {
    // The old finger goes first, so that the early return leaves none behind.
    ui::removeSelf(finger_);
    const Instance* row = selected();
    if (!row || myRole().level() < mapOf(*row).enter_level() || remainingOf(*row) <= 0) return;
    const Finger finger = fingerOf(*row);
    if (finger == Finger::Buy) pointAt("buyBtn", "点击购买");
    if (finger == Finger::Sweep) pointAt("sweepBtn", "点击进行扫荡");
    if (finger == Finger::Enter) pointAt("enterBtn", "点击开始挑战");
}

void DungeonPanel::pointAt(std::string_view button, std::string say) {
    finger_ = ui::pointAtRightEnd(get(button), {.dir = FINGER_UPPER_LEFT, .say = std::move(say)});
}
