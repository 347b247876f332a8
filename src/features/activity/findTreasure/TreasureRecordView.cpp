/*
 * Shows two lists of hunt records side by side in one panel, the player's own and the server's,
 * both built by the same row code. build reads the records from FindTreasureModel once, and
 * nothing in this class listens for later draws.
 */
#include "features/activity/findTreasure/TreasureRecordView.h"

#include <ranges>

#include "features/activity/findTreasure/FindTreasureModel.h"
#include "game/items/GoodsModel.h"
#include "game/widgets/tip/GoodsTip.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlLabel.h"

namespace {

constexpr int FONT = 18;

Markup recordLine(const HuntRecord& record) {
    const auto item = gameconfig::itemVO().find(record.item_id);
    // An item unknown to the table gets an empty name and grade 0, so the line still names the
    // role.
    const std::string name = item ? item->name() : "";
    return HtmlUtil::join({HtmlUtil::font(record.role_name, ui::color::green, FONT),
                           HtmlUtil::font("寻到:", ui::color::white, FONT),
                           HtmlUtil::link(HtmlUtil::fontOfGrade(name, item ? item->color() : 0, FONT), "item", true)});
}

void treasureRecordViewFillRow(TableCell& row, const HuntRecord& record) {
    auto& line = row.placeOnce("line", [] { return ui::newHtmlLabel(Markup{}, {.fontSize = FONT}); });
    line.setString(recordLine(record));
    // Set on every fill, so that a reused row does not open the tip of its former record. The id
    // is captured by value because the tap comes long after the record reference has ended.
    line.onLink([typeId = record.item_id](const std::string&) {
        GoodsTip::showGoodsTip(GoodsModel::create(typeId), {.hideButtons = true, .noCompare = true});
    });
}

}  // namespace

void TreasureRecordView::build() {
    setTitleTxt("寻宝记录");
    const auto& model = FindTreasureModel::getInstance();
    for (const auto& [name, style] :
         {std::pair{"own", FindTreasureModel::PERSION}, {"all", FindTreasureModel::ALLSERVER}}) {
        const auto& records = model.getRecordByStyle(style);
        auto& list =
            place(name, ui::newList<HuntRecord>({.cell = "TreasureRecordView.row"}, treasureRecordViewFillRow));
        // Stored records A, B, C read C, B, A from the top, and the scroll, which needs the rows
        // in place, then opens the list on A.
        list.show(std::views::reverse(records));
        list.scrollToBottom();
    }
}
