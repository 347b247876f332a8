/*
 * Shows the gem panel with its two tabs and turns taps into inlay and compose requests. In the
 * inlay view a chosen kind decides which bag gems are listed, and a chosen gem decides the name,
 * attribute and charm texts; the server's answer returns as an event that redraws from the models.
 * In the synthesis view a kind fills the recipe list, and a chosen recipe sets the product, its
 * materials and the cost that compose() may ask to confirm. Both views count kinds by place from
 * 1, while GemstoneRules supplies the data.
 */
#include "features/forge/gemstone/GemstonePanel.h"

#include "base/Text.h"
#include "features/forge/forge/ForgeController.h"
#include "features/forge/gemstone/GemstoneController.h"
#include "features/forge/gemstone/GemstoneEvents.h"
#include "features/forge/gemstone/GemstoneRules.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/GoodsItem.h"
#include "runtime/events/Dispatcher.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Stack.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/NumberSelect.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabHost.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

// Tabs are counted from 1; this one opens when the request names none.
constexpr int INLAY_TAB = 2;
constexpr int64_t MOST_COMPOSES = 10;
// The material slots read from a recipe. It has to agree with the count that
// GemstoneRules::hasMaterialsFor checks, or a material could be shown and not checked.
constexpr int MATERIALS = 8;

using GemstoneRules::KINDS;

// Turns a place from 1 into an array index: place 2 is KINDS[1], kind 173. Place 0 would wrap to a
// huge index, which at() answers with an exception.
const GemstoneRules::GemKind& kindAt(int place) {
    return KINDS.at(static_cast<size_t>(place - 1));
}

}  // namespace

// A request without a type, or with a type that is no gem kind, gives start 0, and the inlay then
// begins on place 1. Type 173 gives 2. The tab's factory captures start by value, so it does not
// depend on this call's locals.
void GemstonePanel::build() {
    setTitleLabel("#gemstone/title.png");
    // An item of one of the gem kinds names the kind to start the inlay on.
    const int start = request_.type ? GemstoneRules::placeOfKind(*request_.type) : 0;
    ui::placeTabs(*this,
                  {
                      {"合成", [] { return std::make_unique<GemstoneSynthesisView>(); }},
                      {"镶嵌", [start] { return std::make_unique<GemstoneInlayView>(start > 0 ? start : 1); }},
                  },
                  {.index = request_.index.value_or(INLAY_TAB)});
}

// --- Inlay

void GemstoneInlayView::build() {
    // The reference is kept for the inlay listener below, which redraws this table.
    auto& kinds = place("kinds", ui::newSimpleTableview({
                                     .cell = "GemstoneInlayView.kind",
                                     .count = static_cast<int>(KINDS.size()),
                                     .updateCell =
                                         [](TableCell& cell, int index) {
                                             const auto& kind = kindAt(index);
                                             cell.setText("name", kind.name, ui::color::green);
                                             cell.setPicture("picture", GemstoneRules::kindPicture(kind));
                                             // Reads as inlaid over allowed, such as 2/3 for two
                                             // gems in a token that takes three; without a token
                                             // the second number is 0.
                                             cell.setText("count", text::number(GemstoneRules::inlaidCount(kind.kind)) +
                                                                       "/" + text::number(GemstoneRules::maxPerKind()));
                                         },
                                     .onSelect = [this](int index) { chooseKind(index); },
                                 }));
    place("gem", Node::make<GoodsItem>());
    place("inlay", ui::newGreen1Button("镶嵌", [this] { inlay(); })).kind(ButtonKind::Changes);
    place("inlaid", ui::newScrollview());
    place("realm", ui::opensPanel(ui::newTextButton("境界副本"), EventType::OPEN_CLOSE_REALM_COPY_PANEL));
    place("grid", ui::newSimpleTableview({
                      .cell = "GemstoneInlayView.cell",
                      .columns = 2,
                      .updateCell =
                          [this](TableCell& cell, int index) {
                              // Cells count from 1 and bagGems_ from 0. The index is valid as long
                              // as the grid was last flushed with the size of the present list,
                              // which refreshBag() sees to.
                              const GoodsPtr& gem = bagGems_.at(index - 1);
                              auto& item = cell.placeOnce("item", [] {
                                  return Node::make<GoodsItem>(nullptr, GoodsItemOptions{.isShowNum = true});
                              });
                              item.setModel(gem);
                              cell.setShown({"selected"}, gem == chosen_);
                          },
                      .onSelect = [this](int index) { chooseGem(bagGems_.at(index - 1)); },
                  }));
    // The capture of kinds refers to the table itself and not to a local of build(), so it holds
    // after build() returns. The inlaid counts are read afresh by the redraw, and the bag is
    // reread without moving the choice to the first gem.
    listen<EventType::GEMSTONE_INLAY_SUCC>([this, &kinds] {
        kinds.flushView();
        kinds.setItemSelected(place_);
        refreshBag(false);
    });
    // Passes false so that an unrelated change in the bag does not take the player's choice away.
    listen<EventType::BAG_GOODS_CHANGE>([this] { refreshBag(false); });
    // Comes last because selecting runs chooseKind(), which looks up "inlaid", "grid" and "gem";
    // they must have been placed by then.
    kinds.select(place_);
}

// Stores the place first, since refreshBag() reads it to know which gems to list. The lines of
// inlaid gems are built anew on each call, and the first bag gem of the kind becomes the chosen
// one.
void GemstoneInlayView::chooseKind(int place) {
    place_ = place;
    const auto lines = GemstoneRules::inlaidLines(kindAt(place).kind);
    auto column = ui::newColumn(4);
    if (lines.empty()) column->addItem(ui::newLabel("当前还没有镶嵌", 20, ui::color::green));
    // Two records of one gem type give a single line ending in X2.
    for (const auto& line : lines)
        column->addItem(ui::newLabel(line.name + "X" + text::number(line.records), 20, ui::color::def1));
    get<ScrollView>("inlaid").setContent(std::move(column));
    refreshBag(true);
}

// Rereads the bag into bagGems_ before touching the grid, whose cells index that list. With
// chooseFirst false the earlier choice is kept if its stack is still there, or passes to another
// stack of the same type; with true the first gem is chosen.
void GemstoneInlayView::refreshBag(bool chooseFirst) {
    bagGems_ = GemstoneRules::bagGemsOf(kindAt(place_).kind);
    auto& grid = get<TableView>("grid");
    grid.setVisible(!bagGems_.empty());
    setShown({"none"}, bagGems_.empty());
    if (bagGems_.empty()) {
        // Emptied first: choosing redraws the grid, which must not fill the cells of gems that have gone.
        grid.flushView(0);
        // An empty model has type 0, which chooseGem() takes as no choice: name and attribute are
        // blanked and the charm count becomes 0.
        chooseGem(GoodsModel::create());
        return;
    }
    // The null test has to come first, as the later conditions read through chosen_.
    if (chosen_ && std::ranges::find(bagGems_, chosen_) == bagGems_.end() && chosen_->typeId() != 0) {
        // The chosen stack has gone; a stack of the same gem takes its place.
        const auto same =
            std::ranges::find_if(bagGems_, [&](const GoodsPtr& gem) { return gem->typeId() == chosen_->typeId(); });
        chosen_ = same == bagGems_.end() ? nullptr : *same;
    }
    grid.flushView(std::ssize(bagGems_));
    if (chooseFirst) chooseGem(bagGems_.front());
}

void GemstoneInlayView::chooseGem(const GoodsPtr& gem) {
    // A null pointer and a model of type 0 both end as null here, so the other methods need to
    // test chosen_ for null alone.
    chosen_ = gem && gem->typeId() != 0 ? gem : nullptr;
    get<GoodsItem>("gem").setModel(gem ? gem : GoodsModel::create());
    setText("gemName", chosen_ ? chosen_->itemConfig().name() : "");
    const std::string attr = chosen_ ? GemstoneRules::attrLine(*chosen_, myRole().category()) : "";
    setText("attr", attr, ui::color::green);
    setShown({"attr"}, !attr.empty());
    const int64_t charms = chosen_ ? GemstoneRules::charmsFor(chosen_->typeId()) : 0;
    // With 2 charms needed and 1 held the text is red; with 2 held it has the default colour. A
    // need of 0 is met by any count.
    setText("charm", "消耗：宝石镶嵌符X" + text::number(charms),
            GemstoneRules::charmsHeld() >= charms ? ui::color::def1 : ui::color::red);
    // Redraws the cells so that the selection mark moves to the new choice.
    get<TableView>("grid").flushView();
}

// Needs both a chosen gem and a worn token, and tells the player which one is missing. What is
// sent are the ids of the worn token and of the bag stack, not item types. Nothing is changed
// locally; the view waits for the success event.
void GemstoneInlayView::inlay() {
    if (!chosen_) return ui::showTip("请选择镶嵌的宝石");
    const GoodsPtr target = GemstoneRules::inlayTarget();
    if (!target) return ui::showTip("请先佩戴境界令牌");
    GemstoneController::sendInlayToServer(target->id(), chosen_->id());
}

// --- Synthesis

void GemstoneSynthesisView::build() {
    // The names "kind1" to "kind5" are looked up again in chooseKind(), so both loops must build
    // them alike.
    for (int place = 1; place <= std::ssize(KINDS); ++place) {
        // Each kind shows its recipes: a page of the list, which the panel sweep turns as it does tabs.
        this->place("kind" + text::number(place), ui::newCustomButton(GemstoneRules::kindPicture(kindAt(place)),
                                                                      [this, place] { chooseKind(place); }))
            .leadsToAView();
    }
    place("list",
          ui::newList<gameconfig::composeRow>({.cell = "GemstoneSynthesisView.row"},
                                              [](TableCell& cell, const gameconfig::composeRow& recipe) {
                                                  const auto item = gameconfig::itemVO().find(recipe.composeId());
                                                  cell.setText("name", item ? item->name() : "", ui::color::green);
                                              }))
        .onSelect([this](const gameconfig::composeRow& recipe) { chooseRecipe(recipe); });
    place("product", Node::make<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true}));
    setText("name", "物品名字");
    place("materials", ui::newRow(8));
    place("count", ui::newNumberSelect({
                       .min = 1,
                       .max = MOST_COMPOSES,
                       .isAvailable =
                           [this](int64_t count) {
                               if (count < 1) return false;
                               // A count of 1 passes even before a recipe is chosen, while higher
                               // counts need a recipe and its materials. With 5 of a material that
                               // takes 2 a piece, 2 passes (4) and 3 is refused (6).
                               if (count == 1) return true;
                               if (!recipe_) {
                                   ui::showTip("请先选择铸造的装备");
                                   return false;
                               }
                               if (!GemstoneRules::hasMaterialsFor(*recipe_, count)) {
                                   ui::showTip("材料不足");
                                   return false;
                               }
                               return true;
                           },
                   }));
    place("compose", ui::newGreen1Button("合成", [this] { compose(); })).kind(ButtonKind::Changes);
    setShown({"ingotCaption"}, false);
}

void GemstoneSynthesisView::chooseKind(int place) {
    // The shown kind's button takes no touch, as a chosen tab does.
    for (int other = 1; other <= std::ssize(KINDS); ++other)
        get<UIButton>("kind" + text::number(other)).enable(other != place);
    auto& list = get<ListView<gameconfig::composeRow>>("list");
    // Refilled before the selection is read below, so that the selected row belongs to the new
    // kind.
    list.show(GemstoneRules::recipesOf(kindAt(place), myRole().category()));
    // The chosen row stays where it was, now a recipe of the new kind, and the product and its materials follow it,
    // so that what is shown is what "合成" makes.
    if (const gameconfig::composeRow* recipe = list.selectedItem()) return chooseRecipe(*recipe);
    // No row is selected, so everything a former recipe left on screen is cleared. An empty
    // recipe_ also makes compose() do nothing.
    recipe_.reset();
    get<GoodsItem>("product").setModel(nullptr);
    setText("name", "");
    get<Stack>("materials").clear();
    setShown({"ingotCaption"}, false);
    setText("ingots", "");
    goldToConfirm_ = 0;
}

// Makes the recipe current: product, materials, cost and count all follow from its row.
// chooseKind() comes through here too, so a change of kind leaves no remains of the former recipe.
void GemstoneSynthesisView::chooseRecipe(const gameconfig::composeRow& recipe) {
    // Kept as a copy, so it does not hang on the list's rows, which chooseKind() replaces.
    recipe_ = recipe;
    auto product = GoodsModel::create(recipe.composeId(), 1);
    get<GoodsItem>("product").setModel(product);
    // A product without an item row gets an empty name, as its configuration must not be read.
    setText("name", product->hasConfig() ? product->itemConfig().name() : "");
    auto& materials = get<Stack>("materials");
    materials.clear();
    for (int n = 1; n <= MATERIALS; ++n) {
        // A slot with no material or a count of zero is unused, and slots after it are still
        // looked at.
        if (recipe.material(n) == 0 || recipe.num(n) == 0) continue;
        materials.addItem(
            ui::newCostRow(config::Item{recipe.material(n), recipe.num(n)}, {.caption = "", .showName = false}));
    }
    const bool ingots = recipe.needBindSilver() > 0;
    setShown({"ingotCaption"}, ingots);
    setText("ingots", ingots ? text::number(recipe.needBindSilver()) : "", ui::color::green);
    goldToConfirm_ = ingots ? recipe.needBindGold() : 0;
    // The former count was checked against another recipe's materials, so it starts again at 1.
    get<NumberSelect>("count").setValue(1);
}

void GemstoneSynthesisView::compose() {
    if (!recipe_) return;
    // Read once and captured by value, so the confirmation sends what it named even if the choice
    // changes while it is open.
    const int64_t id = recipe_->composeId(), count = get<NumberSelect>("count").getValue();
    // Zero means there is nothing to confirm, and the request goes out at once. Otherwise the
    // amount is for the whole order: 50 for one and a count of 3 asks for 150.
    if (goldToConfirm_ <= 0) return ForgeController::sendCastingRequest(id, count);
    // The confirmation names what all the composes asked for cost together.
    ui::confirm(HtmlUtil::format("您将花费({}钻石)，进行铸造？", goldToConfirm_ * count),
                [id, count] { ForgeController::sendCastingRequest(id, count); });
}
