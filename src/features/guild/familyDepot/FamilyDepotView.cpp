/*
 * Draws the guild depot and the player's donatable bag items as two grids and turns taps on them
 * into requests to the guild. Cells, counts and the choice of pieces to destroy live in
 * FamilyModel; the view fills the model first and then draws from it. Requests leave as events or
 * through FamilyController, and the grids, count and buttons change when the matching update
 * events come back. The destroying state is held twice, in destroying_ for taps and in the model's
 * select flag for the marks, so enterDestroying and leaveDestroying set both together.
 */
#include "features/guild/familyDepot/FamilyDepotView.h"

#include "base/Text.h"
#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/util/Equipment.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "ui/controls/CheckBox.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/SystemGuideModule.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/DropDownMenu.h"

namespace {

constexpr int CELLS_A_ROW = 5;
constexpr int64_t DEPOT_HELP_TEXT = 91;

// One entry of the officers' filter: the caption and the highest gradeNeed it takes in, bound
// included. With 25, pieces needing 3 and 20 are chosen and one needing 40 is not.
struct GradeFilter {
    const char* label;
    int64_t grade;
};
/// The first matches nothing.
constexpr GradeFilter FILTERS[] = {{"请选择装备", -1}, {"5转及以下", 5},   {"15转及以下", 15},
                                   {"25转及以下", 25}, {"35转及以下", 35}, {"45转及以下", 45}};

FamilyModel& familyDepotViewModel() {
    return FamilyModel::getInstance();
}

// Empty cells carry id 0, so the id is tested first; after that an item must be worth some
// contribution and must not be bound.
bool isDonatable(const GoodsModel& goods) {
    return goods.id() > 0 && goods.itemConfig().family_cont() > 0 && !goods.p_goods().bind;
}

std::string goodsName(const GoodsModel& goods) {
    return goods.p_goods().is_suit ? "【神】" + goods.p_goods().name : goods.p_goods().name;
}

/// A grid of item cells, five to a row.
template <class Tap>
std::unique_ptr<Node> newGrid(const std::string& cell, GoodsList cells, Tap tap, std::function<bool(int)> isShown,
                              std::function<void(TableCell&, GoodsItem&)> filled = {}) {
    auto grid = ui::newList<GoodsPtr>(
        {.cell = cell, .columns = CELLS_A_ROW, .gap = 4},
        [tap, isShown = std::move(isShown), filled = std::move(filled)](TableCell& cell, const GoodsPtr& goods) {
            // Its tip opens by the grid's own tap, with the page's buttons.
            auto& icon = cell.placeOnce("icon", [&cell] {
                // The layout's marks of a better piece and of a chosen one are there before the item: they go over it.
                for (const auto mark : {"better", "chosen"}) cell.get(mark).setZOrder(1);
                return std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true});
            });
            // A cell can be filled more than once while its icon is placed once, so model and
            // visibility are set again on each fill.
            icon.setModel(goods);
            icon.setVisible(isShown(cell.getIndex()));
            icon.setClickCallback(tap);
            // The marks follow the cell's item, which an item that comes or goes changes in place.
            const auto showMarks = [&cell, goods] {
                cell.setShown({"better"}, goods->id() > 0 && GameUtil::isHaveBestEquip(*goods));
                // Needs both the destroying state and this id among the chosen, so a choice left
                // in the model shows no mark once the select flag is off.
                cell.setShown({"chosen"}, familyDepotViewModel().getAllSelect() &&
                                              familyDepotViewModel().isHavenSelectDesAll(goods->id()));
            };
            showMarks();
            icon.setGoodsModelHandlerCallBack(showMarks);
            if (filled) filled(cell, icon);
        });
    grid->show(cells);
    return grid;
}

}  // namespace

// The right to destroy is read once, here. A post gained or lost while the panel is open changes
// neither the buttons nor the tips until the panel is opened again.
FamilyDepotView::FamilyDepotView() : BasePanel({.style = 1}) {
    mayDestroy_ = familyDepotViewModel().isMasterOfFml();
}

void FamilyDepotView::build() {
    setTitleTxt("帮派仓库");
    setText("depotTitle", "帮派仓库");
    setText("bagTitle", "我的背包");
    place("help", ui::newHelpButton(DEPOT_HELP_TEXT));
    if (mayDestroy_) {
        place("destroyAll", ui::newRed1Button("一键销毁", [this] { enterDestroying(); }));
        place("filter", ui::newTextButton(FILTERS[0].label, [this] { pickFilter(); }));
        // The smaller faces, so that the line of the destroying state holds the exchange, the filter and both.
        place("destroy", ui::newRed3Button("销 毁", [this] { destroyChosen(); }));
        place("cancel", ui::newBlue3Button("取 消", [this] { leaveDestroying(); }));
        // Brings the buttons and the model's choice to their resting state, whatever an earlier
        // opening left there. The filter button must already be placed, since its caption is
        // reset.
        leaveDestroying();
    }
    // The model is given its size before showDepot reads the cells from it. A level without a
    // config row counts as 0 cells.
    const auto row = familyDepotViewModel().getFamilyConfigByLevel();
    familyDepotViewModel().initFamilyDepotModel(row ? row->depot_grid() : 0);
    showDepot();
    showBag();
    setText("contribution", "贡献度：" + text::number(familyDepotViewModel().myMemberContribution()));
    place("canExchange", ui::newCheckBoxButton({.label = "可兑换",
                                                .selected = familyDepotViewModel().get_depot_select_duihuan(),
                                                .onChange = [](bool on) {
                                                    // Stored before the request goes out, and kept in
                                                    // the model, so the box opens as it was last set.
                                                    // With 300 contribution, pieces costing 100, 500 and
                                                    // 800 leave only the first listed, while the count
                                                    // still reads all three.
                                                    familyDepotViewModel().set_depot_select_duihuan(on);
                                                    dispatchEvent<EventType::REQUEST_FAMILY_DEPOTINFO>();
                                                }}));
    // Stands only until the first FAMILY_DEPOT_EQUIP_UPDATA, when showCount writes the real
    // numbers.
    setText("count", "数量:1/1");
    place("exchange", ui::newGreen1Button("贡献换元宝", [] { FamilyController::getInstance().openExchange(); }));
    watch(familyDepotViewModel().selfPage, [this](int kind) {
        if (kind == FAMILY_MY_CONTRIBUTION)
            setText("contribution", "贡献度：" + text::number(familyDepotViewModel().myMemberContribution()));
    });
    listen<EventType::FAMILY_DEPOT_DATA_UPDATA>(&FamilyDepotView::showDepot);
    listen<EventType::FAMILY_DEPOT_EQUIP_UPDATA>(&FamilyDepotView::showCount);
    listen<EventType::FAMILY_DEPOT_EQUIP_UPDATA_ALL>(&FamilyDepotView::leaveDestroying);
    // An added item that can't be donated is ignored; for the others the model's answer decides
    // whether the whole grid is built again.
    listen<EventType::BAG_GOODS_ADD>([this](const GoodsPtr& goods) {
        if (!goods || !isDonatable(*goods)) return;
        if (familyDepotViewModel().addFamilyDepotMyBagGoods(goods)) showBag();
    });
    // No redraw here: the model empties the cell's item in place, and the icon's own callback then
    // updates the marks.
    listen<EventType::GOODS_FOR_FAMILY_REMOVE>(
        [](const GoodsRecord& record) { familyDepotViewModel().removeFamilyDepotMyBagGoods(record.id); });
    // The mark of a better piece depends on what is worn, so a change of equipment makes the marks
    // of both grids stale.
    listen<EventType::ROLE_EQUIP_CHANGED>([this] {
        showDepot();
        showBag();
    });
}

// showBag stores -1 when the bag held no guide item; the guide key is then left alone, and a later
// visit can still guide.
void FamilyDepotView::onExit() {
    if (familyDepotViewModel().getFamilyDepotGuideId() >= 0) familyDepotViewModel().setGuideKey();
    BasePanel::onExit();
}

void FamilyDepotView::showDepot() {
    const int64_t open = familyDepotViewModel().getFamilyDepotOpenGridNum();
    GoodsList cells = familyDepotViewModel().getFamilyDepot();
    // Shortens the view's own copy of the list, never the model's. Cells are numbered from 1, so
    // with 20 open the numbers 1 to 20 show their icon.
    if (static_cast<int64_t>(cells.size()) > open) cells.resize(open);
    place("depot", newGrid(
                       "FamilyDepotView.cell", cells, [this](const GoodsPtr& goods) { tapDepotCell(goods); },
                       [open](int number) { return number <= open; }));
}

// Gathers the donatable items in bag order, except that the first one with a gradeNeed above 0 is
// moved to the front for the guide. Items needing 0, 3 and 20 come out as 3, 0, 20.
void FamilyDepotView::showBag() {
    GoodsList donatable;
    GoodsPtr guide;
    for (const GoodsPtr& goods : BagModel::getInstance().getAllBagGoodsByBagPosition()) {
        if (!goods || !isDonatable(*goods)) continue;
        GoodsPtr shared = GoodsModel::createWithPGoods(goods->record());
        if (!guide && goods->itemConfig().gradeNeed() > 0) {
            guide = shared;
        } else {
            donatable.push_back(shared);
        }
    }
    familyDepotViewModel().setFamilyDepotGuideId(guide ? guide->p_goods().position : -1);
    if (guide) donatable.insert(donatable.begin(), guide);
    // The grid below is drawn from the model's list and not from `donatable`, so the model has to
    // be filled first.
    familyDepotViewModel().initFamilyDepotMyBag(donatable);
    // guided_ keeps the guide to one showing for each opening, though showBag may run many times;
    // the cell callback tests it again because the first cell can be refilled within one grid.
    const bool guides = guide && familyDepotViewModel().getGuideKey() == 0 && !guided_;
    place("bag", newGrid(
                     "FamilyDepotView.cell", familyDepotViewModel().getFamilyDepotMyBag(),
                     [this](const GoodsPtr& goods) { tapBagCell(goods); }, [](int) { return true; },
                     [this, guides](TableCell& cell, GoodsItem& icon) {
                         // At the guide item, the grid's first cell, from above the page, which the grid would cut
                         // off; once, as the cell is first filled.
                         if (!guides || guided_ || cell.getIndex() != 1) return;
                         guided_ = true;
                         SystemGuideModule::addGuideOnViewChild(
                             *this, icon, {.dir = 5, .say = "选择捐献装备", .isTouchEnable = true});
                     }));
}

void FamilyDepotView::showCount() {
    const auto row = familyDepotViewModel().getFamilyConfigByLevel();
    setText("count", fmt::format("数量:{}/{}", familyDepotViewModel().getDepoatAllNum(), row ? row->depot_grid() : 0));
}

// While destroying, a tap hands the piece to the model's choice and redraws the marks; otherwise
// it opens the tip, where officers get a second button.
void FamilyDepotView::tapDepotCell(const GoodsPtr& goods) {
    if (!goods || goods->id() == 0) return;
    if (destroying_) {
        familyDepotViewModel().setXiaoHuiData(goods->id());
        return showDepot();
    }
    std::vector<GoodsTipExtraButton> buttons{{"兑换物品", [](const GoodsPtr& item) {
                                                  dispatchEvent<EventType::REQUEST_FAMILY_DEPOT_TAKEOUT>({item->id()});
                                              }}};
    if (mayDestroy_) {
        buttons.push_back(
            {"销毁物品", [](const GoodsPtr& item) {
                 // The id is taken when the question opens, because the item's model may change in
                 // place before the player answers.
                 ui::createAlertView(
                     {.desc = HtmlUtil::format("您确定要销毁物品【{}】吗？", goodsName(*item)),
                      .btns = {{"取消"},
                               {"确定",
                                [id = item->id()] { dispatchEvent<EventType::REQUEST_FAMILY_DEPOT_DESTROY>({id}); }}},
                      .alertTag = "destroyDepotGoods",
                      .needCheckBox = false});
             }});
    }
    GoodsTip::showGoodsTip(goods,
                           {.hideButtons = true, .noCompare = true, .extraButtons = buttons, .isGuildDepot = true});
}

void FamilyDepotView::tapBagCell(const GoodsPtr& goods) {
    if (!goods || goods->id() == 0) return;
    // Read at the tap, so the tip's hint keeps the same answer for as long as it is open. It
    // applies to whichever item is tapped, not just the guide item.
    const bool guide = familyDepotViewModel().getGuideKey() == 0;
    GoodsTip::showGoodsTip(
        goods, {.hideButtons = true,
                .noCompare = true,
                .extraButtons = {{.label = "捐献物品",
                                  .onClick =
                                      [](const GoodsPtr& item) {
                                          dispatchEvent<EventType::REQUEST_FAMILY_DEPOT_PUTIN>({item->id()});
                                      },
                                  .isShowGuide = [guide] { return guide; },
                                  .guideText = "点击捐献"}}});
}

// Needs no redraw, since leaveDestroying has emptied the choice and there is no mark to show yet.
void FamilyDepotView::enterDestroying() {
    destroying_ = true;
    familyDepotViewModel().setAllSelect(true);
    setShown({"filter", "destroy", "cancel"}, true);
    setShown({"destroyAll"}, false);
}

void FamilyDepotView::leaveDestroying() {
    // The update event reaches members without the right too, and for them build placed no filter
    // button to reset.
    if (!mayDestroy_) return;
    destroying_ = false;
    familyDepotViewModel().setAllSelect(false);
    familyDepotViewModel().setAllXiaoHuiDataNull();
    filter_ = 1;
    get<UIButton>("filter").setString(FILTERS[0].label);
    setShown({"filter", "destroy", "cancel"}, false);
    setShown({"destroyAll"}, true);
    // build calls this before it draws the grid, hence the look for it; later calls redraw to take
    // the marks away.
    if (find("depot")) showDepot();
}

void FamilyDepotView::pickFilter() {
    std::vector<std::string> labels;
    for (const auto& each : FILTERS) labels.emplace_back(each.label);
    ui::showDropDownMenuUnder(
        get<Node>("filter"),
        {.names = labels, .listener = guard([this](int64_t entry) { chooseFilter(static_cast<int>(entry)); })});
}

// Entries count from 1, as the menu reports them. A new grade replaces the former choice,
// hand-picked pieces included: entry 4 is grade 25, which takes pieces needing 3 and 20 and leaves
// one needing 40.
void FamilyDepotView::chooseFilter(int entry) {
    if (entry < 1 || entry > static_cast<int>(std::size(FILTERS))) return;
    filter_ = entry;
    get<UIButton>("filter").setString(FILTERS[entry - 1].label);
    if (!destroying_) return;
    familyDepotViewModel().setAllXiaoHuiDataNull();
    const int64_t grade = FILTERS[entry - 1].grade;
    for (const GoodsPtr& goods : familyDepotViewModel().getFamilyDepot())
        if (goods->id() > 0 && goods->itemConfig().gradeNeed() <= grade)
            familyDepotViewModel().setXiaoHuiData(goods->id());
    showDepot();
}

// The list is copied, so the request names exactly the pieces the question counted, whatever is
// chosen meanwhile. Confirming doesn't end the destroying state; FAMILY_DEPOT_EQUIP_UPDATA_ALL
// does.
void FamilyDepotView::destroyChosen() {
    const auto chosen = familyDepotViewModel().getAllXiaoHuiData();
    if (chosen.empty()) return ui::showTip("请选择需要销毁的装备");
    ui::createAlertView(
        {.desc = HtmlUtil::format("您确定要销毁以上{}件装备吗？", chosen.size()),
         .btns = {{"取消"}, {"确定", [chosen] { FamilyController::m_fmldepot_destroy_all_tos(chosen); }}},
         .alertTag = "destroyDepotGoodsAll",
         .needCheckBox = false});
}
