// The sections that tell how much of a suit has been gathered, and what it gives.

#include <fmt/format.h>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/derived/EquipmentLines.h"
#include "config/derived/Forge.h"
#include "config/fixed/GameConstants.h"
#include "game/items/SuitModel.h"
#include "game/items/WardrobeModel.h"
#include "game/util/Names.h"
#include "game/widgets/tip/TipSections.h"
#include "runtime/state/DataGlobal.h"
#include "tables/qinglong_equip_suit.h"
#include "tables/suitVO.h"
#include "ui/text/HtmlUtil.h"

namespace GoodsTip {
namespace {

using namespace ui::color;

constexpr Color BUFF_ACTIVE = Color::rgb(0x00ffff), BUFF_INACTIVE = Color::rgb(0xadadad);
constexpr Color PIECE_MISSING{132, 105, 66};
constexpr int ZODIAC_NAMES_A_LINE = 3;

const SuitModel& suits() {
    return SuitModel::getInstance();
}

/// How far all ten slots have come in one line. Until the suit is active, the parts count towards its first level.
struct SlotSuit {
    // Reached level 0 gives active = false, with the parts and the row of level 1; reached level 3
    // gives active = true, with those of level 3. isOther selects whose equipment is counted. If
    // the table has no row for the level, row keeps its defaults, so callers can read it without a
    // check.
    SlotSuit(SuitModel::Line line, bool isOther) {
        const int64_t reached = suits().getSuitLevel(line, isOther);
        const int64_t level = std::max<int64_t>(reached, 1);
        active = reached >= 1;
        parts = suits().getEquipPartNumByLevel(line, level, isOther);
        if (const auto* found = gameconfig::cfg_slot_deify_suit_byId()[line].find(level)) row = *found;
    }

    bool active = false;
    int parts = 0;
    gameconfig::cfg_slot_deify_suitRow row;
};

LabelPart clothesPiece(int64_t typeId) {
    // The id is tried as a kind first; only if that yields no name is it taken for an item.
    const std::string name = kindName(typeId);
    const bool owned = WardrobeModel::getInstance().getOneClothesState(typeId) > 0;
    return {name.empty() ? GameUtil::getItemName(typeId) : name, owned ? PURE_RED : PIECE_MISSING};
}

/// Turns every colour code of the markup grey.
Markup greyed(std::string markup) {
    const std::string code = HtmlUtil::convertToHexColorCode(grey);
    // In "#ff0000>x" the scan stops at the ">", so the seven characters from the "#" on are
    // replaced. The search goes on from at + 1, past the start of the inserted code. Hex digits or
    // dashes directly after a code count as part of it.
    for (size_t at = markup.find('#'); at != std::string::npos; at = markup.find('#', at + 1)) {
        // With nothing but code characters up to the end, the search returns npos; the minimum
        // turns that into the length of the text. A "#" with no code behind it is left as it is.
        const size_t end = std::min(markup.find_first_not_of("0123456789abcdefABCDEF-", at + 1), markup.size());
        if (end > at + 1) markup.replace(at, end - at, code);
    }
    return HtmlUtil::fromDesign(markup);
}

// One of the two zodiac bonuses. pieces is both the number needed and the first key into
// shengxiao_suit2; activeGrade is the grade up to which the bonus is in force.
struct ZodiacBonus {
    int pieces = 0;
    int64_t activeGrade = 0;
    const char* descColumn = "";
};

void addZodiacBonus(Section& section, const ZodiacBonus& bonus, int64_t grade, int gathered) {
    const auto* row = gameconfig::shengxiao_suit2()[bonus.pieces].find(grade);
    if (!row) return;
    const bool active = grade <= bonus.activeGrade;
    const Color color = active ? white : grey;
    // The count is capped at the size of the set: with 9 pieces gathered, the smaller bonus reads
    // 6/6 and the larger one 9/12.
    section.line(fmt::format("生肖{0}件套({1}/{0})", bonus.pieces, std::min(gathered, bonus.pieces)), def1);
    for (const char* key : {"attack", "defense", "hp", "tough"}) {
        const int64_t value = row->cell(key).asInt();
        if (value > 0) section.line(fmt::format("{}: {}", attrName(key), value), color);
    }
    const std::string desc = row->cell(bonus.descColumn).asText();
    // The description carries colour codes of its own, so the label's colour alone would not make
    // an inactive one look grey; greyed replaces the codes as well.
    if (!desc.empty()) section.richText(active ? HtmlUtil::fromDesign(desc) : greyed(desc), color);
}

}  // namespace

void createEquipBuffSuitNode(Section& section, const GoodsModel& goods) {
    const auto suit = SuitModel::getSuitBuffConfig(goods.kind(), SuitModel::getEquipLevel(goods.typeId()));
    if (!suit) return;
    // Each slot of the suit's tab must have reached the suit's level, so a single lower slot keeps
    // the text in the inactive colour.
    const bool active = std::ranges::all_of(suits().getTabEquipLevel(suit->kind()),
                                            [&](const auto& worn) { return worn.second >= suit->level(); });
    section.richText(HtmlUtil::fromDesign(suit->desc()), active ? BUFF_ACTIVE : BUFF_INACTIVE);
}

void createShenHuaSuitNode(Section& section, const GoodsModel& goods) {
    const SlotSuit suit(SuitModel::TYPE_SHEN_HUA, goods.is_other_equip);
    section.title("title_suit_attr", {{fmt::format("({}/10)", suit.parts)}});
    if (!suit.active || goods.forceShowSuit)
        return section.line({{"尚未激活   ", red}, {" (10个装备部位都神化可激活)", grey}});
    section.line(fmt::format("暴击: {}", suit.row.crit()));
    section.line(fmt::format("暴击值: {}", suit.row.crit_damage()));
}

void createPartSuitAttr(Section& section, const GoodsModel& goods) {
    const auto suit = suits().getPartSuitAttr(goods);
    if (!suit) return;
    // state counts how many of the two parts are there: 2 means that the pair is complete, 1 that
    // only one of them is.
    const bool whole = suit->state == 2;
    section.title("title_part_suit", {{kindName(suit->kindA) + "和" + kindName(suit->kindB)},
                                      {fmt::format("({}/2)", suit->state), ui::metColor(whole)}});
    const std::string tier = GameUtil::getFlyRaiseName(goods.itemConfig().gradeNeed());
    // With state 1, only the kind of the item in this tip is marked as met and its partner is not.
    // With state 2 both are.
    for (const int64_t kind : {suit->kindB, suit->kindA})
        section.line(tier + kindName(kind), ui::metColor(whole || (suit->state > 0 && kind == goods.kind())));
    for (const std::string& key : mainAttrKeys()) {
        // The attributes are listed before the pair is complete too, in red, to show what it would
        // give. Values of 0 are skipped.
        if (const int64_t value = valueOr(suit->attrs, key))
            section.line({{attrName(key) + "：", whole ? white : red}, {text::number(value), whole ? def1 : red}});
    }
}

void createTiPinSuitNode(Section& section, const GoodsModel& goods) {
    const SlotSuit suit(SuitModel::TYPE_TI_PIN, goods.is_other_equip);
    // The title has a name even before the suit is active, because SlotSuit then reads the row of
    // level 1.
    section.title("title_tipin_suit",
                  {{fmt::format("{}  ({}/10)", suit.row.name(), suit.parts), ui::metColor(suit.active)}});
    if (!suit.active) return section.line("尚未激活 （10个装备部位都提品可激活）", red);
    section.line(fmt::format("血量: {}", suit.row.hp(dataGlobal().myCategory)));
}

void createQinglongSuitNode(Section& section, const GoodsModel& goods) {
    // A piece in the bag shows what a whole suit of its level would give.
    const auto suit = goods.p_goods().loadposition > 0 || goods.is_other_equip
                          ? suits().getQinglongSuitNum(goods.is_other_equip)
                          : SuitModel::DragonSuit{SuitModel::SUIT_PARTS, SuitModel::getEquipLevel(goods.typeId())};
    section.title("title_qinglong", {{fmt::format("({}/10)", suit.count), yellow}});
    // Level 0, where no suit level has been reached, falls back to the row of level 1, so the
    // section can still show what the first level gives.
    const auto row = gameconfig::qinglong_equip_suit().find(std::max<int64_t>(suit.level, 1));
    if (!row) return;
    // Grey marks values that are not in force yet. A piece in the bag is counted as a whole suit
    // above, so its values appear white.
    const Color color = suit.count < SuitModel::SUIT_PARTS ? grey : white;
    section.line("触发几率: " + text::number(row->rate() / 100.0) + "%", color);
    section.line(fmt::format("额外伤害: {}", row->damage()), color);
}

void createClothesSuitNode(Section& section, const GoodsModel& goods) {
    const auto suit = gameconfig::suitVO().at(goods.itemConfig().suitId());
    section.line("【" + suit.suitName() + "】", def1);
    // suitNum may exceed the number of kind columns in the table; the smaller of the two keeps
    // kind() within its columns.
    const int64_t pieces = std::min<int64_t>(suit.suitNum(), suit.kindColumns);
    for (int64_t piece = 1; piece <= pieces; piece += 2) {
        Parts names{clothesPiece(suit.kind(piece))};
        // Pieces go two to a line with the higher number first: five pieces give 2 and 1, then 4
        // and 3, then 5 alone.
        if (piece < pieces) names.insert(names.begin(), clothesPiece(suit.kind(piece + 1)));
        section.cells(names, SECTION_WIDTH / 2);
    }

    auto effects = Node::make<Section>();
    for (const char* key : {"immune", "amplify", "crit_damage", "tough", "crit"}) {
        const int64_t value = suit.cell(key).asInt();
        if (value > 0) effects->line({{attrName(key) + "："}, {text::number(value), green}});
    }
    // The effects are gathered in a section of their own before anything is attached, so a suit
    // without a positive value does not leave a heading with nothing beside it.
    if (effects->getChildrenCount() == 0) return;
    auto& row = section.addItem(Node::make<Stack>(StackOptions{.direction = ui::Direction::Horizontal, .gap = 8}));
    row.addItem(ui::newLabel(fmt::format("【{}件效果】", suit.suitNum()), FONT_SIZE));
    row.addItem(std::move(effects));
}

void createZodiacSuitNode(Section& section, const GoodsModel& goods) {
    const int64_t grade = std::max<int64_t>(SuitModel::getEquipLevel(goods.typeId()), 1);
    const SuitModel::Levels worn = suits().getZodiacLvList();
    // Pieces of a higher grade count as well: for a grade 3 item, a worn piece of grade 5 is one
    // of those gathered.
    const int gathered = std::ranges::count_if(worn, [grade](const auto& slot) { return slot.second >= grade; });
    section.title("title_shengxiao_suit", {{fmt::format("({}/12)", gathered)}});

    // Lines run from the last slots to the first, but upwards within a line: for last = 12 the
    // names are those of slots 10, 11 and 12. The number of slots has to be a multiple of
    // ZODIAC_NAMES_A_LINE, and worn needs an entry for each of them, as at() throws for a missing
    // one.
    for (int64_t last = SuitModel::LAST_ZODIAC_SLOT; last > SuitModel::FIRST_ZODIAC_SLOT; last -= ZODIAC_NAMES_A_LINE) {
        Parts names;
        for (int64_t slot = last - ZODIAC_NAMES_A_LINE + 1; slot <= last; ++slot) {
            names.push_back(
                {GameConstants::zodiacEquipPreTab(grade) + kindName(slot), ui::metColor(worn.at(slot) >= grade)});
        }
        section.cells(names, SECTION_WIDTH / ZODIAC_NAMES_A_LINE);
    }
    // The bonuses for six and for twelve pieces have separate active grades, so the first can be
    // in force while the second is still grey.
    const auto active = SuitModel::getZodiacSuit(worn);
    addZodiacBonus(section, {6, active.six, "desc1"}, grade, gathered);
    addZodiacBonus(section, {12, active.twelve, "desc2"}, grade, gathered);
}

}  // namespace GoodsTip
