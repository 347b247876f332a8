// The sections that tell of a piece's own attributes.

#include <fmt/format.h>

#include "base/Text.h"
#include "config/derived/EquipmentLines.h"
#include "config/derived/Forge.h"
#include "game/items/SuitModel.h"
#include "game/items/WardrobeModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Equipment.h"
#include "game/widgets/tip/TipSections.h"
#include "tables/children_equip_lv.h"
#include "tables/fengling.h"
#include "tables/ronglian.h"
#include "ui/text/HtmlUtil.h"

namespace GoodsTip {
namespace {

constexpr Color ACTIVE_GREEN{51, 241, 56}, ELITE_PINK{233, 107, 175}, GEM_BLUE{84, 144, 199};
constexpr int REFINEMENT_STARS = 9, GEM_HOLES = 4;
/// Smelt attributes beyond these are the rare ones.
constexpr int64_t COMMON_SMELT_ATTRS = 3;

// Positions count from 1, as the callers below pass them. Where the list has no such entry the
// result is 0, so a short list reads as "+0" or drops the line, depending on the caller.
int64_t valueAt(const std::vector<int64_t>& values, int64_t position) {
    const int64_t* value = nth(values, position);
    return value ? *value : 0;
}

int64_t slotLevel(SuitModel::Line line, const GoodsModel& goods) {
    return SuitModel::getInstance().getEquipsParsTaoZuangLvlByKind(line, goods.kind(), goods.is_other_equip);
}

// The two flags are independent: `isCurrent` picks the heading, `isActive` the wording and the
// colours. A fashion with nothing activated yet is therefore current but grey.
void createFashionAttrBlock(Section& section, const GoodsModel& goods, bool isCurrent, int count, bool isActive) {
    if (!isCurrent) {
        section.title("title_next");
    } else if (count == WardrobeModel::MAX_ACTIVATIONS) {
        section.title("title_full");
    } else {
        section.title("title_current",
                      {{text::fill("该件时装最多可激活%d次", WardrobeModel::MAX_ACTIVATIONS), LIGHT_BLUE}});
    }
    if (isActive) {
        section.title("2", {{text::fill("激活%d件时获得属性（已激活）", count), ACTIVE_GREEN}});
    } else {
        section.title("baoshobg", {{text::fill("激活%d件时获得属性", count), ui::color::grey}});
    }

    // The headings are already in the section by now, so a stage without a row leaves them
    // standing alone.
    const auto* stage = WardrobeModel::getOneTypeFashion(goods.typeId()).find(count);
    if (!stage) return;
    const Color color = isActive ? ui::color::white : ui::color::grey;
    section.line(fmt::format("攻击：{}", stage->attack(myRole().category())), color);
    section.line(fmt::format("防御：{}", stage->defence()), color);
    section.line(fmt::format("魔防：{}", stage->magic_defence()), color);
    if (!stage->spedesc().empty()) section.richText(HtmlUtil::fromDesign(stage->spedesc()), color);
}

// With no piece activated there is one grey block for stage 1. With 1 activated, and more
// possible, stage 1 is shown as active and stage 2 in grey below it. At the maximum only the
// active block is left, as there is no next stage to look up.
void addFashionBlocks(Section& section, const GoodsModel& goods) {
    const int count = WardrobeModel::getInstance().getOneClothesState(goods.typeId());
    createFashionAttrBlock(section, goods, true, std::max(count, 1), count > 0);
    if (count > 0 && count < WardrobeModel::MAX_ACTIVATIONS)
        createFashionAttrBlock(section, goods, false, count + 1, false);
}

// The refinement note can stand before either of the others, but those two exclude each other: the
// `children_fengling` level is read only while the `fengling` level is 0.
std::string baseTitleNotes(const GoodsModel& goods) {
    const GoodsRecord& record = goods.p_goods();
    std::string notes;
    if (goods.isShowTiPinSuitAttr()) notes = fmt::format("  (提品等级 +{})", slotLevel(SuitModel::TYPE_TI_PIN, goods));
    if (record.fengling.level > 0) return notes + fmt::format("(注灵等级+{})", record.fengling.level);
    if (record.children_fengling.level > 0) return notes + fmt::format("(等级{})", record.children_fengling.level);
    return notes;
}

/// What infusion adds to one attribute. The tables' lists begin at level 0.
std::string spiritPart(const GoodsModel& goods, const std::string& key) {
    // Level 2 reads position 3, because position 1 holds level 0. A missing row counts as a bonus
    // of 0.
    const auto bonus = [&](const std::optional<config::Row>& row, int64_t level) {
        return row ? valueAt(row->cell(key).asInts(), level + 1) : 0;
    };
    const GoodsRecord& record = goods.p_goods();
    if (record.fengling.level > 0)
        return fmt::format(" (灵+{})", bonus(gameconfig::fengling().find(goods.typeId()), record.fengling.level));
    if (record.children_fengling.level <= 0) return "";
    // Unlike the `fengling` part above, which is written even as "+0", this one is left out when
    // the table gives nothing.
    const int64_t value = bonus(gameconfig::children_equip_lv().find(goods.typeId()), record.children_fengling.level);
    return value > 0 ? fmt::format(" (+{})", value) : "";
}

// The bonus lists carry no keys and are matched to the lines by position alone, so all three must
// keep the same order. For the second line, {10, 20} and {1} give " ( 强+20  升+0 )".
void addBaseLines(Section& section, const GoodsModel& goods, const std::vector<EquipAttrLine>& lines) {
    const auto strengthened = goods.getEquippedReinforceAttr();
    const auto sublimated = goods.getEquippedSublimationAttr();
    int64_t position = 0;
    for (const EquipAttrLine& attr : lines) {
        ++position;
        std::string words = fmt::format("{}: {}", attr.name, attr.baseVal);
        if (!strengthened.empty()) {
            words += fmt::format(" ( 强+{}  升+{} )", valueAt(strengthened, position), valueAt(sublimated, position));
        } else if (!sublimated.empty()) {
            words += fmt::format(" ( 强+0 升+{} )", valueAt(sublimated, position));
        }
        section.line({{words}, {spiritPart(goods, attr.key), ui::color::blue}}, TIP_YELLOW);
    }
}

void addSpiritRaise(Section& section, const GoodsModel& goods) {
    const int64_t level = SuitModel::getInstance().getShenglingLv(goods.kind());
    // As with infusion, the list begins at level 0, hence the + 1. Level 0 itself is not looked
    // up, so a piece that has not been raised gets no lines.
    const auto* raise =
        level > 0 ? nth(gameconfig::shengxiao_shengling_attrByType()[goods.kind()], level + 1) : nullptr;
    const int64_t attack = goods.itemConfig().attack(), defense = goods.itemConfig().defense();
    if (!raise || (attack <= 0 && defense <= 0)) return;
    // The rate is in ten-thousandths: 500 at a rate of 1500 becomes 500 + 75 = 575.
    const auto raised = [&](int64_t value) { return value + value * raise->add_rate() / 10000; };
    section.line(Parts{{.text = "升灵提升后：", .fontSize = 20}}, ui::color::green);
    if (attack > 0) section.line(fmt::format("攻击:{}", raised(attack)), ui::color::green);
    if (defense > 0) section.line(fmt::format("双防:{}", raised(defense)), ui::color::green);
}

/// Its name and its first two attributes.
std::string describeGem(const gameconfig::itemVORow& gem) {
    std::vector<std::string> words{gem.name()};
    // The order of the keys decides which attributes are named. The name already fills one place
    // of `words`, so a size below 3 leaves room for two: with attack 10, mofang 5 and hit 3, the
    // hit is dropped.
    for (const char* key : {"attack", "defense", "mofang", "amplify", "immune", "dodge", "hit"}) {
        const int64_t value = gem.cell(key).asInt();
        if (value > 0 && words.size() < 3) words.push_back(fmt::format("{}+{}", attrName(key), value));
    }
    return text::join(words, " ");
}

}  // namespace

void createMingkeAttrNode(Section& section, const GoodsModel& goods) {
    // The row is looked up before the title is written, so a piece without one gets no empty
    // section.
    const auto* row = gameconfig::fuling_item2()[goods.kind()].find(goods.p_goods().fuling_level);
    if (!row) return;
    section.title("title_mingke");
    section.line(fmt::format("攻击：{}", row->attack()), ui::color::def1);
    section.line(fmt::format("防御：{}", row->defense()), ui::color::def1);
    section.line(fmt::format("魔防：{}", row->mofang()), ui::color::def1);
}

void createBaseAttrNode(Section& section, const GoodsModel& goods) {
    const auto lines = goods.getEquipBaseAttr({.force = true, .level = beastSoulTier(goods)});
    if (lines.empty()) return;
    // The fashion blocks replace the rest of the section, including the luck line. An activated
    // fashion whose type has no stages falls through to the ordinary lines.
    if (isActivatedFashion(goods) && !WardrobeModel::getOneTypeFashion(goods.typeId()).empty())
        return addFashionBlocks(section, goods);

    section.title("title_baseatt", {{baseTitleNotes(goods), ui::color::blue}});
    addBaseLines(section, goods, lines);
    if (goods.isZodiac()) addSpiritRaise(section, goods);
    if (const int luck = goods.p_goods().lucky_level; luck > 0)
        section.line(fmt::format("幸运：+{}", luck), ui::color::green);
}

void createTiPinLevelNode(Section& section, const GoodsModel& goods) {
    const int64_t level = slotLevel(SuitModel::TYPE_TI_PIN, goods);
    Parts stars;
    // Level 3 gives three pictures of the first kind and six of the second; a level above 9 simply
    // fills the row. At level 0 the section is still shown, with no star reached.
    for (int star = 1; star <= REFINEMENT_STARS; ++star)
        stars.push_back({.picture = star <= level ? "#common/5.png" : "#common/6.png"});
    section.title("title_tipin_level");
    section.line(stars);
}

void createShenHuaAttrNode(Section& section, const GoodsModel& goods) {
    section.title("title_deify_attr");
    const auto* row = gameconfig::cfg_slot_deify_byId()[SuitModel::TYPE_SHEN_HUA].find(goods.kind());
    if (!row) return;
    const int64_t level = slotLevel(SuitModel::TYPE_SHEN_HUA, goods);
    // The level is itself the position here, without the + 1 used for infusion, so the first entry
    // belongs to level 1. Attributes that come to 0 are left out, though the title stays.
    for (const auto& [label, values] :
         {std::pair("魔防:", row->mofang()), std::pair("防御:", row->defense()), std::pair("攻击:", row->attack())}) {
        if (const int64_t value = valueAt(values, level); value > 0) section.line(fmt::format("{} {}", label, value));
    }
}

void createEliteAttrNode(Section& section, const GoodsModel& goods) {
    const auto lines = goods.getEquipEliteAttr();
    if (lines.empty()) return;
    section.title("title_jingyingatt");
    for (const EquipAttrLine& attr : lines) section.line(fmt::format("{}：{}", attr.name, attr.baseVal), ELITE_PINK);
}

void createEquipBuffNode(Section& section, const GoodsModel& goods) {
    if (const auto* row = gameconfig::equipment_buffByItem().find(goods.typeId()))
        section.richText(HtmlUtil::fromDesign(row->desc()));
}

void createBaoShiXiangQian(Section& section, const GoodsModel& goods) {
    const auto gems = SuitModel::getInstance().getBaoShiListByKind(goods.kind(), goods.is_other_equip);
    section.title("titile_baoshi");
    for (int hole = 1; hole <= GEM_HOLES; ++hole) {
        // Gems are found by their `pos` and not by their place in the list, so a gap stays at its
        // own hole. A hole without a gem, or with one that the item table does not know, is still
        // drawn, with no row and no words.
        const auto* gem = findIf(gems, [hole](const auto& each) { return each.pos == hole; });
        const auto row = gem ? gameconfig::itemVO().find(gem->typeid_) : std::nullopt;
        section.socket(row, {row ? describeGem(*row) : "", GEM_BLUE});
    }
}

void createSmeltAttributeNode(Section& section, const GoodsModel& goods) {
    const auto row = gameconfig::ronglian().find(goods.p_goods().ronglian);
    if (!row) return;
    section.title("title_ronglianatt");
    // The smaller of the two counts is the limit, so that no column beyond the table's last is
    // read: an item that allows 5 with a table of 4 columns stops at 4.
    for (int64_t i = 1; i <= std::min<int64_t>(goods.itemConfig().ronglian_attr(), row->attrColumns); ++i) {
        const auto attr = GameUtil::getSmeltAttr(goods, text::join(row->attr(i), "|"), row->num(i));
        if (attr.value <= 0) continue;
        // The colour follows the column and not the number of lines written: column 4 is purple
        // even when an earlier one was skipped for having no value.
        section.line({{attrName(attr.key) + "：", i > COMMON_SMELT_ATTRS ? ui::color::purple : TIP_YELLOW},
                      {text::number(attr.value), TIP_YELLOW}});
    }
}

}  // namespace GoodsTip
