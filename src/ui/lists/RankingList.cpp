/*
 * Draws a header and a scrolling list of text rows that share one set of weighted columns. The
 * rows are stored here, while the list knows only their count and asks back through a callback for
 * each row it brings into view. A resize drops both parts and builds them again from the options
 * and the stored rows, so rows may be set before there is a list.
 */
#include "ui/lists/RankingList.h"

#include <fmt/format.h>

namespace {
constexpr float HEADER_HEIGHT = 40;
constexpr float ROW_GAP = 2;
constexpr float CELL_MARGIN = 8;
constexpr Color MEDAL_COLORS[] = {ui::color::yellow, ui::color::purple, ui::color::blue};
constexpr int MEDALS = 3;
}  // namespace

RankingList::RankingList(RankingOptions options) : options_(std::move(options)) {}

// The rows are replaced before the flush, because the flush can call fillRow at once.
void RankingList::show(std::vector<RankingRow> rows) {
    rows_ = std::move(rows);
    if (list_) list_->flushView(std::ssize(rows_));
}

void RankingList::onResize() {
    removeAllChildren();
    const float listHeight = getHeight() - HEADER_HEIGHT;
    auto& header = ui::addChild(*this, ui::new9Spr("#common/smalltitlebg.png", {getWidth(), HEADER_HEIGHT - ROW_GAP}),
                                {0, getHeight()}, anchor::TOP_LEFT);
    std::vector<std::string> titles;
    titles.reserve(options_.columns.size());
    for (const auto& column : options_.columns) titles.push_back(column.title);
    writeCells(header, titles, ui::color::def);

    // The gap is taken out of the cell height, so rows repeat every `rowHeight`: at 44, a cell is
    // 42 high with 2 between.
    list_ = addChild(ui::newSimpleTableview({.size = {getWidth(), listHeight},
                                             .cellSize = {getWidth(), options_.rowHeight - ROW_GAP},
                                             .gap = ROW_GAP,
                                             .count = static_cast<int>(rows_.size()),
                                             .scrollBar = true,
                                             .emptyText = options_.emptyText,
                                             .updateCell = [this](TableCell& cell, int index) { fillRow(cell, index); },
                                             .onSelect = options_.onSelect}));
}

// Splits the full width by weight and centers each text in its share: weights 1, 2, 1 over 400 put
// the middles at 50, 200 and 350. Surplus texts are ignored. The default `place` of 0 serves the
// header, which gets neither a medal nor a column's own color.
void RankingList::writeCells(Node& line, const std::vector<std::string>& texts, std::optional<Color> color,
                             int place) const {
    float totalWeight = 0;
    for (const auto& column : options_.columns) totalWeight += column.weight;
    float x = 0;
    for (size_t i = 0; i < std::min(texts.size(), options_.columns.size()); ++i) {
        const RankingColumn& column = options_.columns[i];
        const float width = getWidth() * column.weight / totalWeight;
        const Vec2 middle{x + width / 2, line.getHeight() / 2};
        x += width;
        if (i == 0 && !options_.medalPicture.empty() && place >= 1 && place <= MEDALS) {
            auto& medal =
                ui::addChild(line, ui::newSpr(fmt::format(fmt::runtime(options_.medalPicture), place)), middle);
            // A medal taller than its row would lie over the next one.
            if (medal.getHeight() > line.getHeight()) medal.setScale(line.getHeight() / medal.getHeight());
            continue;
        }
        const Color shown = place > 0 && column.color ? *column.color : color.value_or(ui::color::def1);
        auto& label = ui::addChild(line, ui::newLabel(texts[i], options_.fontSize, shown), middle);
        ui::shrinkToFit(label, width - CELL_MARGIN);
    }
}

void RankingList::fillRow(TableCell& cell, int index) const {
    const RankingRow& row = rows_.at(index - 1);
    // Color goes by position, the medal by `place`: a row in position 2 with place 5 can have a
    // top-three color yet shows no medal.
    const Color* medal = options_.colorsTopThree ? nth(MEDAL_COLORS, index) : nullptr;
    const char* plain = index % 2 == 1 ? "#common/listBg.png" : "#common/listBg2.png";
    cell.removeAllChildren();
    ui::addCentered(cell, ui::new9Spr(row.mine ? "#common/celbg1_2.png" : plain, cell.getContentSize()));
    writeCells(cell, row.cells, row.color.value_or(medal ? *medal : ui::color::def1),
               row.place > 0 ? row.place : index);
    // writeCells has already drawn any text given for the last column; the built node is added on
    // top of that.
    if (!options_.lastCell || options_.columns.empty()) return;
    auto last = options_.lastCell(index);
    if (!last) return;
    float totalWeight = 0;
    for (const auto& column : options_.columns) totalWeight += column.weight;
    const float width = getWidth() * options_.columns.back().weight / totalWeight;
    ui::addChild(cell, std::move(last), {getWidth() - width / 2, cell.getHeight() / 2}, anchor::CENTER);
}

std::unique_ptr<RankingList> ui::newRankingList(RankingOptions options) {
    return Node::make<RankingList>(std::move(options));
}
