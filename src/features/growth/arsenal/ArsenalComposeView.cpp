#include "features/growth/arsenal/ArsenalComposeView.h"

#include "base/Text.h"
#include "config/derived/Forge.h"
#include "features/forge/forge/ForgeController.h"
#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/GoodsItem.h"
#include "tables/equip_fursuit_fight.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/FoldingMenu.h"
#include "ui/text/Labels.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int64_t FIRST_SORT = 22, LAST_SORT = 27;
constexpr int MATERIAL_SLOTS = 8;
constexpr int64_t FIRST_PIECE_KIND = 921, LAST_PIECE_KIND = 930;
constexpr const char* FIRST_LEVEL = "1阶";

bool isForMyClass(const gameconfig::composeRow& recipe) {
    return recipe.roleType() == 0 || recipe.roleType() == myRole().category();
}

bool isPiece(const gameconfig::itemVORow& item) {
    return item.kind() >= FIRST_PIECE_KIND && item.kind() <= LAST_PIECE_KIND;
}

GoodsPtr productOf(int64_t typeId) {
    // The first model serves only to read the item's configured binding, which the second is then
    // created with.
    const GoodsPtr plain = GoodsModel::create(typeId, 1);
    return GoodsModel::create(config::Item{typeId, 1, plain->itemConfig().bind()});
}

std::string productName(const GoodsModel& product) {
    return (isPiece(product.itemConfig()) ? FIRST_LEVEL : "") + product.itemConfig().name();
}

bool isWornAtItsKind(const GoodsModel& product) {
    // The item's kind doubles as its load position. Goods with id 0 count as an empty place.
    const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(product.itemConfig().kind());
    return worn && worn->id() != 0;
}

}  // namespace

// Takes the title of the first recipe for the role's class in each sort, in sort order. A sort
// without one is left out, so line numbers can't be turned back into sorts; recipes are found by
// title instead.
std::vector<std::string> ArsenalComposeView::tabTitles() {
    std::vector<std::string> titles;
    for (int64_t sort = FIRST_SORT; sort <= LAST_SORT; ++sort) {
        for (const auto recipe : gameconfig::compose()) {
            if (recipe.sortid() != sort || !isForMyClass(recipe)) continue;
            titles.push_back(recipe.titleName());
            break;
        }
    }
    return titles;
}

std::vector<gameconfig::composeRow> ArsenalComposeView::recipesOf(const std::string& title) {
    std::vector<gameconfig::composeRow> recipes;
    if (const auto* group = gameconfig::compose2().find(title))
        for (const auto& recipe : *group)
            if (isForMyClass(recipe)) recipes.push_back(recipe);
    // The order by id fixes which recipe an entry number means, for the captions and for choose
    // alike.
    std::ranges::sort(recipes, {}, &gameconfig::composeRow::id);
    return recipes;
}

void ArsenalComposeView::build() {
    titles_ = tabTitles();
    place("icon", std::make_unique<GoodsItem>(GoodsModel::create(), GoodsItemOptions{.clickEnable = true}));
    setText("name", "");
    setText("status", "");
    place("power", ui::newLabelAtlas("/0", {.picture = "number/forgenum.png", .cell = {21, 27}, .first = '/'}));
    place("materials", ui::newRow(12));
    place("composeBtn", ui::newRed1Button("合 成", [this] { compose(); })).kind(ButtonKind::Changes);
    showRight(false);
    // Placed last, because its callbacks write to the controls above, which must exist by then.
    place("menu", ui::newFoldingMenu({.headers = titles_,
                                      .entries = [this](int line) { return captionsOf(line); },
                                      .onSelect = [this](int line, int entry) { choose(line, entry); },
                                      .onCollapse = [this](int) { showRight(false); }}));
    listen<EventType::ROLE_EQUIP_CHANGED>([this] {
        get<FoldingMenu>("menu").refresh();
        // Choosing the same entry again renews the worn status, on which the question before
        // composing depends.
        if (line_ != 0) choose(line_, entry_);
    });
}

const std::vector<gameconfig::composeRow>& ArsenalComposeView::recipesOfLine(int line) {
    // Recipes are collected once per line and then kept. A line outside the titles gets an empty
    // list, which choose answers by hiding the right side.
    auto [entry, added] = recipes_.try_emplace(line);
    if (added && line >= 1 && line <= std::ssize(titles_)) entry->second = recipesOf(titles_.at(line - 1));
    return entry->second;
}

// An equipment product says whether the role wears something where it would go.
std::vector<std::string> ArsenalComposeView::captionsOf(int line) {
    std::vector<std::string> captions;
    for (const auto& recipe : recipesOfLine(line)) {
        const GoodsPtr product = productOf(recipe.composeId());
        std::string caption = productName(*product);
        // Products that aren't equipment get no such suffix.
        if (product->isEquipGoods()) caption += isWornAtItsKind(*product) ? " 已穿戴" : " 未穿戴";
        captions.push_back(std::move(caption));
    }
    return captions;
}

void ArsenalComposeView::choose(int line, int entry) {
    const auto& recipes = recipesOfLine(line);
    if (entry < 1 || entry > std::ssize(recipes)) return showRight(false);
    line_ = line;
    entry_ = entry;
    const auto& recipe = recipes.at(entry - 1);
    productId_ = recipe.composeId();
    const GoodsPtr product = productOf(productId_);
    get<GoodsItem>("icon").setModel(product);
    occupied_ = product->isEquipGoods() && isWornAtItsKind(*product);
    const bool piece = isPiece(product->itemConfig());
    const auto firstLevel = gameconfig::equip_fursuit_fight().find(1);
    // A piece shows the combat power of the first level's row, in keeping with the level in its
    // name; other products show their own.
    const int64_t power = piece && firstLevel ? firstLevel->combat_power() : product->itemConfig().combatPower();
    // The slash is the first glyph of the digit picture and stands before the number.
    get<DigitLabel>("power").setString("/" + text::number(power));
    setText("name", productName(*product), ui::goodsColor(product->itemConfig().color()));
    if (product->isEquipGoods()) {
        setText("status", occupied_ ? "已穿戴" : "未穿戴", occupied_ ? ui::color::green : ui::color::red);
    } else {
        setText("status", "");
    }
    showMaterials(recipe);
    showRight(true);
}

void ArsenalComposeView::showMaterials(const gameconfig::composeRow& recipe) {
    auto& row = get<Stack>("materials");
    row.clear();
    for (int slot = 1; slot <= MATERIAL_SLOTS; ++slot) {
        const std::string n = std::to_string(slot);
        const int64_t material = recipe.cell("material" + n).asInt(), num = recipe.cell("num" + n).asInt();
        // An unused slot gets a node without size, so that each slot still has its own child in
        // the row.
        if (material == 0 || num == 0) {
            row.addItem(ui::newNode({0, 0}));
            continue;
        }
        auto& cost = row.addItem(ui::newCostRow(config::Item{material, num}, {.caption = "", .showName = false}));
        // Greys out a material that the role doesn't have enough of.
        cost.setGrey(!cost.isMet());
    }
}

void ArsenalComposeView::showRight(bool shown) {
    setShown({"icon", "name", "status", "power", "powerBox", "materials", "composeBtn"}, shown);
    // Hiding also forgets the product, so compose does nothing until an entry is chosen again.
    if (!shown) productId_ = 0;
}

void ArsenalComposeView::compose() {
    if (productId_ == 0) return;
    const int64_t product = productId_;
    // Keeps its own copy of the product, so confirming the question later sends what was chosen
    // when the button was pressed, even if the menu has moved on.
    const auto send = [product] { ForgeController::sendCastingRequest(product, 1); };
    // Only a product whose place is already taken needs the question; any other is sent straight
    // away.
    if (!occupied_) return send();
    ui::createAlertView({.desc = "当前已穿戴该装备，是否继续合成？", .btns = {{"取消"}, {"确定", send}}});
}
