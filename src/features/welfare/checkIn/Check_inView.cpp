#include "features/welfare/checkIn/Check_inView.h"

#include "base/Text.h"
#include "features/welfare/checkIn/CheckInModel.h"
#include "game/items/GoodsModel.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/sign_in.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/TableView.h"
#include "ui/text/Labels.h"

namespace {

constexpr float PREVIEW_ICON_STEP = 92, DAY_ICON_SCALE = 0.8f;
/// The rows that the grid shows at its start, or from a row that it is scrolled to: two and a part of the third.
constexpr int ROWS_SHOWN = 3;
/// The digits of the count of signed days.
constexpr const char* COUNT_DIGITS = "number/checkinnum_times.png";

int rowOf(int day) {
    return (day + Check_inView::DAYS_A_ROW - 1) / Check_inView::DAYS_A_ROW - 1;
}

int64_t cycleDays() {
    return gameconfig::sign_in().allcount();
}

}  // namespace

// The atlas comes before the layout's pictures are made.
Check_inView::Check_inView() : BaseLayer({.layout = "Check_inView"}) {
    Subscription atlas = ui::borrowPlists({"allPlist/checkIn.plist"});
    hasAtlas_ = static_cast<bool>(atlas);
    keep(std::move(atlas));
}

int Check_inView::chosenDay(const SignInState& state) {
    // A count from outside the cycle chooses no day.
    return static_cast<int>(
        std::clamp<int64_t>(!state.today_flag ? state.days + 1 : std::max<int64_t>(state.days, 1), 0, cycleDays() + 1));
}

std::vector<std::string> Check_inView::picturesAhead() {
    const std::optional<SignInState>& state = CheckInModel::getInstance().cycle;
    const int day = state ? chosenDay(*state) : 0;
    // The grid's first rows, and those that it scrolls through to the chosen day's.
    const int lastDay = (std::max(rowOf(day), 0) + ROWS_SHOWN) * DAYS_A_ROW;
    std::vector<std::string> icons{COUNT_DIGITS};
    for (int each = 1; each <= std::min<int64_t>(lastDay, cycleDays()); ++each)
        if (const auto row = gameconfig::sign_in().find(each)) GoodsModel::addLooseIcon(icons, row->show());
    if (const auto row = gameconfig::sign_in().find(day))
        GoodsModel::addLooseIcons(icons, GameUtil::rewardColumns(*row));
    return icons;
}

void Check_inView::build() {
    if (!hasAtlas_) return;
    count_ = place("count", ui::newLabelAtlas("0", {COUNT_DIGITS, {21, 31}}));
    const auto days = static_cast<int>(cycleDays());
    if (days > 0) {
        grid_ = place("grid",
                      ui::newSimpleTableview({.cell = "Check_inView.day",
                                              .columns = DAYS_A_ROW,
                                              .count = days,
                                              .updateCell = [this](TableCell& cell, int day) { fillDay(cell, day); },
                                              .onSelect = [this](int day) { selectDay(day); }}));
    }
    preview_ = place("preview", ui::newRewardPreview({600, 100}, {.gap = PREVIEW_ICON_STEP - GoodsItem::SIZE}));
    sign_ = place("sign", ui::newGreen1Button("签到", [] { dispatchEvent<EventType::REQUEST_CHECKIN_REQWRD>(); }))
                .kind(ButtonKind::Claims);
    listen<EventType::UPDATE_CHECKIN_VIEW>(&Check_inView::updateView);
    // The state last reported fills the grid's days as they are first shown; the server's answer to the query
    // changes the page only where it differs.
    if (const std::optional<SignInState>& kept = CheckInModel::getInstance().cycle) updateView(*kept);
    dispatchEvent<EventType::REQUEST_CHECKIN_QUERY>();
}

void Check_inView::fillDay(TableCell& cell, int day) const {
    const auto row = gameconfig::sign_in().find(day);
    cell.setVisible(row.has_value());
    if (!row) return;
    cell.placeOnce("icon", [] { return ui::newGoodsIcon(config::Item{}, DAY_ICON_SCALE); })
        .setModel(GoodsModel::create(row->show(), 1));
    cell.get<GoodsItem>("icon").setTouchEnabled(false);
    cell.setShown({"stamp"}, day <= state_.days);
    cell.setText("day", text::number(row->id()));
}

void Check_inView::selectDay(int day) {
    sign_->setGrey(state_.today_flag || day != state_.days + 1);
    const auto row = gameconfig::sign_in().find(day);
    // A day outside the cycle chooses none, whatever was chosen before.
    if (!row && std::exchange(selected_, 0) != 0) preview_->show({});
    if (!row || day == selected_) return;
    selected_ = day;
    grid_->setItemSelected(day);
    preview_->show(GameUtil::rewardColumns(*row));
}

void Check_inView::updateView(const SignInState& state) {
    if (!grid_ || (stated_ && state == state_)) return;
    state_ = state;
    stated_ = true;
    count_->setString(text::number(state.days));
    const int64_t cycle = cycleDays();
    const int day = chosenDay(state);
    selectDay(day);
    grid_->flushView();
    // Before any day was chosen, the frame stands on the last signed one.
    grid_->setItemSelected(selected_ > 0 ? selected_ : static_cast<int>(std::clamp<int64_t>(state.days, 0, cycle)));
    if (const int row = rowOf(std::min<int>(day, static_cast<int>(cycle))); row != shownRow_ && row >= 0) {
        shownRow_ = row;
        grid_->scrollToIndex(row * DAYS_A_ROW + 1, true);
    }
}
