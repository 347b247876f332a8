/*
 * Lists the draws handed over in the opening request, one line each in the order they came, with
 * the diamonds that baifu::prizeOf gives for the cell.
 */
#include "features/events/hundredServer/BaiFuCJRecordView.h"

#include "features/events/hundredServer/BaiFuChouJiangView.h"
#include "features/events/hundredServer/BaiFuEvents.h"
#include "ui/lists/TableView.h"

namespace {

struct DrawLine {
    int place = 0;
    int64_t cell = 0;
};

}  // namespace

BaiFuCJRecordView::BaiFuCJRecordView(const OpenCloseRequest& request)
    : BasePanel({.style = 2}), cells_(optionsOf<EventType::OPEN_CLOSE_BAI_FU_CJ_RECORD_VIEW>(request).data) {}

void BaiFuCJRecordView::build() {
    setTitleTxt("抽次纪录");
    std::vector<DrawLine> lines;
    for (int place = 1; const int64_t cell : cells_) lines.push_back({place++, cell});
    const auto fill = [](TableCell& row, const DrawLine& line) {
        row.setText("place", fmt::format("第{}次", line.place));
        row.setText("prize", fmt::format("抽到{}钻石", baifu::prizeOf(line.cell)), ui::color::yellow);
    };
    place("list", ui::newList<DrawLine>({.cell = "BaiFuCJRecordView.row", .gap = 2}, fill)).show(lines);
}
