/*
 * Draws one level of a wear position on a card: its icon, its level line, and either the attribute
 * values read from the piece's item row or the notice that the top is reached.
 */
#include "features/forge/godStone/LevelCard.h"

#include "base/Text.h"
#include "config/fixed/ChineseMapConfig.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/itemVO.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/BaseLayer.h"

void showLevelCard(BaseLayer& card, const LevelCard& shown, const std::string& levelText) {
    // The piece carries the card's level, which its tip reads; a tap shows the tip without buttons.
    const GoodsPtr piece = GoodsModel::create(shown.typeId);
    piece->p_goods().level = static_cast<int>(shown.level);
    card.place("slot", ui::newGoodsIcon(piece)).setGrey(shown.greyed);
    card.setText("level", levelText, ui::color::yellow);
    auto& lines = card.place("attrs", ui::newColumn(8));
    if (shown.atTop) {
        lines.addItem(ui::newLabel("已达到最高等级", ui::FONT_SIZE, ui::color::red));
        return;
    }
    const auto item = gameconfig::itemVO().find(shown.typeId);
    for (const std::string& key : shown.attrs) {
        // Level 0 carries the first piece's type, whose row would give that piece's values, so the
        // level is tested as well as the row; a type without a row also shows zeros.
        const int64_t value = shown.level == 0 || !item ? 0 : item->cell(key).asInt();
        lines.addItem(ui::newMultiLabel({{std::string(chineseMapConfig::propertyMap(key).shortName) + "："},
                                         {"+" + text::number(value), ui::color::green}}));
    }
}
