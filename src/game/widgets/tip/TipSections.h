#pragma once

#include "game/items/GoodsModel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/MultiLabel.h"

/// What scrolls in a tip: a column of sections, each of which tells of one side of the item.
namespace GoodsTip {

inline constexpr int FONT_SIZE = 18;
inline constexpr float SECTION_WIDTH = 340;
inline constexpr Color TIP_YELLOW{252, 250, 175};
inline constexpr Color UNMET_RED{221, 69, 98};
inline constexpr Color PURE_RED{255, 0, 0};
inline constexpr Color LIGHT_BLUE{127, 196, 255};

using Parts = std::vector<LabelPart>;

/// Lines from the top down. Pictures are named without their folder and ending.
class Section : public Stack {
public:
    Section() : Stack({.gap = 5}) {}

    void title(std::string_view picture, Parts beside = {});
    /// A part without a colour of its own takes `color`.
    void line(Parts parts, Color color = ui::color::white);
    void line(std::string words, Color color = ui::color::white) { line(Parts{{std::move(words)}}, color); }
    /// Texts side by side, each in a cell of that width.
    void cells(const Parts& texts, float cellWidth);
    void richText(Markup markup, Color color = ui::color::def1);
    /// A socket with the stone, if there is one, and words beside it.
    void socket(const std::optional<gameconfig::itemVORow>& stone, const LabelPart& words = {});
};

std::unique_ptr<Node> createTipContent(const GoodsModel& goods);

/// Empty for an unknown kind.
std::string kindName(int64_t kind);
std::string attrName(std::string_view key);
/// Attack, defence, magic defence and life, under the keys of the player's class.
std::vector<std::string> mainAttrKeys();
/// The item's description as markup.
Markup descriptionOf(const GoodsModel& goods);
/// A fashion piece whose attributes grow as it is activated again, as those of a custom-made one do not.
bool isActivatedFashion(const GoodsModel& goods);
int64_t beastSoulTier(const GoodsModel& goods);

// Each of these fills one section, and leaves it empty when its table has no row for the item.

// The piece's own attributes.
void createMingkeAttrNode(Section& section, const GoodsModel& goods);
void createBaseAttrNode(Section& section, const GoodsModel& goods);
void createTiPinLevelNode(Section& section, const GoodsModel& goods);
void createShenHuaAttrNode(Section& section, const GoodsModel& goods);
void createEliteAttrNode(Section& section, const GoodsModel& goods);
void createEquipBuffNode(Section& section, const GoodsModel& goods);
void createBaoShiXiangQian(Section& section, const GoodsModel& goods);
void createSmeltAttributeNode(Section& section, const GoodsModel& goods);

// Suits.
void createEquipBuffSuitNode(Section& section, const GoodsModel& goods);
void createShenHuaSuitNode(Section& section, const GoodsModel& goods);
void createPartSuitAttr(Section& section, const GoodsModel& goods);
void createTiPinSuitNode(Section& section, const GoodsModel& goods);
void createQinglongSuitNode(Section& section, const GoodsModel& goods);
void createClothesSuitNode(Section& section, const GoodsModel& goods);
void createZodiacSuitNode(Section& section, const GoodsModel& goods);

// The special equipment lines.
void createShengEquipNode(Section& section, const GoodsModel& goods);
void createXilianNode(Section& section, const GoodsModel& goods);
void createMoyinAttr(Section& section, const GoodsModel& goods);
void createYuanjingNode(Section& section, const GoodsModel& goods);
void createZhenYingAttrNode(Section& section, const GoodsModel& goods);

}  // namespace GoodsTip
