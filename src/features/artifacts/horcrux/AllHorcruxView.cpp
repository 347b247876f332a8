/*
 * Shows one artifact at full level, how many are collected and which levels of the collection buff
 * are active. The page is first drawn with zero counts and grey links, and then asks for the
 * holes; the reply to that query, like a later equip reply, arrives as an event that makes it read
 * the counts from the models. Buff levels travel as text, in link targets and in buff names, and
 * horcruxDigitsOf turns them back into numbers.
 */
#include "features/artifacts/horcrux/AllHorcruxView.h"

#include <algorithm>

#include "base/Text.h"
#include "config/derived/Combat.h"
#include "features/artifacts/horcrux/HorcruxController.h"
#include "features/artifacts/horcrux/HorcruxEvents.h"
#include "features/artifacts/horcrux/HorcruxGrid.h"
#include "features/artifacts/horcrux/HorcruxModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/items/ItemActionEvents.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "runtime/screen/VisibleRect.h"
#include "tables/buffVO.h"
#include "tables/itemVO.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/NoThroughLayer.h"

namespace {

// Eighteen digits fit in int64_t whatever they are, while nineteen can exceed its limit of about
// 9.22e18.
constexpr int64_t MOST_DIGITS = 18;
/// Between the tapped link and its buff's tip.
constexpr float BUFF_TIP_GAP = 16;

HorcruxModel& allHorcruxViewModel() {
    return HorcruxModel::getInstance();
}

// The position in this list is the level, the first row being level 1. The static empty vector
// gives the function something lasting to refer to when the table has no such buff type.
const std::vector<gameconfig::buffVORow>& buffLevels() {
    static const std::vector<gameconfig::buffVORow> none;
    const auto* levels = gameconfig::buff_type().find(AllHorcruxView::COLLECTION_BUFF);
    return levels ? *levels : none;
}

void showTipWithoutButtons(const GoodsPtr& goods) {
    GoodsTip::showGoodsTip(goods, {.hideButtons = true});
}

}  // namespace

// "buff12" gives 12: the letters are skipped, then 1 becomes 1 * 10 + 2. Only digits advance the
// counter, since the increment is evaluated last, and digits after the eighteenth are ignored.
int64_t horcruxDigitsOf(const std::string& text) {
    int64_t number = 0;
    int64_t digits = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || ++digits > MOST_DIGITS) continue;
        number = number * 10 + (c - '0');
    }
    return number;
}

void AllHorcruxView::build() {
    place("ways",
          ui::newHtmlLabel(HtmlUtil::fontTable({{.text = "猎魂", .color = ui::color::green, .target = "hunt"},
                                                {.text = "    "},
                                                {.text = "魂器召唤石", .color = ui::color::green, .target = "stone"}}),
                           {.onLink = [](const std::string& target) {
                               if (target == "hunt") return openPanel(EventType::OPEN_CLOSE_HORCRUX_VIEW, {.index = 1});
                               const auto row = gameconfig::itemVO().find(SUMMONING_STONE);
                               GoodsPtr stone = GoodsModel::create(SUMMONING_STONE);
                               // Without a table row the stone is shown as not bound.
                               stone->setGoodsBindState(row && row->bind());
                               showTipWithoutButtons(stone);
                           }}));
    // The line has five pieces; showCollection overwrites the second with the number collected and
    // the fourth with the buff level, so their order must match the indexes used there.
    place("collected", ui::newMultiLabel(
                           {{"已收集"}, {"0", ui::color::green}, {"枚，已激活"}, {"0", ui::color::green}, {"级BUFF"}}));
    const auto& album = allHorcruxViewModel().getAllHunqiInfo();
    if (!album.empty()) updateHorcruxInfo(album.front().type_id());
    showBuffLinks(0);

    // Equipping and hole replies both refresh the counts. The controller dispatches the hole event
    // for refused openings too, so this also runs when nothing was opened.
    listen<events::M_HUNQI_EQUIP_TOC>([this] { showCollection(); });
    listen<events::M_HUNQI_HOLE_INFO_TOC>([this] { showCollection(); });
    listen<events::M_HORCRUX_TRAIN_ITEM_CLICK>([this](const HorcruxItemClick& click) {
        if (click.goodsModel) updateHorcruxInfo(click.goodsModel->typeId());
    });
    listen<events::M_HORCRUX_PUTON_PUTOUT>(HorcruxController::putOnOrOff);
    // Sent last, after the listeners are in place, because its reply is what first fills in the
    // counts.
    HorcruxController::m_hunqi_hole_info_tos(HorcruxController::HOLE_QUERY);
}

void AllHorcruxView::updateHorcruxInfo(int64_t typeId) {
    // An artifact not yet collected has no record to read, so a bare one with just the type id
    // stands in for its icon.
    const bool owned = allHorcruxViewModel().hasHunQi(typeId);
    const SoulArtifactRecord record =
        owned ? allHorcruxViewModel().getHorcruxInfo(typeId) : SoulArtifactRecord{.typeid_ = typeId};
    place("icon",
          std::make_unique<GoodsItem>(horcruxGoodsOf(record),
                                      GoodsItemOptions{.clickEnable = true, .clickCallback = showTipWithoutButtons}));
    setText("name", GameUtil::getItemName(typeId));
    setText("state", owned ? "（已收集）" : "（未收集）", owned ? ui::color::green : ui::color::red);
    // The effect text is taken from the row of the highest level, whatever level the player has
    // reached; without such a row the text is empty.
    const auto top = HorcruxModel::getHunqiUpInfo(typeId, HorcruxModel::maxLevel(typeId));
    setHtml("effect", HtmlUtil::colored(top ? HtmlUtil::fromDesign(top->desc()) : Markup(), ui::color::white));
}

void AllHorcruxView::showCollection() {
    auto& line = get<MultiLabel>("collected");
    line.setString(text::number(allHorcruxViewModel().getHaveHunQiNum()), 2);
    // The collected number is written before this check, so it is updated even when no collection
    // buff is active.
    const auto buffs = MainUIModel::getInstance().getActorBuffsByType(COLLECTION_BUFF);
    if (buffs.empty()) return;
    const auto row = gameconfig::buffVO().find(buffs.front().buff_id());
    // The level is read out of the buff's name, so a name containing the single digit 3 means
    // level 3. Further digits in a buff name would change the result.
    const int64_t level = row ? horcruxDigitsOf(row->buff_name()) : 0;
    line.setString(text::number(level), 4);
    showBuffLinks(level);
}

// With activeLevel 2, links 1 and 2 are green and the rest grey; 0 leaves all of them grey. A
// break comes before levels 4, 7 and so on, spaces between the others.
void AllHorcruxView::showBuffLinks(int64_t activeLevel) {
    Markup links;
    const auto& levels = buffLevels();
    for (size_t i = 0; i < levels.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const Color color = level <= activeLevel ? ui::color::green : ui::color::grey;
        if (i > 0) links += i % LINKS_PER_LINE == 0 ? Markup("<br/>") : Markup("    ");
        links = links +
                HtmlUtil::fontTable(
                    {{.text = text::number(level) + "级BUFF", .color = color, .target = "buff" + text::number(level)}});
    }
    place("buffs", ui::newHtmlLabel(links, {.width = 420})).onLinkAt([this](const std::string& target, Vec2 where) {
        showBuffTip(static_cast<int>(horcruxDigitsOf(target)), where);
    });
}

void AllHorcruxView::showBuffTip(int level, Vec2 where) {
    const auto& levels = buffLevels();
    const auto* row = nth(levels, level);
    // A level outside the list, such as the 0 that a target without digits yields, shows nothing
    // and leaves an open tip alone.
    if (!row) return;
    if (auto* old = buffTip_.get()) ui::removeSelf(*old);
    auto box = ui::newNoThroughLayer({.size = {300, 120}, .outclose = true, .layout = "HorcruxView.buffTip"});
    box->setText("title", row->buff_name(), ui::color::yellow);
    // The description holds the placeholder BUFF_VALUE, which is filled with this row's value.
    box->setHtml("desc", HtmlUtil::replaceAll(HtmlUtil::fromDesign(row->desc()), "BUFF_VALUE", row->buff_value()));
    auto& shown = place("buffTip", std::move(box));
    // Above the tapped spot, or below it where the screen's top is near, and wholly on the screen.
    const Rect screen = VisibleRect::getVisibleRect();
    const Size size = shown.getContentSize();
    Vec2 corner{where.x - size.width / 2, where.y + BUFF_TIP_GAP};
    // Tapped at y 700 under a screen top of 750, a tip 120 high would reach 836, so it moves
    // below, to 700 - 16 - 120 = 564.
    if (corner.y + size.height > screen.top()) corner.y = where.y - BUFF_TIP_GAP - size.height;
    // std::clamp needs a lower bound no greater than the upper one. Taking the maximum keeps that
    // true when the tip is larger than the screen, which then aligns it with the left or bottom
    // edge.
    corner.x = std::clamp(corner.x, screen.x, std::max(screen.x, screen.right() - size.width));
    corner.y = std::clamp(corner.y, screen.y, std::max(screen.y, screen.top() - size.height));
    // The corner was worked out as the tip's bottom left in world coordinates, so the anchor must
    // match and the point be converted to this layer's space.
    shown.setAnchorPoint(anchor::BOTTOM_LEFT);
    shown.setPosition(convertToNodeSpace(corner));
    buffTip_ = Handle<NoThroughLayer>(shown);
}
