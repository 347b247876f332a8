#include "game/widgets/goods/ClaimList.h"

#include "game/widgets/goods/RewardStrip.h"

namespace {

constexpr float ROW_HEIGHT = 116, ICON_SCALE = 0.85f, ICON_STEP = 76, BUTTON_ROOM = 200;

TableViewOptions tableFor(float rowWidth) {
    const Size size{rowWidth, ROW_HEIGHT};
    return {.cellSize = size, .gap = 4, .createCell = [size] {
                return std::make_unique<TableCell>(LayerOptions{.layout = "ClaimList.row", .size = size});
            }};
}

void fillRow(TableCell& cell, const ClaimRow& row, const ClaimListOptions& options) {
    const auto iconsThatFit = static_cast<size_t>(std::max(1.f, (options.rowWidth - BUTTON_ROOM) / ICON_STEP));
    cell.setHtml("title", row.title);
    cell.placeOnce("rewards", [&] { return ui::newRewardStrip({}, {.scale = ICON_SCALE, .limit = iconsThatFit}); })
        .show(row.rewards);
    cell.setText("progress", row.state == ClaimState::Claimed ? "" : row.progress,
                 ui::metColor(row.state != ClaimState::Unmet));
    cell.place("claim", ui::newClaimButton(row.state, row.id, options));
}

}  // namespace

ClaimList::ClaimList(const ClaimListOptions& options)
    : ListView(tableFor(options.rowWidth),
               [options](TableCell& cell, const ClaimRow& row) { fillRow(cell, row, options); }),
      sorted_(options.sorted) {}

void ClaimList::show(std::vector<ClaimRow> rows) {
    if (sorted_) std::ranges::stable_sort(rows, {}, &ClaimRow::state);
    ListView::show(rows);
}

std::unique_ptr<Node> ui::newClaimButton(ClaimState state, int64_t id, const ClaimListOptions& options) {
    if (state == ClaimState::Claimed) return newSpr("#common/ylq.png");
    if (state == ClaimState::Claimable) {
        auto button = newGreen1Button("领取", std::bind_front(options.onClaim, id));
        setRedPoint(*button, true);
        return button;
    }
    if (options.onGo) return newYellow1Button(options.goCaption, std::bind_front(options.onGo, id));
    auto button = newYellow1Button(options.unmetCaption);
    button->setGrey(true);
    return button;
}
