/*
 * Shows the equipment positions, the gem holes of the chosen one and the gems in the bag, and
 * sends the requests that load or unload a gem. slots_ and gems_ back the two lists by index,
 * while selected_ decides what the big card, the holes and the attribute lines show. A request
 * alters nothing on the page by itself: stonesChanged redraws it all, and a bag change redraws
 * only the gems. Loading needs a chosen position, whether it starts from a gem's tip or from the
 * one-key button.
 */
#include "features/forge/slotGems/GemstoneView.h"

#include "base/Text.h"
#include "features/forge/slotGems/SlotGemRules.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/items/SuitController.h"
#include "game/items/SuitModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/TableView.h"
#include "ui/text/Labels.h"

namespace {

constexpr int64_t RULES_ID = 105;
constexpr int LINE_CELLS = 5;
constexpr size_t LEAST_GEM_CELLS = 12;
constexpr int LEAST_FREE_CELLS = 2;
constexpr float MARK_SCALE = 0.2f;
/// A gem's name under its hole stays this much narrower than the hole's cell, so that two names stand apart.
constexpr float NAME_MARGIN = 12;
constexpr char NO_SLOT_TIP[] = "请先从装备中选择想要镶嵌的装备部位！";

SuitModel& gemstoneViewSuit() {
    return SuitModel::getInstance();
}

// Position 3, for example, gives "icon/equip/3.png".
std::string gemstoneViewSlotPicture(int64_t slot) {
    return "icon/equip/" + text::number(slot) + ".png";
}

/// The position's picture with a small mark for each filled hole, holes 1 to 4 from the left.
void showSlot(BaseLayer& card, int64_t slot) {
    card.setPicture("icon", gemstoneViewSlotPicture(slot));
    const SuitModel::Stones stones = gemstoneViewSuit().getSlotStones(slot);
    for (int hole = 1; hole <= SuitModel::STONE_HOLES; ++hole) {
        const std::string name = "mark" + text::number(hole);
        // Stones maps a hole's number to the type id of the gem in it, and an empty hole has no
        // entry. Its mark is still set, with type id 0, and then hidden, so that one card can be
        // redrawn for one position after another without keeping old marks.
        const auto in = stones.find(hole);
        auto& mark = card.setPicture(name, GoodsModel::getImgPathByTypeid(in == stones.end() ? 0 : in->second));
        mark.setScale(MARK_SCALE);
        mark.setVisible(in != stones.end());
    }
}

void showTip(const GoodsPtr& goods, std::string label, std::function<void(const GoodsPtr&)> action) {
    GoodsTip::showGoodsTip(goods, {.hideButtons = true, .extraButtons = {{std::move(label), std::move(action)}}});
}

}  // namespace

// Gathers the pictures the page is about to draw, reading only the models and none of the view's
// own members, so it does not depend on build().
std::vector<std::string> GemstoneView::picturesAhead() {
    std::vector<std::string> pictures;
    const auto add = [&pictures](std::string picture) {
        // Names beginning with '#' are left out, and a picture already listed is not added again:
        // two positions holding the same gem yield one entry.
        if (!picture.starts_with('#') && std::ranges::find(pictures, picture) == pictures.end())
            pictures.push_back(std::move(picture));
    };
    for (const auto& row : SuitModel::getSeqStoneConfig()) {
        add(gemstoneViewSlotPicture(row.slot()));
        for (const auto& [hole, gem] : gemstoneViewSuit().getSlotStones(row.slot()))
            add(GoodsModel::getImgPathByTypeid(gem));
    }
    for (const GoodsPtr& gem : BagModel::getInstance().getGemstoneListInBag(LEAST_GEM_CELLS)) {
        if (gem && gem->typeId() != 0) add(gem->getImgPath());
    }
    return pictures;
}

void GemstoneView::build() {
    place("help", ui::newHelpButton(RULES_ID));
    place("oneKey", ui::newGreen1Button("一键镶嵌", [this] { oneKeyInlay(); })).kind(ButtonKind::Changes);
    // Hidden until selectSlot() has a position to show on it.
    place("bigSlot", ui::newView("GemstoneView.slot")).setVisible(false);
    for (int hole = 1; hole <= SuitModel::STONE_HOLES; ++hole)
        place("hole" + text::number(hole), ui::newView("GemstoneView.hole"));
    place("attrs", ui::newScrollview());

    // Filled before the list is built, which takes its count from here and reads its cells by
    // index.
    slots_ = SuitModel::getSeqStoneConfig();
    slotList_ = &place(
        "slots", ui::newSimpleTableview({
                     .cell = "GemstoneView.slot",
                     .columns = LINE_CELLS,
                     .count = static_cast<int>(slots_.size()),
                     .updateCell = [this](TableCell& cell, int index) { showSlot(cell, slots_.at(index - 1).slot()); },
                     .onSelect = [this](int index) { selectSlot(index); },
                 }));
    gemList_ = &place("gems", ui::newSimpleTableview({
                                  .cell = "GemstoneView.gem",
                                  .columns = LINE_CELLS,
                                  .updateCell =
                                      [this](TableCell& cell, int index) {
                                          auto& item = cell.placeOnce("item", [] {
                                              return Node::make<GoodsItem>(
                                                  nullptr, GoodsItemOptions{.clickEnable = true, .isShowNum = true});
                                          });
                                          // An entry may be null. The cell then draws a blank
                                          // model, while the callback keeps the original pointer,
                                          // which tapGem() turns away.
                                          const GoodsPtr& gem = gems_.at(index - 1);
                                          item.setModel(gem ? gem : GoodsModel::create());
                                          item.setClickCallback([this, gem](const GoodsPtr&) { tapGem(gem); });
                                      },
                              }));
    // Connected only after the widgets are placed, since redraw() looks them up by name and
    // through the list pointers.
    watch(gemstoneViewSuit().stonesChanged, &GemstoneView::redraw);
    listen<EventType::BAG_GOODS_CHANGE>(&GemstoneView::showGems);
    redraw();
}

void GemstoneView::redraw() {
    showGems();
    showHoles();
    slotList_->flushView();
    // List indexes start at 1, so 0 means no position has been chosen. The mark is set again after
    // the flush has refilled the cells.
    if (selectedIndex_ > 0) slotList_->setItemSelected(selectedIndex_);
    // The chosen position's big card carries the same marks as its cell in the list.
    if (selected_) showSlot(get<BaseLayer>("bigSlot"), selected_->slot());
}

void GemstoneView::showGems() {
    // The list is replaced before the flush, because the cells read gems_ while being filled.
    gems_ = BagModel::getInstance().getGemstoneListInBag(LEAST_GEM_CELLS);
    gemList_->flushView(std::ssize(gems_));
}

void GemstoneView::selectSlot(int index) {
    // An index outside the list leaves the earlier choice in place.
    if (index < 1 || index > std::ssize(slots_)) return;
    // The index and the row must change together: redraw() marks the list by the one and draws the
    // big card from the other.
    selectedIndex_ = index;
    selected_ = slots_.at(index - 1);
    auto& big = get<BaseLayer>("bigSlot");
    big.setVisible(true);
    showSlot(big, selected_->slot());
    showHoles();
}

void GemstoneView::showHoles() {
    // With no position chosen the map is empty, so the same loop draws blank holes and the
    // attribute lines come from no gems.
    const SuitModel::Stones stones =
        selected_ ? gemstoneViewSuit().getSlotStones(selected_->slot()) : SuitModel::Stones{};
    const auto role = SlotGemRules::myStanding();
    for (int hole = 1; hole <= SuitModel::STONE_HOLES; ++hole) {
        auto& cell = get<BaseLayer>("hole" + text::number(hole));
        const auto in = stones.find(hole);
        // Only a type id is known for a gem in a hole, so a model of one piece is made up for the
        // icon and its tip.
        const GoodsPtr gem = in == stones.end() ? GoodsModel::create() : GoodsModel::create(in->second, 1);
        auto& icon = cell.placeOnce(
            "item", [] { return Node::make<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true}); });
        icon.setModel(gem);
        icon.setClickCallback([this, hole, gem](const GoodsPtr&) {
            if (!selected_ || gem->typeId() == 0) return;
            // The position is copied when the tip opens, so the unload goes to the position the
            // gem was shown in, even if another is chosen meanwhile. The action does not touch the
            // view and needs no guard.
            showTip(gem, "卸下", [slot = selected_->slot(), hole](const GoodsPtr&) {
                SuitController::m_equip_slot_stone_unload_tos(slot, hole);
            });
        });
        ui::shrinkToFit(cell.setText("name", gem->typeId() ? gem->itemConfig().name() : ""),
                        cell.getWidth() - NAME_MARGIN);

        // Stays empty if no position is chosen or the hole asks for nothing. `met` then remains
        // true, and the texts and the lock are all hidden.
        const auto need = selected_ ? SlotGemRules::holeNeed(*selected_, hole) : std::nullopt;
        bool met = true;
        std::string needText;
        if (need) {
            // A hole is judged by one condition only, and the grade goes first. A need of grade 3
            // against a role of grade 2 is unmet and reads "转生3转"; superVip counts only when no
            // grade is asked for.
            const bool byGrade = need->grade > 0;
            met = byGrade ? role.grade >= need->grade : role.superVip >= need->superVip;
            needText = byGrade ? "转生" + text::number(need->grade) + "转" : "至尊" + text::number(need->superVip);
        }
        cell.setText("need", met ? "" : needText, ui::color::red);
        cell.setText("open", met ? "" : "开启", ui::color::red);
        cell.setShown({"need", "open"}, need.has_value());
        // The lock follows `met` alone, so a hole with a fulfilled need keeps its labels shown but
        // empty, without the lock.
        cell.setShown({"lock"}, !met);
    }
    // Sums the gems of the chosen position only, not those of the whole equipment.
    const auto lines = SlotGemRules::attrSum(stones);
    auto& list = get<ScrollView>("attrs");
    list.setContent(
        ui::newAttrLines(lines, {.columns = 2, .columnWidth = list.getWidth() / 2, .valueColor = ui::color::green}));
}

void GemstoneView::tapGem(const GoodsPtr& gem) {
    if (!gem || gem->typeId() == 0) return;
    if (!selected_) {
        ui::showTip(NO_SLOT_TIP);
        return;
    }
    // The tip may outlive the view, hence the guard. The position is not copied here: inlay() uses
    // whichever one is chosen when the button is pressed.
    showTip(gem, "镶嵌", guard([this](const GoodsPtr& chosen) { inlay(chosen); }));
}

void GemstoneView::inlay(const GoodsPtr& gem) {
    if (!selected_) return;
    const SuitModel::Stones stones = gemstoneViewSuit().getSlotStones(selected_->slot());
    const auto role = SlotGemRules::myStanding();
    // Takes the lowest hole that is both empty and open, and sends one request. With hole 1
    // filled, hole 2 closed and hole 3 open and empty, the gem goes to hole 3.
    for (int hole = 1; hole <= SuitModel::STONE_HOLES; ++hole) {
        if (stones.contains(hole) || !SlotGemRules::isHoleOpen(*selected_, hole, role)) continue;
        SuitController::m_equip_slot_stone_load_tos(selected_->slot(), gem->id(), hole);
        return;
    }
    // Reached when each hole is either filled or still closed.
    ui::showTip("孔位不足，不可以镶嵌！");
}

void GemstoneView::oneKeyInlay() {
    if (!selected_) return ui::showTip(NO_SLOT_TIP);
    // With a single free cell in the bag the request is already turned down; two are enough.
    if (BagModel::getInstance().getRemainingSpace() < LEAST_FREE_CELLS) return ui::showTip("背包空间不足");
    const auto role = SlotGemRules::myStanding();
    // Filled holes count as open here, so this message appears only if the role can use none of
    // them. A position whose open holes leave nothing to do is caught by the empty plan below.
    bool anyOpen = false;
    for (int hole = 1; hole <= SuitModel::STONE_HOLES; ++hole)
        anyOpen |= SlotGemRules::isHoleOpen(*selected_, hole, role);
    if (!anyOpen) return ui::showTip("孔位未开启");
    // The bag is asked without a least number of cells, as the plan needs gems rather than a
    // filled-up grid.
    const auto plan = SlotGemRules::oneKeyPlan(*selected_, gemstoneViewSuit().getSlotStones(selected_->slot()),
                                               BagModel::getInstance().getGemstoneListInBag(), role);
    if (plan.empty()) return ui::showTip("当前没有可镶嵌的宝石");
    // Each planned hole gets a request of its own, naming the gem by its bag id.
    for (const auto& [hole, gem] : plan)
        SuitController::m_equip_slot_stone_load_tos(selected_->slot(), gem->id(), hole);
}
