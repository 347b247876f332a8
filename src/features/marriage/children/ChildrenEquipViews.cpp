/*
 * Draws the equipment tab of a child, the panel that raises a piece by a level or a grade, and the
 * panel that decomposes a piece into energy. The grids and the piece chosen for decomposing live
 * in ChildrenModel, while the upgrade panel keeps its own rows, selection and copy of the energy.
 * The model's lists are rebuilt before a table is flushed, because the cells read them by index.
 * Buttons send requests, and the flesh... methods and updateEquipView redraw the panels from the
 * model afterwards.
 */
#include "features/marriage/children/ChildrenEquipViews.h"

#include "base/Text.h"
#include "features/marriage/children/ChildrenEquipRules.h"
#include "features/marriage/children/ChildrenEvents.h"
#include "features/marriage/children/ChildrenModel.h"
#include "game/animation/Effects.h"
#include "game/items/BagModel.h"
#include "game/items/GoodsRecord.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/ItemConstant.h"
#include "game/items/ItemEvents.h"
#include "game/util/Names.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/children.send.h"
#include "tables/children_equip_recycle.h"
#include "tables/itemVO.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Stack.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/TableView.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int EQUIP_COLUMNS = 3, FENJIE_COLUMNS = 4;
constexpr int64_t HELP_TEXT = 153;

ChildrenModel& childrenEquipViewsModel() {
    return ChildrenModel::getInstance();
}

Color colorOf(int64_t typeId) {
    const auto item = gameconfig::itemVO().find(typeId);
    // A type without an item row is drawn in the colour of index 1.
    return ui::goodsColor(GameUtil::getIndexByItemColor(item ? item->color() : 1));
}

std::unique_ptr<Node> newStars(int64_t level, int64_t levelMax) {
    auto row = ui::newRow(2);
    for (const std::string& picture : ChildrenEquipRules::starPictures(level, levelMax))
        row->addItem(ui::newSpr(picture));
    return row;
}

// The tip of an icon inside these panels has no buttons, so looking at a piece cannot start
// another action from there.
void showPlainTip(const GoodsPtr& goods) {
    GoodsTip::showGoodsTip(goods, {.hideButtons = true, .noCompare = true});
}

std::unique_ptr<GoodsItem> newPlainIcon(GoodsPtr goods) {
    return Node::make<GoodsItem>(std::move(goods),
                                 GoodsItemOptions{.clickEnable = true, .clickCallback = showPlainTip});
}

/// The icon of entry `index` of a grid of the model, with its count; an empty cell past the grid's end.
GoodsItem& showGridCell(TableCell& cell, const std::vector<GoodsPtr>& grid, int index) {
    // Table indexes start at 1 and the vector at 0. An entry inside the grid may itself be null
    // and is treated like one past the end.
    const GoodsPtr goods = index <= std::ssize(grid) ? grid.at(index - 1) : nullptr;
    // The icon is made once per cell and reused, so the model has to be set on each update, even
    // for an empty cell; otherwise a reused cell would keep showing its former piece.
    auto& item = cell.placeOnce("item", [] {
        return Node::make<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true, .isShowNum = true});
    });
    item.setModel(goods ? goods : GoodsModel::create());
    return item;
}

/// The request's `is_load`: the piece is worn.
bool isWorn(const GoodsModel& goods) {
    return goods.record()->bagid == BAG_ID_EQUIPPED;
}

}  // namespace

// --- The equipment tab

void ChildrenEquipView::build() {
    // The shared figure tab builds its part first, and this tab adds its buttons and grid to it.
    ChildrenFigureTab::build();
    place("help", ui::newHelpButton(HELP_TEXT));
    place("upgrade",
          ui::opensPanel(ui::newGreen1Button("装备进阶"), EventType::OPEN_CLOSE_CHILDREN_EQUIP_UPGRADE_VIEW));
    place("grid", ui::newSimpleTableview({
                      .cell = "ChildrenEquipView.cell",
                      .columns = EQUIP_COLUMNS,
                      .updateCell =
                          [](TableCell& cell, int index) {
                              const auto& grid = *childrenEquipViewsModel().equipGridList;
                              // The flag is set on the goods before the icon and its tip use them,
                              // and null entries of the grid are skipped.
                              if (index <= std::ssize(grid) && grid.at(index - 1))
                                  grid.at(index - 1)->isInChildrenBag = true;
                              auto& item = showGridCell(cell, grid, index);
                              // The tip of a child's piece in the bag offers its own "升级".
                              item.setClickCallback([](const GoodsPtr& tapped) {
                                  // Empty cells carry an empty model, so the id check keeps a tap
                                  // on them from opening a tip.
                                  if (tapped && tapped->id() > 0) GoodsTip::showGoodsTip(tapped, {.noCompare = true});
                              });
                          },
                  }));
    // Any change of the bag rebuilds the grid, so a piece gained or lost shows without reopening
    // the tab.
    listen<EventType::BAG_GOODS_CHANGE>(&ChildrenEquipView::showGrid);
    showGrid();
}

void ChildrenEquipView::updateView(const ChildRecord* child) {
    // Without a child the tab keeps what it last drew.
    if (!child) return;
    ChildrenFigureTab::updateView(child);
    showGrid();
}

void ChildrenEquipView::showGrid() {
    // Must run before the flush: the cell callback reads this list, and the number of cells is
    // taken from it.
    childrenEquipViewsModel().setEquipViewGridData();
    const auto cells = std::ssize(*childrenEquipViewsModel().equipGridList);
    get<TableView>("grid").flushView(cells);
}

// --- The upgrade panel

ChildrenEquipUpgradeView::ChildrenEquipUpgradeView(const OpenCloseRequest& request) : BasePanel({.style = 1}) {
    // The rows are read here already, so that the requested piece can be turned into a row number
    // before build selects it.
    rows_ = ChildrenModel::getChildrenEquipListInBag();
    // The tip's "升级" names its piece; a piece no longer listed leaves the first row chosen.
    if (const auto piece = optionsOf<EventType::OPEN_CLOSE_CHILDREN_EQUIP_UPGRADE_VIEW>(request)) {
        for (int row = 1; row <= std::ssize(rows_); ++row) {
            const GoodsRecord& listed = *rows_.at(row - 1)->record();
            // The id and the bag must both match, so a listed piece in another bag is not taken
            // for the requested one.
            if (listed.id == piece->id && listed.bagid == piece->bagid) selected_ = row;
        }
    }
}

void ChildrenEquipUpgradeView::build() {
    setTitleTxt("装备进阶");
    // The pointer is kept because buildList and reselect flush the list and select in it later.
    list_ = &place("list", ui::newSimpleTableview({
                               .cell = "ChildrenEquipUpgradeView.row",
                               .updateCell =
                                   [this](TableCell& cell, int index) {
                                       // Reads rows_ by index, so rows_ and the flushed row count
                                       // have to change together, as buildList and reselect do.
                                       const GoodsPtr& goods = rows_.at(index - 1);
                                       const auto row = gameconfig::children_equip_lv().find(goods->typeId());
                                       cell.place("item", newPlainIcon(goods));
                                       cell.setText("name", goods->record()->name, colorOf(goods->typeId()));
                                       // A type without a level row gets a top level of 0 and so
                                       // no stars.
                                       cell.place("stars", newStars(goods->record()->children_fengling.level,
                                                                    row ? row->level_max() : 0));
                                       cell.setText("where", isWorn(*goods) ? "已穿戴" : "背包中",
                                                    isWorn(*goods) ? ui::color::green : ui::color::dim);
                                   },
                               .onSelect = [this](int index) { selectRow(index); },
                           }));
    place("action", ui::newGreen1Button("升 级", [this] { upgrade(); })).kind(ButtonKind::Changes);
    place("decompose", ui::opensPanel(ui::newTextButton("分解装备"), EventType::OPEN_CLOSE_CHILDREN_EQUIP_FENJIE_VIEW));
    // The panel copies the energy and redraws the cost block alone, leaving the cards as they are.
    // With no piece chosen there is no cost to draw, but the copy is still kept.
    listen<EventType::UPDATE_CHILDREN_EQUIP_ZHULING>([this] {
        energy_ = *childrenEquipViewsModel().zhulinzhi;
        if (item_) drawCost();
    });
    buildList();
    // With an empty list no row is selected, so this call is what sets the captions and hides the
    // cards.
    drawRight();
    // Sent after the listener is in place. Until the energy is known it counts as 0, both in the
    // cost and in upgrade.
    send::m_children_equip_exp_info_tos();
}

void ChildrenEquipUpgradeView::buildList() {
    rows_ = ChildrenModel::getChildrenEquipListInBag();
    list_->flushView(std::ssize(rows_));
    if (rows_.empty()) {
        // Clearing the piece makes upgrade answer with a tip instead of acting on one that is
        // gone.
        item_ = nullptr;
        return;
    }
    // Keeps the selection inside a list that became shorter: row 3 of three becomes row 2 once two
    // are left.
    selected_ = std::min<int>(selected_, static_cast<int>(rows_.size()));
    // Has to be set before selecting. The row number is often unchanged after a rebuild, and
    // selectRow would otherwise ignore it and keep the old item_.
    rebuilt_ = true;
    list_->select(selected_);
}

void ChildrenEquipUpgradeView::selectRow(int index) {
    // Tapping the row already chosen redraws nothing, unless the list was rebuilt and the same
    // number may now stand for another piece or a newer record.
    if (index == selected_ && !rebuilt_) return;
    if (index < 1 || index > std::ssize(rows_)) return;
    rebuilt_ = false;
    selected_ = index;
    item_ = rows_.at(index - 1);
    drawRight();
}

// Draws the right side for item_ from scratch: captions and button first, then the current card,
// the next card and the cost. The step from stepOf decides the wording and what the next card
// shows.
void ChildrenEquipUpgradeView::drawRight() {
    const auto row = item_ ? gameconfig::children_equip_lv().find(item_->typeId()) : std::nullopt;
    const int64_t level = item_ ? item_->record()->children_fengling.level : 0;
    // Without a piece or a level row the step falls back to Top, which gives the plain "升级"
    // wording and no next card.
    const auto step = row ? ChildrenEquipRules::stepOf(level, *row) : ChildrenEquipRules::Step::Top;
    const bool grade = row && step == ChildrenEquipRules::Step::GradeUp;
    setText("title", grade ? "进阶" : "升级", ui::color::def);
    setText("costCaption", grade ? "需要材料" : "消耗", ui::color::def);
    get<UIButton>("action").setString(grade ? "进 阶" : "升 级");
    // All three blocks are hidden first and then placed only where they apply, so a piece at its
    // very top does not keep the next card of the piece shown before.
    for (const char* block : {"cur", "next", "cost"})
        if (Node* shown = find(block)) shown->setVisible(false);
    if (!item_ || !row) return;

    auto& cur = place("cur", ui::newView("ChildrenEquipUpgradeView.card"));
    cur.setText("name", item_->record()->name, colorOf(item_->typeId()));
    cur.place("item", newPlainIcon(item_));
    cur.place("stars", newStars(level, row->level_max()));
    cur.setText("power", "战力：" + text::number(ChildrenEquipRules::powerAt(item_->typeId(), level)));

    if (step != ChildrenEquipRules::Step::Top) {
        // A level keeps the type and adds one, so level 2 of 3 previews level 3. A grade takes the
        // type from upitem and starts again at level 0.
        const int64_t nextId = grade ? row->upitem() : item_->typeId();
        const int64_t nextLevel = grade ? 0 : level + 1;
        const auto nextRow = gameconfig::children_equip_lv().find(nextId);
        // The next piece does not exist yet, so a record is put together with just what its icon
        // and tip need, and its name comes from the item table.
        auto record = std::make_shared<GoodsRecord>();
        record->typeid_ = nextId;
        record->num = 1;
        // The preview carries over the current binding, also for a grade that will bind the piece.
        record->bind = item_->record()->bind;
        record->children_fengling.level = static_cast<int>(nextLevel);
        auto& next = place("next", ui::newView("ChildrenEquipUpgradeView.card"));
        next.setText("name", GameUtil::getItemName(nextId), colorOf(nextId));
        next.place("item", newPlainIcon(GoodsModel::createWithPGoods(record)));
        next.place("stars", newStars(nextLevel, nextRow ? nextRow->level_max() : 0));
        next.setText("power", "战力：" + text::number(ChildrenEquipRules::powerAt(nextId, nextLevel)));
    }
    drawCost();
}

// Draws the cost block for the current step. It is called for a new piece and also when new energy
// arrives, so it works out the row and the step by itself.
void ChildrenEquipUpgradeView::drawCost() {
    const auto row = item_ ? gameconfig::children_equip_lv().find(item_->typeId()) : std::nullopt;
    if (!row) return;
    const int64_t level = item_->record()->children_fengling.level;
    const auto step = ChildrenEquipRules::stepOf(level, *row);
    auto& cost = place("cost", ui::newView("ChildrenEquipUpgradeView.costBlock"));
    if (step == ChildrenEquipRules::Step::GradeUp) {
        cost.place("stone", newPlainIcon(GoodsModel::create(GameUtil::tableItem(ChildrenEquipRules::FORGING_STONE))));
        // The stones are counted at the time of drawing; upgrade counts them again at the tap.
        const int64_t held = BagModel::getInstance().getAllGoodsBy410(ChildrenEquipRules::FORGING_STONE);
        cost.setText("stones", text::number(held) + "/" + text::number(row->consume()),
                     held >= row->consume() ? ui::color::yellow : ui::color::blue);
        // A grade costs stones alone, so the energy, level and hint texts below are left out.
        return;
    }
    const std::string kind = ChildrenEquipRules::kindWord(row->item_type());
    if (step == ChildrenEquipRules::Step::Top) {
        cost.setHtml("energy", HtmlUtil::font("已是最高等级", "#fcfaaf", 21));
    } else {
        const int64_t need = ChildrenEquipRules::energyToRaise(*row, level);
        const int64_t have = energy_ ? ChildrenEquipRules::energyOf(*energy_, row->item_type()) : 0;
        // The needed amount comes first and the held one second, as in 480/150. The colour changes
        // once the held energy covers the need.
        cost.setHtml("energy", HtmlUtil::font(kind + "能量: ", "#fcfaaf", 21) +
                                   HtmlUtil::font(text::number(need) + "/" + text::number(have),
                                                  have >= need ? "#6a5acd" : "#a52a2a", 21));
    }
    cost.setText("level", "当前等级：" + text::number(level) + "/" + text::number(row->level_max()));
    cost.setText("hint", "满级可进阶更高级装备");
}

// Checks the piece again at the tap instead of relying on what is drawn, then sends a level or a
// grade request or explains in a tip why not. The panel changes only after the reply, through the
// flesh... methods.
void ChildrenEquipUpgradeView::upgrade() {
    if (!item_) return ui::showTip("目前没有可升级的装备");
    const auto row = gameconfig::children_equip_lv().find(item_->typeId());
    if (!row) return ui::showTip("目前没有可升级的装备");
    const int64_t level = item_->record()->children_fengling.level;
    // The child chosen in the children panel goes into the request even when the piece lies in the
    // bag; worn tells the server which of the two it is.
    const int64_t childId = *childrenEquipViewsModel().curSelectChildren;
    const int64_t id = item_->id();
    const bool worn = isWorn(*item_);
    switch (ChildrenEquipRules::stepOf(level, *row)) {
        case ChildrenEquipRules::Step::Top: return ui::showTip("已是最高级别装备");
        case ChildrenEquipRules::Step::GradeUp: {
            if (BagModel::getInstance().getAllGoodsBy410(ChildrenEquipRules::FORGING_STONE) < row->consume())
                return ui::showTip("烈焰锻造石不足");
            // Holds plain values and not the panel, so the confirmation can run it even if the
            // panel or its selection has changed meanwhile.
            const auto advance = [childId, id, worn] { send::m_children_equip_up_grade_tos(childId, id, worn); };
            // Advancing binds the piece, so the question is put for an unbound one and skipped
            // where nothing would change.
            if (item_->record()->bind) return advance();
            ui::confirm("装备进阶后将变成绑定装备，是否现在进阶？", advance, "children_equip_upgrade");
            return;
        }
        case ChildrenEquipRules::Step::LevelUp: {
            const int64_t have = energy_ ? ChildrenEquipRules::energyOf(*energy_, row->item_type()) : 0;
            // Energy equal to the need is enough. A need of 0, for a level past the list, never
            // stops the request here.
            if (have < ChildrenEquipRules::energyToRaise(*row, level))
                return ui::showTip(HtmlUtil::escape(ChildrenEquipRules::kindWord(row->item_type()) + "能量不足"));
            send::m_children_equip_up_level_tos(childId, id, worn);
            return;
        }
    }
}

// Finds the piece again by id and bag after the list was read anew, since its row may have moved.
// If it is not found the old row number stays, cut to the length of the list.
void ChildrenEquipUpgradeView::reselect(int64_t id, int64_t bagId) {
    rows_ = ChildrenModel::getChildrenEquipListInBag();
    if (rows_.empty()) return;
    for (int row = 1; row <= std::ssize(rows_); ++row) {
        const GoodsPtr& goods = rows_.at(row - 1);
        if (goods->id() == id && goods->record()->bagid == bagId) selected_ = row;
    }
    selected_ = std::min<int>(selected_, static_cast<int>(rows_.size()));
    list_->flushView(std::ssize(rows_));
    // Forces selectRow to take the new record even when the row number is the same, so the right
    // side shows the new level or grade.
    rebuilt_ = true;
    list_->select(selected_);
}

void ChildrenEquipUpgradeView::fleshUiAfterZhuLin(int64_t id, int64_t bagId) {
    ui::showTip("升级成功");
    reselect(id, bagId);
}

void ChildrenEquipUpgradeView::fleshUiAfterFengLin(int64_t id, int64_t bagId) {
    ui::showTip("进阶成功");
    reselect(id, bagId);
    // A piece of a new grade may stand elsewhere in the list, so it is scrolled into view.
    list_->scrollToIndex(selected_);
}

void ChildrenEquipUpgradeView::fleshViewAfterDestory() {
    buildList();
    // A list with rows redraws the right side through its selection. An empty one selects nothing,
    // so the old cards have to be hidden by this call.
    if (rows_.empty()) drawRight();
}

// --- The decompose panel

void ChildrenEquipFenJieView::build() {
    setTitleTxt("分 解");
    place("fenjieGrid", ui::newSimpleTableview({
                            .cell = "ChildrenEquipFenJieView.cell",
                            .columns = FENJIE_COLUMNS,
                            .updateCell =
                                [](TableCell& cell, int index) {
                                    auto& item = showGridCell(cell, *childrenEquipViewsModel().fenjieGridList, index);
                                    item.setClickCallback([](const GoodsPtr& tapped) {
                                        if (!tapped || tapped->id() <= 0) return;
                                        // The choice is stored before the event goes out, because
                                        // showSelected reads it from the model and not from the
                                        // event.
                                        childrenEquipViewsModel().selectFenJieData.set(tapped);
                                        dispatchEvent<EventType::CHILDREN_EQUIP_FENJIE_ITEM_SELECT>();
                                    });
                                },
                        }));
    place("decompose", ui::newGreen1Button("分 解", [] {
              const GoodsPtr& chosen = *childrenEquipViewsModel().selectFenJieData;
              // Nothing is chosen when the panel opens or after a decomposition, so the button
              // then asks for a choice and sends nothing.
              if (!chosen || chosen->typeId() <= 0) return ui::showTip("请选择需要分解的物品");
              send::m_children_equip_recycle_tos(chosen->id());
          }));
    // Registered before the first drawing, so a tap on any cell finds its listener.
    listen<EventType::CHILDREN_EQUIP_FENJIE_ITEM_SELECT>(&ChildrenEquipFenJieView::showSelected);
    updateEquipView();
}

void ChildrenEquipFenJieView::updateEquipView() {
    childrenEquipViewsModel().setFenJieData();
    // The chosen piece may be the one just decomposed, so the choice is dropped and has to be made
    // again before the next request.
    childrenEquipViewsModel().selectFenJieData.set(nullptr);
    get<TableView>("fenjieGrid").flushView(std::ssize(*childrenEquipViewsModel().fenjieGridList));
    showSelected();
}

void ChildrenEquipFenJieView::showSelected() {
    const GoodsPtr& chosen = *childrenEquipViewsModel().selectFenJieData;
    const bool shown = chosen && chosen->typeId() > 0;
    // Hidden first, so a cleared choice leaves no old icon or amount behind. Parts not placed yet
    // are simply skipped.
    for (const char* part : {"selected", "yieldCaption", "yield"})
        if (Node* drawn = find(part)) drawn->setVisible(false);
    if (!shown) return;
    place("selected", newPlainIcon(chosen));
    const auto row = gameconfig::children_equip_lv().find(chosen->typeId());
    const auto recycle = gameconfig::children_equip_recycle().find(chosen->typeId());
    // A type without a level row gives kind 0 and an empty word, so the caption reads "分解获得能量".
    setText("yieldCaption", "分解获得" + ChildrenEquipRules::kindWord(row ? row->item_type() : 0) + "能量");
    // The yield is the value already put into the piece plus the table's own amount for its type,
    // 960 + 480 = 1440 for example. Without a recycle row only the first part counts.
    setText("yield",
            text::number(chosen->record()->children_fengling.total_value + (recycle ? recycle->sale_get() : 0)),
            ui::color::green);
    // Undoes the hiding above for the two texts that may already have existed.
    setShown({"yieldCaption", "yield"}, true);
}

void ChildrenEquipFenJieView::fleshUiAfterFenJie() {
    // Plays once in the middle of the panel, while the grid underneath is already rebuilt and the
    // choice cleared.
    AnimationManager::showEffect(
        "zhuzaifenjie", *this, {.position = {getContentSize().width / 2, getContentSize().height / 2}, .loop = false});
    updateEquipView();
}
