/*
 * Shows a list of equipment positions and, for the selected one, the material for the next level,
 * the suit bonus and the gains. Levels come from SuitModel and limits, costs and gains from the
 * config tables. A list selection runs through select(), which redraws the three detail blocks; a
 * change of slot information runs through updateView(), which forces the same redraw for the
 * unchanged position. Beside this runs a flash sale with its own countdown, started by
 * startFlashSale() and closed by endSale().
 */
#include "features/forge/forge/TiPinView.h"

#include "base/Text.h"
#include "config/ActIconConstant.h"
#include "config/derived/Forge.h"
#include "features/inventory/shop/ShopController.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/animation/Effects.h"
#include "game/items/BagModel.h"
#include "game/items/SuitController.h"
#include "game/items/SuitModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/shop.pb.h"
#include "runtime/util/Durations.h"
#include "tables/item_kind_name.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/Labels.h"
#include "ui/windows/PanelsAhead.h"

namespace {

// Both ends are included, so the list has ten rows, the same number as SUIT_PARTS.
constexpr int64_t FIRST_POSITION = 101, LAST_POSITION = 110;
constexpr int64_t TI_PIN_VIEW_HELP_TEXT = 135;
constexpr int64_t GIFT_TYPE = 16;
constexpr int64_t FLASH_SALE_SHOP = 9004;
constexpr int64_t SUIT_PARTS = 10;

/// The gains, in order; the first three are the attacks of classes 1, 2 and 3.
struct Gain {
    const char* caption;
    const char* column;
};
// The order matters: showGain() compares an entry's place, counted from 1, with the role's
// category for the first three entries.
constexpr Gain GAINS[] = {
    {"攻击:", "attack"}, {"仙力:", "magic"}, {"巫力:", "daoshu"}, {"防御:", "defense"}, {"魔防:", "mofang"}};

SuitModel& tiPinViewSuit() {
    return SuitModel::getInstance();
}

int64_t levelAt(int64_t position) {
    return tiPinViewSuit().getSlotLevel(SuitModel::TYPE_TI_PIN, position);
}

// Looks up the type first and then the position. The result is null when the position has no row,
// and callers check for that.
const gameconfig::cfg_slot_deifyRow* tiPinViewRowAt(int64_t position) {
    return gameconfig::cfg_slot_deify_byId()[SuitModel::TYPE_TI_PIN].find(position);
}

std::string tiPinViewPartName(int64_t position) {
    const auto row = gameconfig::item_kind_name().find(position);
    return row ? row->name() : "";
}

std::string tiPinViewSlotPicture(int64_t position) {
    return "icon/equip/" + text::number(position) + ".png";
}

/// The value of a level list at a level: the first entry is level 1's, and level 0 gives nothing.
int64_t atLevel(const std::vector<int64_t>& values, int64_t level) {
    // With the list 10, 25, 45, level 2 gives 25, while levels 0 and 4 both give 0. showGain()
    // relies on that 0 to leave out a gain with no next level.
    if (level <= 0 || level > std::ssize(values)) return 0;
    return values.at(level - 1);
}

// The health column depends on the role's category: category 2 reads "hp2".
std::string suitHealthColumn() {
    return "hp" + text::number(myRole().category());
}

/// What the stars keep clear of a row's right edge.
constexpr float TI_PIN_STARS_MARGIN = 6;

void fillRow(TableCell& row, const int64_t& position) {
    const int64_t level = levelAt(position);
    row.setPicture("icon", tiPinViewSlotPicture(position));
    row.setText("level", level > 0 ? text::number(level) : "").setVisible(level > 0);
    row.setText("name", tiPinViewPartName(position));
    const bool worn = WornModel::getInstance().getEquipsByLoadPosition(position) != nullptr;
    row.setText("notWorn", worn ? "" : "（未穿戴装备）", ui::color::red).setVisible(!worn);
    auto& stars = row.place("stars", ui::newRow(0));
    const auto* config = tiPinViewRowAt(position);
    // One star per possible level, lit up to the current one: level 2 of 5 gives two lit and three
    // dark. Without a config row no stars are added.
    for (int64_t star = 1; config && star <= config->max_level(); ++star)
        stars.addItem(ui::newSpr(star <= level ? "#forge/star_s_on.png" : "#forge/star_s_off.png"));
    // A position of many levels draws its stars smaller rather than past its row's edge.
    ui::shrinkToFit(stars, row.getWidth() - stars.getPositionX() - TI_PIN_STARS_MARGIN);
    ui::setRedPoint(row, tiPinViewSuit().isCanTiPin(position), "N");
}

}  // namespace

bool TiPinView::hasCanTiPinEquip() {
    return tiPinViewSuit().hasCanTiPinEquip();
}

void TiPinView::build() {
    std::vector<int64_t> positions;
    for (int64_t position = FIRST_POSITION; position <= LAST_POSITION; ++position) positions.push_back(position);
    list_ = &place("list", ui::newList<int64_t>({.cell = "TiPinView.row", .gap = 4, .defaultIndex = 1}, fillRow));
    list_->onSelect([this](const int64_t& position) { select(position); });
    list_->show(positions);

    place("raiseBtn", ui::newRed1Button("提品",
                                        [this] {
                                            // A selected_ of 0 means no position is chosen, and
                                            // nothing is sent.
                                            if (selected_ != 0)
                                                SuitController::m_equip_slot_deify_tos(selected_,
                                                                                       SuitModel::TYPE_TI_PIN, false);
                                        }))
        .kind(ButtonKind::Changes);
    place("help", ui::newHelpButton(TI_PIN_VIEW_HELP_TEXT));
    place("giftBtn", ui::opensPanel(ui::newYellow3Button("折扣礼包"), EventType::OPEN_CLOSE_SHENQI_ZHEKOUBUY_VIEW,
                                    {.type = GIFT_TYPE}));
    place("saleBtn", ui::newYellow3Button("限时抢购",
                                          [this] {
                                              // endSale() sets isOver_; from then on a press gives
                                              // the tip instead of opening the panel.
                                              if (isOver_) return ui::showTip("活动已结束");
                                              openPanel(EventType::OPEN_CLOSE_XIANSHIQIANGGOU_VIEW,
                                                        {.iconid = ActIconConstant::ICON_XIANSHIQIANGGOU_TIPIN});
                                          }))
        .leadsToAView();
    setText("name", "装备名称");
    setText("saleLeft", "", ui::color::red);
    startFlashSale();
    // Level changes reach the page through this watch, so the raise button only sends its request
    // and redraws nothing itself.
    watch(tiPinViewSuit().slotInfoChanged, [this] { updateView(); });
}

// The same position is skipped unless force is set. updateView() needs force because a raise
// changes the level but not the position.
void TiPinView::select(int64_t position, bool force) {
    if (position == selected_ && !force) return;
    selected_ = position;
    showMaterial(position);
    showSuit();
    showGain(position);
}

void TiPinView::showMaterial(int64_t position) {
    // The old icon and count go first, so that a position without a row or at its highest level,
    // which returns early below, does not keep those of the position shown before.
    removeChildByName("material");
    removeChildByName("materialCount");
    // Drops the subscription to the former material; otherwise its changes would go on writing
    // into "materialCount" for the wrong position.
    material_ = {};
    const int64_t level = levelAt(position);
    setText("name", tiPinViewPartName(position));
    setPicture("bigIcon", tiPinViewSlotPicture(position));
    setText("bigLevel", text::number(level + 1));
    const auto* row = tiPinViewRowAt(position);
    if (!row || level >= row->max_level()) return;
    place("material", ui::newGoodsIcon(config::Item{row->cost_id(), 1}));
    const GoodsPtr held = BagModel::getInstance().getKindOfGoodsModelByTypeid(row->cost_id());
    // Used for the first drawing and again for each later change of the goods record. It is
    // captured by value in the subscription because it must outlive this call, and it looks up row
    // and level anew each time instead of keeping old ones.
    const auto show = [this, position](int64_t have) {
        const auto* config = tiPinViewRowAt(position);
        if (!config) return;
        // The amount belongs to the level being reached: at level 2 of 5 it is the third entry of
        // the list. The limit keeps step at 5 once level 5 is reached, where 6 could run past the
        // list and make the need 0.
        const int64_t step = std::min(levelAt(position) + 1, config->max_level());
        const int64_t need = atLevel(config->num(), step);
        setText("materialCount", text::number(have) + " / " + text::number(need),
                need <= have ? ui::color::green : ui::color::red);
    };
    // If the bag holds none of the material, the count starts at 0 and there is no record to
    // subscribe to.
    show(held ? held->p_goods().num : 0);
    if (held)
        material_ =
            held->recordChanged.subscribe([show](const GoodsRecord& now, const GoodsRecord&, bool) { show(now.num); });
}

void TiPinView::showSuit() {
    const int64_t level = tiPinViewSuit().getTiPinSuitLevel();
    const auto& rows = gameconfig::cfg_slot_deify_suit_byId()[SuitModel::TYPE_TI_PIN];
    // A level without a suit row counts as 0 health, so the difference to the next suit also works
    // when no suit is active yet.
    const auto healthAt = [&](int64_t at) {
        const auto* row = rows.find(at);
        return row ? row->cell(suitHealthColumn()).asInt() : 0;
    };
    const auto* cur = rows.find(level);
    std::vector<Markup> lines;
    lines.push_back(HtmlUtil::join({"当前套装: ", level > 0 && cur ? HtmlUtil::colored(cur->name(), ui::color::white)
                                                                   : HtmlUtil::colored("未激活", ui::color::red)}));
    lines.push_back(HtmlUtil::join({"血量: +", healthAt(level)}));
    if (const auto* next = rows.find(level + 1)) {
        // Counts the parts for the next suit's level, not the current one: with suit level 2
        // active, the text shows how many of the ten parts count for level 3.
        const int parts = tiPinViewSuit().getSlotPartNumByLevel(SuitModel::TYPE_TI_PIN, level + 1);
        lines.push_back(HtmlUtil::join(
            {"下一套装: ",
             HtmlUtil::colored(HtmlUtil::join({next->name(), "(", parts, "/", SUIT_PARTS, ")"}), ui::color::green)}));
        lines.push_back(HtmlUtil::colored(
            HtmlUtil::join({"血量: +", healthAt(level + 1), "(+", healthAt(level + 1) - healthAt(level), ") ↑"}),
            ui::color::green));
        lines.push_back(
            HtmlUtil::colored("10个装备部位达到" + text::number(level + 1) + "级及以上激活", ui::color::red));
    } else {
        lines.push_back(HtmlUtil::join({"下一套装: ", HtmlUtil::colored("无", ui::color::red)}));
        lines.push_back(HtmlUtil::colored("已激活最高提品等级套装", ui::color::white));
    }
    // The lines are joined and set in one go, so a redraw replaces the whole block, whichever
    // branch was taken.
    setHtml("suitBox", HtmlUtil::lines(lines));
}

void TiPinView::showGain(int64_t position) {
    const auto* row = tiPinViewRowAt(position);
    const int64_t level = levelAt(position);
    // A missing row gets the same text as the highest level; the return also keeps row from being
    // dereferenced below.
    if (!row || level >= row->max_level()) {
        setHtml("gainBox", HtmlUtil::colored("该装备已提品到最高级", ui::color::red));
        return;
    }
    std::vector<Markup> lines;
    // A counter that hides the place() method inside this function. It goes up before the skips
    // below, so it stays in step with GAINS even when entries are left out.
    int place = 0;
    for (const Gain& gain : GAINS) {
        ++place;
        if (row->cell(gain.column).asText() == "0") continue;
        // Of the three attacks only the role's own is shown: category 2 skips places 1 and 3,
        // while defence and magic defence at places 4 and 5 pass for each category.
        if (place <= 3 && place != myRole().category()) continue;
        const std::vector<int64_t> values = row->cell(gain.column).asInts();
        // With the list 10, 25, 45 at level 1, current is 10 and next is 25, shown as 10 (+15). At
        // level 0, current is 0 and the whole first entry is the gain.
        const int64_t current = atLevel(values, level), next = atLevel(values, level + 1);
        if (next <= 0) continue;
        lines.push_back(
            HtmlUtil::join({std::string_view(gain.caption), " ", HtmlUtil::colored(current, ui::color::white),
                            HtmlUtil::colored(HtmlUtil::join({" (+", next - current, ") ↑"}), ui::color::green)}));
    }
    setHtml("gainBox", HtmlUtil::lines(lines));
}

void TiPinView::updateView() {
    // Redraws the rows, whose levels, stars and red points may have changed; the forced select()
    // then does the same for the detail blocks.
    list_->flushView();
    select(selected_, true);
    AnimationManager::showEffect("tipin", *this,
                                 {.position = get<Node>("material").getPosition() - Vec2{0, 40}, .loop = false});
}

void TiPinView::startFlashSale() {
    // With the icon off, the button and countdown are hidden, the button is disabled and the shop
    // is not asked for its items.
    if (!MainUIModel::getInstance().isIconOn(ActIconConstant::ICON_XIANSHIQIANGGOU_TIPIN)) {
        setShown({"saleBtn", "saleLeft"}, false);
        get<UIButton>("saleBtn").enable(false);
        return;
    }
    AnimationManager::showEffect("shop_roll", get<Node>("saleBtn"), {});
    // Connected before the request at the end, so the handler is in place when the answer arrives.
    ShopController::itemsOf(FLASH_SALE_SHOP).connect(*this, [this](const moxproto::m_shop_items_toc& sale) {
        // The first entry of time_list is used as the time left. Without a positive one no
        // countdown starts and isOver_ keeps its value.
        if (sale.time_list().empty() || sale.time_list(0) <= 0) return;
        isOver_ = false;
        sale_.lasting(
            sale.time_list(0),
            {.onSecond = [this](int64_t left) { setText("saleLeft", GameUtil::getFormatTimes4(left), ui::color::red); },
             .onEnd = [this] { endSale(); }});
    });
    ShopController::requestShopItems(FLASH_SALE_SHOP);
}

void TiPinView::endSale() {
    // Runs when the countdown ends. Besides hiding the button and the time left, it disables the
    // button and removes the "shop_roll" child, the name of the effect startFlashSale() showed on
    // it.
    isOver_ = true;
    setShown({"saleLeft", "saleBtn"}, false);
    get<UIButton>("saleBtn").enable(false);
    get<Node>("saleBtn").removeChildByName("shop_roll");
}
