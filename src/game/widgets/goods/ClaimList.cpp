/*
 * Lists rewards with a button on each row whose look and action follow the row's state. show()
 * sorts the rows if asked, fillRow() draws each into a cell, and newClaimButton() picks the
 * button, which rows of another shape can use too. A claim only hands the id to the owner and
 * starts the shared lock; the row changes when the owner shows new states.
 */
#include "game/widgets/goods/ClaimList.h"

#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/time/TimerManager.h"
#include "ui/controls/ButtonKind.h"
#include "ui/notices/GuideTip.h"

namespace {

constexpr float ROW_HEIGHT = 116, ICON_SCALE = 0.85f, ICON_STEP = 76, BUTTON_ROOM = 200;
constexpr const char* GUIDE_NAME = "claimGuide";

TableViewOptions tableFor(const ClaimListOptions& options) {
    const Size size{options.rowWidth, ROW_HEIGHT};
    // The size and layout are captured by value, because cells can be created after the options
    // passed here are gone.
    return {.cellSize = size, .gap = 4, .createCell = [size, layout = options.rowLayout] {
                return std::make_unique<TableCell>(LayerOptions{.layout = layout, .size = size});
            }};
}

void fillRow(TableCell& cell, const ClaimRow& row, const ClaimListOptions& options, bool guided) {
    // At the default width of 912, (912 - 200) / 76 is about 9.4, so 9 icons fit. The floor of 1
    // keeps a narrow row from giving zero or a negative number, which size_t cannot hold.
    const auto iconsThatFit = static_cast<size_t>(std::max(1.f, (options.rowWidth - BUTTON_ROOM) / ICON_STEP));
    cell.setHtml("title", row.title);
    // The strip is made once for a cell and refilled, while the button below is placed anew
    // because its type depends on the state.
    cell.placeOnce("rewards", [&] { return ui::newRewardStrip({}, {.scale = ICON_SCALE, .limit = iconsThatFit}); })
        .show(row.rewards);
    cell.setText("progress", row.state == ClaimState::Claimed ? "" : row.progress,
                 ui::metColor(row.state != ClaimState::Unmet));
    auto& button = cell.place("claim", ui::newClaimButton(row.state, row.id, options, row.recharge));
    if (guided) ui::pointAtClaim(button);
}

/// Drops the taps that come while the options are locked, and locks them for a moment after each claim.
std::function<void()> lockedClaim(const ClaimListOptions& options, int64_t id) {
    return [claim = options.onClaim, lockedUntil = options.lockedUntil, id] {
        if (getTimer() < *lockedUntil) return;
        *lockedUntil = getTimer() + ui::CLAIM_LOCK_MS;
        if (claim) claim(id);
    };
}

}  // namespace

ClaimList::ClaimList(const ClaimListOptions& options)
    : ListView(tableFor(options),
               [this, options](TableCell& cell, const ClaimRow& row) {
                   // Comparing addresses picks out the first claimable row alone. The state is
                   // tested first, so find() has at least this row to stop at and its result can
                   // be dereferenced.
                   const bool guided = options.guide && row.state == ClaimState::Claimable &&
                                       &row == &*std::ranges::find(items(), ClaimState::Claimable, &ClaimRow::state);
                   fillRow(cell, row, options, guided);
               }),
      sorted_(options.sorted) {}

void ClaimList::show(std::vector<ClaimRow> rows) {
    // The sort is stable: rows with equal state and threshold keep the caller's order.
    if (sorted_) ui::sortClaims(rows, &ClaimRow::state, &ClaimRow::threshold);
    ListView::show(rows);
}

std::unique_ptr<Node> ui::newClaimButton(ClaimState state, int64_t id, const ClaimListOptions& options, bool recharge) {
    if (state == ClaimState::Claimed) {
        if (options.claimedLook == ClaimedLook::Stamp) return newSpr("#common/ylq.png");
        auto claimed = newGreen1Button("已领取");
        claimed->setGrey(true);
        return claimed;
    }
    if (state == ClaimState::Claimable) {
        auto button = newGreen1Button(options.claimCaption, lockedClaim(options, id));
        button->kind(ButtonKind::Claims);
        if (options.redPoint) setRedPoint(*button, true);
        return button;
    }
    // The order decides for an unmet row: recharge comes before onGo, and onGo before unmetClaims.
    // With none of them the button is grey and has no action.
    if (recharge) return newYellow1Button("前往充值", [] { openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW); });
    if (options.onGo) return newYellow1Button(options.goCaption, std::bind_front(options.onGo, id));
    if (options.unmetClaims) {
        auto button = newYellow1Button(options.unmetCaption, lockedClaim(options, id));
        button->kind(ButtonKind::Claims);
        button->setGreyEffect(true);
        return button;
    }
    auto button = newYellow1Button(options.unmetCaption);
    button->setGrey(true);
    return button;
}

void ui::pointAtClaim(Node& button, bool point) {
    // The hand is found by its name, so a repeated call adds no second one, and taking it away
    // where there is none does nothing.
    if (Node* hand = button.getChildByName(GUIDE_NAME)) {
        if (!point) hand->removeFromParent();
        return;
    }
    if (!point) return;
    pointAtRightEnd(button, {.dir = 5, .bubbleOffset = bubbleLeftOf(button), .say = "点击领取", .noBigLight = true})
        .setName(GUIDE_NAME);
}
