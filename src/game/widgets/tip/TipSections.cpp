/*
 * Builds the scrolling part of an item tip. createTipContent() takes the rules that sectionsOf()
 * picks for the goods, lets each shown rule fill a fresh Section, and stacks those that received
 * something. The fillers read the goods' record and the item tables and write through Section's
 * helpers, which shrink single lines to the room they have. An empty Section is the signal that a
 * filler had nothing to tell, so a filler must add no title before it knows that it has content.
 */
#include "game/widgets/tip/TipSections.h"

#include "base/Log.h"
#include "base/Text.h"
#include "config/derived/Collections.h"
#include "config/fixed/ChineseMapConfig.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "platform/Files.h"
#include "runtime/state/DataGlobal.h"
#include "tables/hunqi_up.h"
#include "tables/item_kind_name.h"
#include "ui/text/CountDownLabel.h"
#include "ui/text/HtmlLabel.h"

namespace GoodsTip {
namespace {

// WIDE_GAP lies below a section unless its rule names another gap.
constexpr float LEFT_MARGIN = 24, TOP_MARGIN = 10, SECTION_GAP = 5, WIDE_GAP = 15;
// The one kind for which createItemNode() adds the record's experience.
constexpr int64_t CHILD_EXP_KIND = 412;
/// Values of the item table's `isShowDesc`.
constexpr int64_t DESC_AT_END = 1, DESC_AFTER_BASE = 2;

// Shrinks a text that is too wide instead of wrapping it, so the result stays a single line.
std::unique_ptr<Node> newLine(Parts parts, Color color, float width) {
    auto line = ui::newMultiLabel(std::move(parts), {FONT_SIZE, color});
    ui::shrinkToFit(*line, width);
    return line;
}

/// A text of the item table, rich text whose line feeds also break lines.
Markup withBreaks(std::string_view words) {
    // The line feeds are replaced before the parsing, so that they become breaks of the markup
    // like those written in the table.
    return HtmlUtil::fromDesign(text::replaceAll(words, "\n", "<br/>"));
}

void createLimitTimeNode(Section& section, const GoodsModel& goods) {
    const GoodsRecord& record = goods.p_goods();
    // createItemNode() calls this without any test, so the conditions are checked here. For
    // equipment the "expiry" rule tests only isLimitTime(); if the id or the end time is not
    // positive, the section stays empty and is dropped.
    if (!goods.isLimitTime() || record.id <= 0 || record.end_time <= 0) return;
    const auto left = [](int64_t seconds) { return "物品过期时间：" + GameUtil::getFormatTimes6(seconds); };
    auto label = CountDownLabel::until(record.end_time,
                                       {.format = left, .endedText = "物品已经过期", .timeColor = ui::color::red});
    label->applyPlacement({.fontSize = FONT_SIZE}, {}, TextAlign::Left);
    ui::shrinkToFit(*label, SECTION_WIDTH);
    section.addItem(std::move(label));
}

// The bare description, without the heading picture that createDescNode() may put above it.
void createSpcialRing(Section& section, const GoodsModel& goods) {
    section.richText(descriptionOf(goods));
}

void createDescNode(Section& section, const GoodsModel& goods) {
    // An item without a picture of its own gets the text alone.
    if (const std::string picture = goods.itemConfig().descUrl(); !picture.empty()) section.title(picture);
    section.richText(descriptionOf(goods));
}

void createHorcruxNode(Section& section, const GoodsModel& goods) {
    // The key joins type and level: type 5021 with a reinforce_result of 3 is looked up as 502103.
    // The two trailing digits leave room for levels 0 to 99. Without a row, the upgrade text is
    // left out and the description still shows.
    const auto level = gameconfig::hunqi_up().find(goods.typeId() * 100 + goods.p_goods().reinforce_result);
    section.title("title_shengqi");
    const Markup upgrade = level ? HtmlUtil::fromDesign(level->desc()) + "<br/><br/>" : Markup();
    section.richText(upgrade + descriptionOf(goods));
}

void createItemNode(Section& section, const GoodsModel& goods) {
    const GoodsRecord& record = goods.p_goods();
    Markup markup = descriptionOf(goods);
    // Both are needed: a position in the record of any other kind is not shown. The line is plain
    // text, so it is escaped before it joins the markup.
    if (const auto& place = record.trearure_pos; place && goods.kind() == ItemKind::TREASURE_MAP) {
        markup += HtmlUtil::lineBreak() +
                  HtmlUtil::escape(
                      fmt::format("宝藏地点：{}（{},{}）", GameUtil::getMapName(place->map_id), place->tx, place->ty));
    }
    if (goods.kind() == CHILD_EXP_KIND && record.exp > 0) markup += HtmlUtil::format("<br/>子女经验：{}", record.exp);
    section.title("title_des");
    section.richText(markup);
    // Shares the description's section, because sectionsOf() gives such goods a single rule and
    // thus no "expiry" section.
    createLimitTimeNode(section, goods);
}

// One row of the tip's plan. `name` becomes the section node's name, `shown` is settled when the
// list is built, and `gapBelow` is added only if `fill` put something into the section.
struct SectionRule {
    const char* name;
    void (*fill)(Section&, const GoodsModel&);
    bool shown = true;
    float gapBelow = WIDE_GAP;
};

// The order of the list is the order on screen. Horcruxes are tested first, so one that also
// counts as equipment still gets only its own section. Rows without a condition, such as "base"
// and "elite", rely on their filler to leave the section empty when there is nothing to tell.
std::vector<SectionRule> sectionsOf(const GoodsModel& goods) {
    if (goods.isHorcrux()) return {{"horcrux", createHorcruxNode}};
    if (!goods.isEquipGoods()) return {{"description", createItemNode}};

    const GoodsRecord& record = goods.p_goods();
    // Decides which of the two "description" rows is shown: 2 puts it after "holy", 1 puts it
    // last, and any other value shows neither. The two conditions exclude each other, so the name
    // is used once at most.
    const int64_t descPlace = goods.itemConfig().isShowDesc();
    const bool isRing = RoleModel::isSpecialRing(record.type) || RoleModel::isSpecialRingByTypeid(goods.typeId());
    return {
        {"engraving", createMingkeAttrNode, record.fuling_level > 0},
        {"base", createBaseAttrNode},
        {"holy", createShengEquipNode, goods.isShengOrShenEquip(), SECTION_GAP},
        {"description", createDescNode, descPlace == DESC_AFTER_BASE, SECTION_GAP},
        {"stars", createTiPinLevelNode, goods.isShowTiPinSuitAttr()},
        {"deify", createShenHuaAttrNode, goods.isShowShenHuaAttr()},
        {"elite", createEliteAttrNode},
        {"buff", createEquipBuffNode},
        {"buffSuit", createEquipBuffSuitNode, goods.isShowEquipBuffSuitAttr()},
        {"gems", createBaoShiXiangQian, goods.isEquipedInBaoShi()},
        {"deifySuit", createShenHuaSuitNode, goods.isShowSuitAttr()},
        {"partSuit", createPartSuitAttr, goods.isShowPartSuitAttr()},
        {"refinementSuit", createTiPinSuitNode, goods.isShowTiPinSuitAttr()},
        {"dragonSuit", createQinglongSuitNode, goods.isQinglongEquip()},
        {"smelt", createSmeltAttributeNode, record.ronglian > 0},
        {"specialRing", createSpcialRing, isRing},
        {"clothesSuit", createClothesSuitNode, goods.isInSuit(), SECTION_GAP},
        {"expiry", createLimitTimeNode, goods.isLimitTime(), SECTION_GAP},
        {"zodiacSuit", createZodiacSuitNode, goods.isZodiac()},
        {"alchemy", createXilianNode, !record.alchemist_prop_list.empty(), SECTION_GAP},
        {"seal", createMoyinAttr, !record.moyin_attr_list.empty(), SECTION_GAP},
        {"elementStone", createYuanjingNode, !record.fursuit_stone_list.empty(), SECTION_GAP},
        {"camp", createZhenYingAttrNode, goods.isZhenYingEqiup(), SECTION_GAP},
        {"description", createDescNode, descPlace == DESC_AT_END, SECTION_GAP},
    };
}

}  // namespace

// The picture goes in front of `beside` in one line, so both are shrunk together. "title_des"
// becomes "#background/title_des.png".
void Section::title(std::string_view picture, Parts beside) {
    beside.insert(beside.begin(), {.picture = fmt::format("#background/{}.png", picture)});
    auto heading = ui::newMultiLabel(std::move(beside), {.fontSize = FONT_SIZE, .gap = 4});
    ui::shrinkToFit(*heading, SECTION_WIDTH);
    addItem(std::move(heading));
}

void Section::line(Parts parts, Color color) {
    addItem(newLine(std::move(parts), color, SECTION_WIDTH));
}

// Cells start at fixed steps whatever their texts measure, so that rows of the same cell width
// line up. The last one gets what is left of the row: with cells of 120 the starts are 0, 120 and
// 240, and the third has 340 - 240 = 100.
void Section::cells(const Parts& texts, float cellWidth) {
    auto row = ui::newNode({SECTION_WIDTH, FONT_SIZE + 4});
    Vec2 position{0, row->getHeight() / 2};
    for (const LabelPart& cell : texts) {
        const float width = std::min(cellWidth, SECTION_WIDTH - position.x);
        ui::addChild(*row, newLine({cell}, ui::color::white, width), position, anchor::LEFT);
        position.x += cellWidth;
    }
    addItem(std::move(row));
}

void Section::richText(Markup markup, Color color) {
    addItem(ui::newHtmlLabel(std::move(markup),
                             {.width = SECTION_WIDTH, .fontSize = FONT_SIZE, .color = color, .lineGap = 5}));
}

// The hole is drawn with or without a stone. A stone whose icon file is missing is logged by name
// and leaves the hole empty, while the words still appear.
void Section::socket(const std::optional<gameconfig::itemVORow>& stone, const LabelPart& words) {
    auto hole = ui::newSpr("#background/baoshobg.png");
    if (stone) {
        const std::string path = "icon/goods/" + stone->groundPicId() + ".png";
        if (Files::getInstance().exists(path)) {
            ui::shrinkToFit(ui::addCentered(*hole, ui::newSpr(path)), hole->getWidth());
        } else {
            gprint("物品:{}groundPicId字段配制的icon图片不存在", stone->name());
        }
    }
    // The 8 is the gap handed to newRow() below, and the two must change together. A hole 40 wide
    // leaves 340 - 40 - 8 = 292 for the words.
    const float room = SECTION_WIDTH - hole->getWidth() - 8;
    addItem(ui::newRow(8, std::move(hole), newLine({words}, ui::color::def1, room)));
}

std::unique_ptr<Node> createTipContent(const GoodsModel& goods) {
    // The margins are empty nodes: this one heads the column, and another stands to its left in
    // the row returned at the end.
    auto column = ui::newColumn(0, ui::newNode({0, TOP_MARGIN}));
    for (const SectionRule& rule : sectionsOf(goods)) {
        if (!rule.shown) continue;
        auto section = Node::make<Section>();
        rule.fill(*section, goods);
        // Tested before anything is added, so that a section without content leaves no gap behind.
        if (section->getChildrenCount() == 0) continue;
        section->setName(rule.name);
        column->addItem(std::move(section));
        column->addItem(ui::newNode({0, rule.gapBelow}));
    }
    return ui::newRow(0, ui::newNode({LEFT_MARGIN, 0}), std::move(column));
}

std::string kindName(int64_t kind) {
    const auto row = gameconfig::item_kind_name().find(kind);
    return row ? row->name() : "";
}

std::string attrName(std::string_view key) {
    return std::string(chineseMapConfig::propertyMap(key).shortName);
}

// Categories 2 and 3 have their own attack and life keys; any other value takes the default set,
// so the list always has four keys in the same order.
std::vector<std::string> mainAttrKeys() {
    switch (dataGlobal().myCategory) {
        case 2: return {"magic", "defense", "mofang", "hp2"};
        case 3: return {"daoshu", "defense", "mofang", "hp3"};
        default: return {"attack", "defense", "mofang", "hp"};
    }
}

Markup descriptionOf(const GoodsModel& goods) {
    return withBreaks(goods.itemConfig().desc());
}

// A fashion piece counts as custom-made when the table indexed by fashion has its type id.
bool isActivatedFashion(const GoodsModel& goods) {
    return goods.isFashionEquip() && !gameconfig::fashion_customByFashion().contains(goods.typeId());
}

// A level of 0 counts as tier 1, while a level of 4 stays 4.
int64_t beastSoulTier(const GoodsModel& goods) {
    return std::max(goods.p_goods().fursuit_level, 1);
}

}  // namespace GoodsTip
